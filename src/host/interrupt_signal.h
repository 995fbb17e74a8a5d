#pragma once
// Ctrl+C in the terminal (SIGINT), a polite kill (SIGTERM: timeout, systemd) and a closed
// terminal (SIGHUP) all end the run the same way: the handler only notes the signal, and the
// main loop stops the demo and completes what it was recording.
namespace host {

void InstallInterruptHandler();
bool Interrupted();
// The first of those signals to arrive; 0 while none has.
int InterruptSignal();
// Its name, for messages ("SIGTERM").
const char* InterruptSignalName(int signal);

}  // namespace host

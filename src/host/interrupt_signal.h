#pragma once
// Ctrl+C in the terminal: the handler only raises a flag, which the main loop watches.
namespace host {

void InstallInterruptHandler();
bool Interrupted();

}  // namespace host

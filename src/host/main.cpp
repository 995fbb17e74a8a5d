/*
 * Runs the demo's RunQuorbel under the host; RunHost's result becomes the exit status.
 */
#include "host/host_main.h"
#include "shell/program_entry.h"

int main(int argc, char** argv) { return host::RunHost(argc, argv, RunQuorbel); }

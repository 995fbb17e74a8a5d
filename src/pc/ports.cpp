/*
 * Holds the machine pointer behind the demo's free functions; calling them while it is null aborts
 * the process.
 */
#include "pc/ports.h"

#include <cstdio>
#include <cstdlib>

namespace pc {

namespace detail {
Machine* attached_machine = nullptr;

void NoMachineAttached() {
  std::fputs("quorbel: a demo routine ran with no machine attached\n", stderr);
  std::abort();
}
}  // namespace detail

void AttachMachine(Machine* machine) { detail::attached_machine = machine; }

}  // namespace pc

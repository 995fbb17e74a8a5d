#include "pc/ports.h"

#include <cstdlib>

namespace pc {
namespace {
Machine* attached = nullptr;
}

void AttachMachine(Machine* machine) { attached = machine; }

Machine& TheMachine() {
  if (attached == nullptr) std::abort();  // a demo routine ran with no machine attached
  return *attached;
}

}  // namespace pc

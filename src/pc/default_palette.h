#pragma once
#include "pc/dac.h"

namespace pc {

// The DAC contents the BIOS loads with mode 13h.
const DacTable& DefaultVgaPalette();

}  // namespace pc

#pragma once
// The demo reaches the machine as it reached the hardware: port I/O, the A000h window, BIOS,
// DOS and console calls. These free functions act on the machine the host attached.
#include <cstdint>
#include <string_view>

#include "pc/machine.h"

namespace pc {

void AttachMachine(Machine* machine);

namespace detail {
extern Machine* attached_machine;
[[noreturn]] void NoMachineAttached();
}  // namespace detail

// Every port access and memory access of the demo goes through here: kept inline.
inline Machine& TheMachine() {
  if (detail::attached_machine == nullptr) detail::NoMachineAttached();
  return *detail::attached_machine;
}

inline void Out8(std::uint16_t port, std::uint8_t value) { TheMachine().Out8(port, value); }
inline void Out16(std::uint16_t port, std::uint16_t value) { TheMachine().Out16(port, value); }
inline std::uint8_t In8(std::uint16_t port) { return TheMachine().In8(port); }
inline std::uint8_t PollStatusUntil(std::uint8_t mask, std::uint8_t value) {
  return TheMachine().PollStatusUntil(mask, value);
}
inline std::uint8_t ReadVideo(std::uint16_t offset) { return TheMachine().Read(offset); }
inline void WriteVideo(std::uint16_t offset, std::uint8_t value) {
  TheMachine().Write(offset, value);
}

inline void FillVideo(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
  TheMachine().Fill(offset, count, value);
}

inline void WriteVideoBlock(std::uint16_t offset, const std::uint8_t* data, std::uint32_t count) {
  TheMachine().WriteBlock(offset, data, count);
}

inline bool KeyPressed() { return TheMachine().KeyPressed(); }
inline std::uint8_t ReadKey() { return TheMachine().ReadKey(); }
inline void Delay(std::uint32_t ms) { TheMachine().DelayMs(ms); }
// Scenes take at most one waiting key at fixed points, so keys never end a scene early.
inline void DiscardWaitingKey() {
  if (KeyPressed()) ReadKey();
}

// "Interrupts off" stretches. The music runs beside the machine and never touches the video
// model, so there is nothing to hold off; the guard marks the stretch in the code.
class InterruptGuard {
 public:
  InterruptGuard() = default;
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
};

}  // namespace pc

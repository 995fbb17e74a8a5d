#include "pc/fm_music_device.h"

#include <adplug/fprovide.h>
#include <adplug/hsc.h>
#include <adplug/nemuopl.h>
#include <binstr.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "pc/fading_opl.h"

namespace pc {
namespace {

// One tick of the PC timer in the units of the sample counter: every sample adds the timer's
// input clock, and a tick falls due each time the sum passes divisor x sample rate.
constexpr std::uint64_t kTickUnits =
    FmMusicDevice::kTimerDivisor * static_cast<std::uint64_t>(FmMusicDevice::kSampleRate);
constexpr std::size_t kChunkFrames = 512;

// AdPlug's HSC loader takes the name only with this suffix, even from a custom provider.
const char* const kModuleName = "quorbel.hsc";

// Hands the loader a stream over module bytes in memory. The stream lives inside the provider,
// so loading allocates nothing on the render thread.
class MemoryModuleProvider : public CFileProvider {
 public:
  void SetModule(const std::uint8_t* bytes, std::size_t size) {
    bytes_ = bytes;
    size_ = size;
  }
  binistream* open(std::string) const override {
    // binisstream only reads through the pointer; its constructor takes it unqualified.
    stream_.emplace(const_cast<std::uint8_t*>(bytes_), static_cast<unsigned long>(size_));
    return &*stream_;
  }
  void close(binistream*) const override { stream_.reset(); }

 private:
  const std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  mutable std::optional<binisstream> stream_;
};

// A chip that makes no sound and tells a listener of each write, stamped by the engine's count.
class ListeningOpl : public Copl {
 public:
  ListeningOpl(OplWriteListener& listener, const std::uint64_t& sample)
      : listener_(listener), sample_(sample) {}
  void write(int reg, int val) override {
    listener_.OplWrite(sample_, static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(val));
  }
  void init() override {}
  void update(short* buf, int samples) override { std::fill(buf, buf + 2 * samples, short{0}); }

 private:
  OplWriteListener& listener_;
  const std::uint64_t& sample_;
};

std::unique_ptr<Copl> MakeChip(OplWriteListener* listener, const std::uint64_t& sample) {
  if (listener != nullptr) return std::make_unique<ListeningOpl>(*listener, sample);
  return std::make_unique<CNemuopl>(FmMusicDevice::kSampleRate);
}

}  // namespace

struct FmMusicDevice::Engine {
  enum class State { kIdle, kPlaying, kFading };

  explicit Engine(OplWriteListener* listener) : chip(MakeChip(listener, synthesized)) {}

  std::uint64_t synthesized = 0;  // samples so far
  std::unique_ptr<Copl> chip;
  FadingOpl opl{*chip};
  ChscPlayer player{&opl};
  MemoryModuleProvider provider;
  State state = State::kIdle;
  bool ever_played = false;
  std::uint64_t tick_phase = 0;
  std::uint64_t ticks = 0;
  int fade_steps = 0;
  std::array<short, 2 * kChunkFrames> stereo{};

  void Play(const std::uint8_t* module, std::size_t bytes) {
    Silence();
    if (module == nullptr) return;
    provider.SetModule(module, bytes);
    if (!player.load(kModuleName, provider)) return;  // resets the chip and the fade
    state = State::kPlaying;
    ever_played = true;
    ticks = 0;
    tick_phase = 0;
    Tick();  // the first row sounds at once
  }

  void Fade() {
    if (state != State::kPlaying) return;
    state = State::kFading;
    fade_steps = 0;
  }

  void Silence() {
    if (state == State::kIdle) return;
    opl.KeyOffAll();
    state = State::kIdle;
  }

  void Tick() {
    player.update();
    ++ticks;
    if (state != State::kFading) return;
    // The last step goes to silence: the quietest total level is still about -47 dB.
    if (++fade_steps >= kFadeTicks) {
      Silence();
    } else {
      opl.SetAttenuation(fade_steps);
    }
  }

  void Synthesize(std::int16_t* out, std::size_t frames) {
    while (frames > 0) {
      if (state == State::kIdle) {
        std::fill(out, out + frames, std::int16_t{0});
        synthesized += frames;
        return;
      }
      const std::uint64_t to_tick = (kTickUnits - tick_phase + kTimerInputHz - 1) / kTimerInputHz;
      const std::size_t n =
          static_cast<std::size_t>(std::min<std::uint64_t>({frames, to_tick, kChunkFrames}));
      chip->update(stereo.data(), static_cast<int>(n));
      // Both outputs carry the same OPL2 channels; the left one is the mono signal.
      for (std::size_t i = 0; i < n; ++i) out[i] = stereo[2 * i];
      out += n;
      frames -= n;
      synthesized += n;
      tick_phase += n * kTimerInputHz;
      if (tick_phase >= kTickUnits) {
        tick_phase -= kTickUnits;
        Tick();
      }
    }
  }
};

FmMusicDevice::FmMusicDevice() : engine_(std::make_unique<Engine>(nullptr)) {}
FmMusicDevice::FmMusicDevice(OplWriteListener& listener)
    : engine_(std::make_unique<Engine>(&listener)) {}
FmMusicDevice::~FmMusicDevice() = default;

bool FmMusicDevice::Post(const MusicCommand& command) { return commands_.Push(command); }

void FmMusicDevice::Apply(const MusicCommand& command) {
  switch (command.kind) {
    case MusicCommand::Kind::kPlay:
      engine_->Play(command.module, command.module_bytes);
      break;
    case MusicCommand::Kind::kFade:
      engine_->Fade();
      break;
    case MusicCommand::Kind::kStop:
      engine_->Silence();
      break;
  }
}

void FmMusicDevice::Render(std::int16_t* out, std::size_t frames) {
  while (const std::optional<MusicCommand> command = commands_.Front()) {
    Apply(*command);
    commands_.Pop();
  }
  engine_->Synthesize(out, frames);
}

void FmMusicDevice::RenderUntil(Dots until, std::vector<std::int16_t>& out) {
  const std::uint64_t target = SampleAt(until);
  while (sample_clock_ < target) {
    std::uint64_t next = target;
    if (const std::optional<MusicCommand> command = commands_.Front()) {
      const std::uint64_t due = SampleAt(command->time);
      if (due <= sample_clock_) {
        Apply(*command);
        commands_.Pop();
        if (!first_play_sample_ && engine_->ever_played) first_play_sample_ = sample_clock_;
        continue;
      }
      next = std::min(next, due);
    }
    const std::size_t frames = static_cast<std::size_t>(next - sample_clock_);
    const std::size_t start = out.size();
    out.resize(start + frames);
    engine_->Synthesize(out.data() + start, frames);
    sample_clock_ = next;
  }
}

bool FmMusicDevice::Playing() const { return engine_->state != Engine::State::kIdle; }
bool FmMusicDevice::Fading() const { return engine_->state == Engine::State::kFading; }
bool FmMusicDevice::EverPlayed() const { return engine_->ever_played; }
std::uint64_t FmMusicDevice::Ticks() const { return engine_->ticks; }

}  // namespace pc

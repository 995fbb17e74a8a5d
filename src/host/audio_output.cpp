#include "host/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "pc/music_port.h"

namespace host {
namespace {

constexpr Uint16 kBufferFrames = 1024;  // about 20 ms at the chip's rate

void RenderCallback(void* user, Uint8* stream, int bytes) {
  auto* music = static_cast<pc::FmMusicDevice*>(user);
  music->Render(reinterpret_cast<std::int16_t*>(stream),
                static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace

AudioOutput::AudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "quorbel: no audio (%s); the music stays silent\n", SDL_GetError());
    return;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
    std::fprintf(stderr, "quorbel: no audio device; the music stays silent\n");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = pc::FmMusicDevice::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = RenderCallback;
  wanted.userdata = &music_;
  // No changes allowed: SDL converts to whatever the device plays.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) {
    std::fprintf(stderr, "quorbel: no audio device (%s); the music stays silent\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (!pc::AttachMusicDevice(&music_)) {
    std::fprintf(stderr, "quorbel: the music has somewhere else to go; no audio device\n");
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_id_ = id;
  SDL_PauseAudioDevice(id, 0);
}

AudioOutput::~AudioOutput() {
  if (device_id_ == 0) return;
  SDL_CloseAudioDevice(device_id_);  // returns once the callback has finished
  pc::DetachMusicDevice(&music_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host

/*
 * Plays the ring's samples through SDL's default audio device. Open starts a callback that pulls
 * from the ring on SDL's audio thread, End lets the sound ramp down, and the destructor closes the
 * device. A nonzero device_id_ marks a successful Open; without it the other two do nothing.
 */
#include "host/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "pc/fm_music_device.h"

namespace host {
namespace {

void PlayCallback(void* user, Uint8* stream, int bytes) {
  // SDL counts bytes, the ring samples: 1024 bytes are 512 mono samples.
  static_cast<MusicRing*>(user)->Pull(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace

void AudioOutput::Open() {
  if (tried_) return;
  // Set before the attempt, so a failed one is not repeated and Silent() can report it.
  tried_ = true;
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
  wanted.samples = kCallbackSamples;
  wanted.callback = PlayCallback;
  wanted.userdata = &ring_;
  // No changes allowed: SDL converts to whatever the device plays.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id == 0) {
    std::fprintf(stderr, "quorbel: no audio device (%s); the music stays silent\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  device_id_ = id;
  // SDL opens devices paused; this starts the callback.
  SDL_PauseAudioDevice(id, 0);
}

void AudioOutput::End() {
  if (device_id_ == 0) return;
  ring_.End();
  // Long enough for the callback to play the ramp.
  SDL_Delay(static_cast<Uint32>(2 * kCallbackSamples * 1000 / pc::FmMusicDevice::kSampleRate + 5));
}

AudioOutput::~AudioOutput() {
  if (device_id_ == 0) return;
  // Must come before ring_ is destroyed, since the callback reads it.
  SDL_CloseAudioDevice(device_id_);  // returns once the callback has finished
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace host

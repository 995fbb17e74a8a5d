// The window's own keys, driven through the host's event handling with SDL's dummy video driver:
// the test program itself sends the key events, as the window system would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/host_main.h"
#include "music/hsc_layout.h"
#include "music/music_player.h"
#include "pc/music_port.h"
#include "pc/ports.h"
#include "support/temp_dir.h"
#include "vga/display.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

int RunWindowWith(const std::function<int()>& program, const char* sound = "no") {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const std::vector<const char*> argv = {"quorbel", "--sound", sound};
  return host::RunHost(static_cast<int>(argv.size()), argv.data(), program);
}

void Press(SDL_Keycode sym, Uint32 type = SDL_KEYDOWN, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = mod;
  SDL_PushEvent(&event);
}

// Waits for `count` frames to be shown, as the demo does; the wall time it took.
milliseconds Frames(int count) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) WaitRetrace();
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// Long enough for the presenter to have handled what was sent.
void Settle() { std::this_thread::sleep_for(milliseconds(100)); }

}  // namespace

TEST(HostWindow, EscapeEndsTheRunWithStatusZero) {
  EXPECT_EQ(RunWindowWith([] {
              pc::ReadKey();
              Press(SDLK_ESCAPE);
              for (;;) pc::Delay(10);
              return 3;
            }),
            0);
}

TEST(HostWindow, TheWindowsKeysNeverReachTheDemo) {
  EXPECT_EQ(RunWindowWith([] {
              pc::ReadKey();
              for (SDL_Keycode sym : {SDLK_SPACE, SDLK_SPACE, SDLK_PERIOD, SDLK_TAB}) Press(sym);
              Press(SDLK_TAB, SDL_KEYUP);
              Press(SDLK_x);
              EXPECT_EQ(pc::ReadKey(), 'x');
              return 0;
            }),
            0);
}

TEST(HostWindow, PauseHoldsTheDemoUntilResumedAndStepsMoveItOnAFrameAtATime) {
  EXPECT_EQ(RunWindowWith([] {
              pc::ReadKey();
              Frames(2);
              Press(SDLK_p);
              Settle();
              // Paused: a frame's worth of virtual time takes as long as the pause lasts.
              std::thread viewer([] {
                std::this_thread::sleep_for(milliseconds(300));
                Press(SDLK_PERIOD);
                Press(SDLK_PERIOD);
                std::this_thread::sleep_for(milliseconds(300));
                Press(SDLK_SPACE);
              });
              // The two steps let two frames through, no more: the third waits for the resume.
              const auto stepped = Frames(2).count();
              EXPECT_GE(stepped, 250);
              EXPECT_LT(stepped, 550);
              EXPECT_GE(stepped + Frames(1).count(), 550);
              viewer.join();
              // Resumed: at the normal pace again, not hurrying to catch up.
              EXPECT_GE(Frames(14).count(), 150);
              return 0;
            }),
            0);
}

TEST(HostWindow, TabHeldFastForwards) {
  EXPECT_EQ(RunWindowWith([] {
              pc::ReadKey();
              Press(SDLK_TAB);
              Settle();
              // 140 frames are two seconds at the normal pace, a quarter of one at eight times.
              EXPECT_LT(Frames(140).count(), 1000);
              Press(SDLK_TAB, SDL_KEYUP);
              Settle();
              EXPECT_GE(Frames(35).count(), 400);
              return 0;
            }),
            0);
}

TEST(HostWindow, AfterHomeTheWindowShowsTheNewRunsFrames) {
  TempDir pictures;
  setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  std::atomic<int> runs{0};
  EXPECT_EQ(RunWindowWith([&runs] {
              if (runs++ == 0) {
                pc::ReadKey();
                Frames(40);
                // Home waits behind a screenshot being written while frames come fast, so a
                // frame of this run is still waiting to be shown when the run is replaced.
                Press(SDLK_TAB);
                Press(SDLK_F12);
                Press(SDLK_HOME);
                for (;;) pc::Delay(10);
              }
              Press(SDLK_TAB, SDL_KEYUP);
              Frames(5);
              Press(SDLK_F12, SDL_KEYDOWN, KMOD_LSHIFT);  // of the frame the window shows
              Settle();
              Press(SDLK_ESCAPE);
              for (;;) pc::Delay(10);
              return 3;
            }),
            0);
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(runs, 2);
  std::vector<std::string> raw;
  for (const auto& entry : std::filesystem::directory_iterator(pictures.path())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with("-raw.png")) raw.push_back(name);
  }
  ASSERT_EQ(raw.size(), 1u);
  // Named after its frame: one of the new run's first, not one the old run showed.
  EXPECT_LT(std::stoi(raw[0].substr(std::string("quorbel-").size())), 20) << raw[0];
}

TEST(HostWindow, TheMusicIsHeardThoughTheDeviceOpensOnlyOnceAFrameIsShown) {
  bool disk = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    disk = disk || std::string(SDL_GetAudioDriver(i)) == "disk";
  }
  if (!disk) GTEST_SKIP() << "SDL has no disk audio driver here";
  // SDL's disk driver plays into a file, at the device's pace.
  TempDir dir;
  const std::filesystem::path played = dir.path() / "played.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
  EXPECT_EQ(RunWindowWith(
                [] {
                  pc::ReadKey();
                  pc::MusicCommand play;
                  play.kind = pc::MusicCommand::Kind::kPlay;
                  play.module = TuneModule;
                  play.module_bytes = HscModuleBytes(TuneModule);
                  pc::PostMusicCommand(play);
                  Frames(70);
                  return 0;
                },
                "yes"),
            0);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream in(played, std::ios::binary);
  std::vector<std::int16_t> samples(std::filesystem::file_size(played) / sizeof(std::int16_t));
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
  std::size_t sounding = 0;
  for (std::int16_t sample : samples) sounding += sample != 0 ? 1 : 0;
  // Most of the second the run lasted.
  EXPECT_GT(sounding, samples.size() / 2) << samples.size() << " samples played";
}

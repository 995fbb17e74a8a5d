#include "host/window_run.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "host/audio_output.h"
#include "host/demo_thread.h"
#include "host/frame_mailbox.h"
#include "host/host_keys.h"
#include "host/interrupt_signal.h"
#include "host/key_queue.h"
#include "host/key_translation.h"
#include "host/live_music.h"
#include "host/run_status.h"
#include "host/scene_start.h"
#include "host/screenshot.h"
#include "host/window.h"
#include "host/window_sink.h"
#include "pc/ports.h"
#include "shell/program_entry.h"
#include "shell/scene_sequence.h"

namespace host {
namespace {

constexpr Uint32 kCursorIdleMs = 2000;

// SDL video for the window, released however the run ends.
class SdlVideo {
 public:
  SdlVideo() {
    // Ctrl+C is ours (exit status 130), not a quit event like a closed window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // With no display SDL falls back to drivers that show nothing: a window nobody can see
    // or type into would wait for ever. Only when asked for by name (tests) are they used.
    const char* driver = ok_ ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        (wanted == nullptr || std::strcmp(wanted, driver) != 0)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      SDL_SetError("only the %s video driver is available", driver);
      ok_ = false;
    }
  }
  ~SdlVideo() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The wake-up events the demo thread sends the presenter; `data1` is the run they came from.
enum : Sint32 { kNewFrame, kSceneBegins, kDemoEnded };

std::string SceneTitle(std::size_t scene) {
  return std::to_string(scene + 1) + "/" + std::to_string(SceneSequence.size()) + " " +
         SceneSequence[scene].name;
}

// The scene shown, or the one a seek is on its way to.
std::string Title(const SceneGate& gate, bool paused) {
  std::string title = "Quorbel";
  if (!gate.Passing() && gate.Target() < SceneSequence.size()) {
    title += " - seeking to " + SceneTitle(gate.Target());
  } else if (gate.Scene() < SceneSequence.size()) {
    title += " - " + SceneTitle(gate.Scene());
  }
  if (paused) title += " - paused";
  return title;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

// One run of the program: its machine, its keys, its music and its thread.
struct ProgramRun {
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<KeyQueue> keys = std::make_unique<KeyQueue>();
  std::unique_ptr<LiveMusic> music;
  std::unique_ptr<DemoThread> demo;
};

}  // namespace

int RunWindowed(const Options& options, std::uint32_t time_of_day,
                const std::function<int()>& program) {
  SdlVideo video;
  std::string error;
  std::unique_ptr<Window> window;
  if (video.ok()) {
    window = Window::Open({options.window_width, options.window_height, options.fullscreen,
                           options.scale, options.crt},
                          error);
  } else {
    error = SDL_GetError();
  }
  if (!window) {
    Complain("no display to open a window on (" + error +
             "); for a run without one use --headless with --sound and --frames, --video or --wav");
    return 1;
  }
  // Opened once the first frame is on screen. Silent, with one line on standard error, when
  // there is no device; not opened at all when the answer is already known to be no, since the
  // music is then never started.
  std::optional<AudioOutput> audio;
  if (options.sound != SoundAnswer::kNo) audio.emplace();

  const Uint32 wake_event = SDL_RegisterEvents(1);
  std::atomic<int> generation{0};
  auto push_wake = [wake_event](Sint32 code, int from) {
    SDL_Event event{};
    event.type = wake_event;
    event.user.code = code;
    event.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(from));
    SDL_PushEvent(&event);
  };

  FrameMailbox mailbox;
  std::atomic<bool> frame_event_pending{false};
  ProgramRun run;
  WindowSink sink(mailbox, [&](const ReleasedFrame& shown) {
    if (run.music) run.music->FrameShown(shown);
    if (!frame_event_pending.exchange(true)) push_wake(kNewFrame, generation.load());
  });
  SceneGate gate(&sink, options.start_scene, options.sound == SoundAnswer::kAsk);
  // The sound answer, once the program has taken it, for the runs that start again.
  std::atomic<SoundAnswer> answer{options.sound};
  SetSceneStartListener([&](std::size_t scene) {
    gate.SceneBegins(scene);
    answer.store(SoundEnabled ? SoundAnswer::kYes : SoundAnswer::kNo);
    push_wake(kSceneBegins, generation.load());
  });

  auto start_run = [&] {
    run.machine = std::make_unique<pc::Machine>();
    run.machine->SetTimeOfDayBase(time_of_day);
    run.machine->SetFrameSink(&gate);
    run.machine->SetKeySource(run.keys.get());
    pc::AttachMachine(run.machine.get());
    if (audio && !audio->Silent()) {
      run.music = std::make_unique<LiveMusic>(
          audio->Ring(), AudioOutput::kBufferedSamples * pc::kDotClockHz /
                             static_cast<pc::Dots>(pc::FmMusicDevice::kSampleRate));
    }
    const int from = generation.load();
    run.demo =
        std::make_unique<DemoThread>(program, [&push_wake, from] { push_wake(kDemoEnded, from); });
  };
  auto stop_run = [&] {
    sink.Stop();
    run.machine->RequestHalt();
    const DemoOutcome outcome = run.demo->Join();
    run.demo.reset();
    run.music.reset();
    return outcome;
  };
  QueueAnswer(options.sound, *run.keys);
  start_run();

  // Runs the program again from its beginning, without output up to `scene` (none: the whole
  // run). Not before the sound question is answered: a run started again answers it the same.
  std::optional<DemoOutcome> failure;
  auto seek_back = [&](std::optional<std::size_t> scene) {
    if (answer.load() == SoundAnswer::kAsk) return;
    const DemoOutcome outcome = stop_run();
    if (outcome.kind == DemoOutcome::Kind::kFailed) {
      failure = outcome;
      return;
    }
    ++generation;
    // The old run's last wake-up is dropped as stale: the new run's first frame must send one.
    frame_event_pending.store(false);
    run.keys = std::make_unique<KeyQueue>();
    QueueAnswer(answer.load(), *run.keys);
    gate.Reset(scene);
    sink.Restart();
    start_run();
  };

  pc::Frame frame;
  bool halted_by_host = false;
  int signal = 0;
  Uint32 last_mouse_motion = SDL_GetTicks();
  bool cursor_shown = true;
  const std::string pictures = PicturesDirectory(Environment);
  auto update_title = [&] { window->SetTitle(Title(gate, sink.Paused())); };
  for (;;) {
    SDL_Event event;
    const bool got = SDL_WaitEventTimeout(&event, 50) != 0;
    if (Interrupted()) {
      signal = InterruptSignal();
      break;
    }
    if (failure) break;
    if (cursor_shown && SDL_GetTicks() - last_mouse_motion > kCursorIdleMs) {
      SDL_ShowCursor(SDL_DISABLE);
      cursor_shown = false;
    }
    if (!got) {
      if (run.demo->Finished()) break;
      continue;
    }
    if (event.type == wake_event) {
      if (static_cast<int>(reinterpret_cast<std::intptr_t>(event.user.data1)) != generation) {
        continue;  // from a run that has been replaced
      }
      if (event.user.code == kDemoEnded) break;
      if (event.user.code == kSceneBegins) {
        update_title();
        continue;
      }
      frame_event_pending.store(false);
      if (mailbox.TakeNewest(frame)) {
        window->Show(frame);
        if (audio) audio->Open();
      }
    } else if (event.type == SDL_QUIT ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      halted_by_host = true;
      break;
    } else if (event.type == SDL_WINDOWEVENT &&
               (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
      window->Redraw();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      sink.SetFastForward(false);  // Tab's release goes to the window that took the focus
    } else if (event.type == SDL_MOUSEMOTION) {
      last_mouse_motion = SDL_GetTicks();
      if (!cursor_shown) SDL_ShowCursor(SDL_ENABLE);
      cursor_shown = true;
    } else if (event.type == SDL_KEYUP) {
      if (HostKeyOf(event.key.keysym.sym, event.key.keysym.mod) == HostKey::kFastForward) {
        sink.SetFastForward(false);
      }
    } else if (event.type == SDL_KEYDOWN) {
      const SDL_Keysym& key = event.key.keysym;
      const bool first_press = event.key.repeat == 0;
      switch (HostKeyOf(key.sym, key.mod)) {
        case HostKey::kNone:
          if (auto stroke = TranslateKey(key.scancode, key.sym, key.mod)) run.keys->Push(*stroke);
          break;
        case HostKey::kFullscreen:
          if (first_press) window->ToggleFullscreen();
          break;
        case HostKey::kPause:
          if (!first_press) break;
          sink.TogglePause();
          if (audio) audio->Ring().SetPaused(sink.Paused());
          update_title();
          break;
        case HostKey::kStep:
          sink.Step();
          break;
        case HostKey::kFastForward:
          sink.SetFastForward(true);
          break;
        case HostKey::kNextScene: {
          const std::size_t scene = gate.Passing() ? gate.Scene() : gate.Target();
          if (scene == kNoScene || scene + 1 >= SceneSequence.size()) break;
          gate.SkipTo(scene + 1);
          sink.Step();  // a frame held by a pause goes, so the seek can run
          update_title();
          break;
        }
        case HostKey::kPreviousScene: {
          const std::size_t scene = gate.Passing() ? gate.Scene() : gate.Target();
          if (scene == kNoScene) break;
          seek_back(scene > 0 ? scene - 1 : 0);
          update_title();
          break;
        }
        case HostKey::kRestart:
          seek_back(std::nullopt);
          update_title();
          break;
        case HostKey::kScreenshot:
        case HostKey::kRawScreenshot:
          if (first_press && frame.width > 0) {
            SaveScreenshot(frame, HostKeyOf(key.sym, key.mod) == HostKey::kRawScreenshot, pictures);
          }
          break;
        case HostKey::kQuit:
          halted_by_host = true;
          break;
      }
      if (halted_by_host) break;
    }
  }
  if (failure) {
    SetSceneStartListener(nullptr);
    pc::AttachMachine(nullptr);
    return ExitStatus(*failure, false, 0);
  }
  if (audio && !run.demo->Finished()) audio->End();
  const DemoOutcome outcome = stop_run();
  SetSceneStartListener(nullptr);
  pc::AttachMachine(nullptr);
  return ExitStatus(outcome, halted_by_host, signal);
}

}  // namespace host

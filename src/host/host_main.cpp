#include "host/host_main.h"

#include <SDL.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "host/audio_output.h"
#include "host/data_directories.h"
#include "host/demo_thread.h"
#include "host/frame_fanout.h"
#include "host/interrupt_signal.h"
#include "host/key_queue.h"
#include "host/key_translation.h"
#include "host/opl_capture.h"
#include "host/options.h"
#include "host/png_frame_sink.h"
#include "host/scene_list.h"
#include "host/scene_start.h"
#include "host/stdin_keys.h"
#include "host/video_recorder.h"
#include "host/wav_recorder.h"
#include "host/window.h"
#include "host/window_sink.h"
#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/music_port.h"
#include "pc/ports.h"
#include "shell/scene_sequence.h"

namespace host {
namespace {

constexpr int kStatusBadOption = 2;

void Complain(const std::string& message) {
  std::fprintf(stderr, "quorbel: %s\n", message.c_str());
}

// The real clock's time of day, in hundredths of a second since midnight.
std::uint32_t LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<std::uint32_t>(
      ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + now.tv_nsec / 10'000'000);
}

void QueueAnswer(const Options& options, KeyQueue& keys) {
  if (options.sound == SoundAnswer::kYes) keys.Push({'y', 0x15});
  if (options.sound == SoundAnswer::kNo) keys.Push({'n', 0x31});
}

// How the run ended, as an exit status; tells why on standard error where that helps.
// `signal`: the one that interrupted the run, or 0; its status is the shell's 128 + number.
int ExitStatus(const DemoOutcome& outcome, bool halted_by_host, int signal) {
  if (signal != 0) return 128 + signal;
  switch (outcome.kind) {
    case DemoOutcome::Kind::kFinished:
      return outcome.status;
    case DemoOutcome::Kind::kHalted:
      if (halted_by_host) return 0;
      Complain(outcome.message);
      return 1;
    case DemoOutcome::Kind::kFailed:
      Complain(outcome.message);
      return outcome.status;
  }
  return 1;
}

// Set by the demo thread when it ends; the main thread waits on it.
class DoneSignal {
 public:
  void Raise() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    cv_.notify_all();
  }
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return done_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
};

// The music of a video: a device of its own on the music port, rendered in virtual time.
class VideoMusic {
 public:
  VideoMusic() { pc::AttachMusicDevice(&device_); }
  ~VideoMusic() { pc::DetachMusicDevice(&device_); }
  VideoMusic(const VideoMusic&) = delete;
  VideoMusic& operator=(const VideoMusic&) = delete;
  AudioUntil Until() {
    return [this](pc::Dots until, std::vector<std::int16_t>& samples) {
      device_.RenderUntil(until, samples);
    };
  }

 private:
  pc::FmMusicDevice device_;
};

int RunHeadless(const Options& options, pc::Machine& machine, const std::function<int()>& program) {
  // The answer given in advance, or else whatever standard input brings.
  KeyQueue keys;
  QueueAnswer(options, keys);
  keys.Close();
  StdinKeys typed;
  const bool answer_from_stdin = options.sound == SoundAnswer::kAsk;

  FrameFanout sinks;
  std::unique_ptr<PngFrameSink> png;
  if (!options.frames_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.frames_dir, ec);
    if (ec) {
      Complain("cannot create " + options.frames_dir + ": " + ec.message());
      return 1;
    }
    png = std::make_unique<PngFrameSink>(options.frames_dir, options);
    sinks.Add(png.get());
  }
  std::unique_ptr<WavRecorder> wav;
  if (!options.wav_file.empty()) {
    wav = std::make_unique<WavRecorder>(options.wav_file, nullptr);
    if (!wav->IsOpen()) return 1;
    sinks.Add(wav.get());
  }
  std::unique_ptr<OplCapture> opl;
  if (!options.opl_file.empty()) {
    opl = std::make_unique<OplCapture>();
    sinks.Add(opl.get());
  }
  std::unique_ptr<VideoMusic> video_music;
  std::unique_ptr<VideoRecorder> video;
  if (!options.video_file.empty()) {
    video_music = std::make_unique<VideoMusic>();
    video = std::make_unique<VideoRecorder>();
    std::string error;
    if (!video->Start(options.video_file, RecordedAudioFormat{pc::FmMusicDevice::kSampleRate, 1},
                      video_music->Until(), error)) {
      Complain(error);
      return 1;
    }
    sinks.Add(video.get());
  }
  SceneGate gate(&sinks, options.start_scene);
  SetSceneStartListener([&](std::size_t scene) { gate.SceneBegins(scene, machine.Now()); });
  machine.SetFrameSink(&gate);
  machine.SetKeySource(answer_from_stdin ? static_cast<pc::KeySource*>(&typed) : &keys);

  DoneSignal done;
  DemoThread demo(program, [&done] { done.Raise(); });
  int signal = 0;
  while (!done.WaitFor(std::chrono::milliseconds(50))) {
    if (Interrupted() && signal == 0) {
      signal = InterruptSignal();
      machine.RequestHalt();
      typed.Cancel();
    }
  }
  const DemoOutcome outcome = demo.Join();
  int status;
  if (answer_from_stdin && typed.Ended() && signal == 0 &&
      outcome.kind == DemoOutcome::Kind::kHalted) {
    Complain(
        "standard input ended before the sound question was answered; "
        "answer it in advance with --sound yes or --sound no");
    status = 1;
  } else {
    status = ExitStatus(outcome, /*halted_by_host=*/false, signal);
  }
  // What was recorded up to the end is kept, however the run ended.
  std::vector<std::string> kept;
  if (png && png->written() > 0) {
    kept.push_back(std::to_string(png->written()) + " frames in " + options.frames_dir);
  }
  if (video) {
    std::string error;
    if (video->Finish(error)) {
      kept.push_back(options.video_file);
    } else if (status == 0 || signal != 0) {
      Complain(error);
      if (status == 0) status = 1;
    }
  }
  // The WAV runs to the end of the run, past the last frame.
  if (wav) {
    if (wav->Finish(machine.Now())) {
      kept.push_back(options.wav_file);
    } else if (status == 0) {
      status = 1;
    }
  }
  if (opl) {
    std::string error;
    if (opl->Finish(machine.Now(), options.opl_file, error)) {
      kept.push_back(options.opl_file);
    } else if (status == 0 || signal != 0) {
      Complain(error);
      if (status == 0) status = 1;
    }
  }
  if (signal != 0 && !kept.empty()) {
    std::string list;
    for (const std::string& item : kept) list += (list.empty() ? "" : ", ") + item;
    char when[32];
    std::snprintf(when, sizeof when, "%.1f s",
                  static_cast<double>(machine.Now()) / pc::kDotClockHz);
    Complain(std::string("stopped by ") + InterruptSignalName(signal) + " " + when +
             " into the run; what was recorded until then is kept, complete: " + list);
  }
  SetSceneStartListener(nullptr);
  machine.SetFrameSink(nullptr);
  machine.SetKeySource(nullptr);
  return status;
}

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

int RunWindowed(const Options& options, pc::Machine& machine, const std::function<int()>& program) {
  SdlVideo video;
  std::string error;
  std::unique_ptr<Window> window;
  if (video.ok()) {
    window = Window::Open(
        {options.window_width, options.window_height, options.fullscreen, options.integer_scale},
        error);
  } else {
    error = SDL_GetError();
  }
  if (!window) {
    Complain("no display to open a window on (" + error +
             "); for a run without one use --headless with --sound and --frames, --video or --wav");
    return 1;
  }
  // Silent, with one line on standard error, when there is no device; not opened at all when
  // the answer is already known to be no, since the music is then never started.
  std::optional<AudioOutput> audio;
  if (options.sound != SoundAnswer::kNo) audio.emplace();

  const Uint32 wake_event = SDL_RegisterEvents(1);
  enum : Sint32 { kNewFrame, kDemoEnded };
  auto push_wake = [wake_event](Sint32 code) {
    SDL_Event event{};
    event.type = wake_event;
    event.user.code = code;
    SDL_PushEvent(&event);
  };

  KeyQueue keys;
  QueueAnswer(options, keys);
  FrameMailbox mailbox;
  std::atomic<bool> frame_event_pending{false};
  WindowSink sink(mailbox, [&] {
    if (!frame_event_pending.exchange(true)) push_wake(kNewFrame);
  });
  SceneGate gate(&sink, options.start_scene);
  SetSceneStartListener([&](std::size_t scene) { gate.SceneBegins(scene, machine.Now()); });
  machine.SetFrameSink(&gate);
  machine.SetKeySource(&keys);

  DemoThread demo(program, [&push_wake] { push_wake(kDemoEnded); });

  pc::Frame frame;
  bool halted_by_host = false;
  int signal = 0;
  auto halt = [&] {
    halted_by_host = true;
    sink.Stop();
    machine.RequestHalt();
  };
  for (;;) {
    SDL_Event event;
    const bool got = SDL_WaitEventTimeout(&event, 50) != 0;
    if (Interrupted()) {
      signal = InterruptSignal();
      halt();
      break;
    }
    if (!got) {
      if (demo.Finished()) break;
      continue;
    }
    if (event.type == wake_event) {
      if (event.user.code == kDemoEnded) break;
      frame_event_pending.store(false);
      if (mailbox.TakeNewest(frame)) window->Show(frame);
    } else if (event.type == SDL_QUIT ||
               (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      halt();
      break;
    } else if (event.type == SDL_WINDOWEVENT &&
               (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
      window->Redraw();
    } else if (event.type == SDL_KEYDOWN) {
      const SDL_Keysym& key = event.key.keysym;
      if (IsFullscreenToggle(key.sym, key.mod)) {
        if (event.key.repeat == 0) window->ToggleFullscreen();
      } else if (auto stroke = TranslateKey(key.scancode, key.sym, key.mod)) {
        keys.Push(*stroke);
      }
    }
  }
  const DemoOutcome outcome = demo.Join();
  SetSceneStartListener(nullptr);
  machine.SetFrameSink(nullptr);
  machine.SetKeySource(nullptr);
  return ExitStatus(outcome, halted_by_host, signal);
}

}  // namespace

int RunHost(int argc, const char* const* argv, const std::function<int()>& program) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseOptions(args);
  switch (parsed.status) {
    case ParseStatus::kError:
      Complain(parsed.error);
      std::fprintf(stderr, "Try 'quorbel --help' for the options.\n");
      return kStatusBadOption;
    case ParseStatus::kHelp:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case ParseStatus::kVersion:
      std::printf(
          "quorbel %s\n"
          "Copyright (C) %s\n"
          "License GPLv2+: GNU GPL version 2 or later "
          "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n"
          "\n"
          "Home page: <%s>\n",
          QUORBEL_VERSION, QUORBEL_COPYRIGHT, QUORBEL_HOMEPAGE);
      return 0;
    case ParseStatus::kListScenes:
    case ParseStatus::kRun:
      break;
  }
  const Options& options = parsed.options;

  InstallInterruptHandler();
  // A recorder whose ffmpeg has died sees a failed write, not a fatal signal.
  std::signal(SIGPIPE, SIG_IGN);

  // The archive may sit beside the executable, or where it was installed with it.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string exe_directory = ec ? std::string() : exe.parent_path().string();
  pc::SetExecutableDirectory(exe_directory);
  pc::SetInstalledDataDirectories(
      InstalledDataDirectories(exe_directory, std::getenv("XDG_DATA_DIRS")));
  if (parsed.status == ParseStatus::kListScenes) return ListScenes(program);

  auto machine = std::make_unique<pc::Machine>();
  machine->SetTimeOfDayBase(options.time_of_day ? *options.time_of_day : LocalTimeOfDay());
  pc::AttachMachine(machine.get());
  const int status = options.headless ? RunHeadless(options, *machine, program)
                                      : RunWindowed(options, *machine, program);
  pc::AttachMachine(nullptr);
  return status;
}

}  // namespace host

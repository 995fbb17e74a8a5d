#include "host/host_main.h"

#include <cerrno>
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

#include "host/data_directories.h"
#include "host/demo_thread.h"
#include "host/duration_gate.h"
#include "host/frame_fanout.h"
#include "host/interrupt_signal.h"
#include "host/key_queue.h"
#include "host/opl_capture.h"
#include "host/options.h"
#include "host/output_paths.h"
#include "host/png_frame_sink.h"
#include "host/progress_line.h"
#include "host/run_status.h"
#include "host/scene_list.h"
#include "host/scene_start.h"
#include "host/stdin_keys.h"
#include "host/video_recorder.h"
#include "host/wav_recorder.h"
#include "host/window_run.h"
#include "pc/data_file.h"
#include "pc/machine.h"
#include "pc/music_port.h"
#include "pc/ports.h"
#include "shell/scene_sequence.h"
#include "vga/load_gif.h"

namespace host {
namespace {

// The real clock's time of day, in hundredths of a second since midnight.
std::uint32_t LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return static_cast<std::uint32_t>(
      ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + now.tv_nsec / 10'000'000);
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
  QueueAnswer(options.sound, keys);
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
    std::string error;
    if (!opl->Open(options.opl_file, error)) {
      Complain(error);
      return 1;
    }
    sinks.Add(opl.get());
  }
  std::unique_ptr<VideoMusic> video_music;
  std::unique_ptr<VideoRecorder> video;
  if (!options.video_file.empty()) {
    video_music = std::make_unique<VideoMusic>();
    video = std::make_unique<VideoRecorder>();
    std::string error;
    if (!video->Start(options.video_file, {options.video_preset, options.video_fps},
                      RecordedAudioFormat{pc::FmMusicDevice::kSampleRate, 1}, video_music->Until(),
                      error)) {
      Complain(error);
      return 1;
    }
    sinks.Add(video.get());
  }
  std::optional<pc::Dots> duration;
  if (options.duration_ms) duration = *options.duration_ms * pc::kDotsPerMs;
  DurationGate stretch(&sinks, duration, [&machine] { machine.RequestHalt(); });
  SceneGate gate(&stretch, options.start_scene);
  std::optional<std::uint64_t> start_frame;  // the start scene's first, once it has begun
  SetSceneStartListener([&](std::size_t scene) {
    gate.SceneBegins(scene);
    if (scene == options.start_scene) start_frame = FirstFrameAfter(machine.Now());
  });
  ProgressLine progress(&gate, stderr);
  machine.SetFrameSink(&progress);
  machine.SetKeySource(answer_from_stdin ? static_cast<pc::KeySource*>(&typed) : &keys);
  // Where the job ends: the stretch's end once output has begun, else the run's, when the
  // answer to the sound question is known.
  const auto end_frame = [&]() -> std::optional<std::uint64_t> {
    if (duration) return stretch.EndFrame();
    if (options.sound == SoundAnswer::kAsk) return std::nullopt;
    return options.sound == SoundAnswer::kYes ? kRunFramesWithSound : kRunFramesSilent;
  };
  const auto scene_name = [&gate]() -> std::string_view {
    const std::size_t scene = gate.Scene();
    if (scene == kNoScene) return "start-up";
    if (scene >= SceneSequence.size()) return "shutdown";
    return SceneSequence[scene].name;
  };

  DoneSignal done;
  DemoThread demo(program, [&done] { done.Raise(); });
  int signal = 0;
  while (!done.WaitFor(std::chrono::milliseconds(50))) {
    if (Interrupted() && signal == 0) {
      signal = InterruptSignal();
      machine.RequestHalt();
      typed.Cancel();
    }
    progress.Update(scene_name(), stretch.FirstFrame(), end_frame());
  }
  const DemoOutcome outcome = demo.Join();
  progress.Finish(scene_name(), stretch.FirstFrame(), end_frame());
  int status;
  if (answer_from_stdin && typed.Ended() && signal == 0 &&
      outcome.kind == DemoOutcome::Kind::kHalted) {
    Complain(
        "standard input ended before the sound question was answered; "
        "answer it in advance with --sound yes or --sound no");
    status = 1;
  } else {
    status = ExitStatus(outcome, /*halted_by_host=*/stretch.Ended(), signal);
  }
  // How long the run is shows only once it has run: a --first past its end chose nothing.
  const std::uint64_t frames_run = FirstFrameAfter(machine.Now());
  if (status == 0 && png && png->written() == 0 && options.first_frame >= frames_run) {
    Complain("--first " + std::to_string(options.first_frame) + " is past the run's last frame, " +
             std::to_string(frames_run - 1) + ": no frame was written");
    status = kStatusBadOption;
  } else if (status == 0 && png && png->written() == 0 && start_frame &&
             options.last_frame < *start_frame) {
    Complain("--last " + std::to_string(options.last_frame) + " comes before " +
             SceneSequence[*options.start_scene].name + "'s first frame, " +
             std::to_string(*start_frame) + ": no frame was written");
    status = kStatusBadOption;
  }
  // What was recorded up to the end is kept, however the run ended.
  std::vector<std::string> kept;
  if (png && png->written() > 0) {
    kept.push_back(std::to_string(png->written()) + " frames in " + options.frames_dir);
  }
  // A run stopped before its output began recorded nothing of what was asked for: the
  // recorders are left unfinished, and so leave no file.
  const bool began = stretch.FirstFrame().has_value();
  if (video && began) {
    std::string error;
    if (video->Finish(error)) {
      kept.push_back(options.video_file);
    } else if (status == 0 || signal != 0) {
      Complain(error);
      if (status == 0) status = 1;
    }
  }
  // The sound runs to the end of the run (past the last frame), or of the stretch recorded.
  const pc::Dots end = stretch.End(machine.Now());
  if (wav && began) {
    if (wav->Finish(end)) {
      kept.push_back(options.wav_file);
    } else if (status == 0) {
      status = 1;
    }
  }
  if (opl && began) {
    std::string error;
    if (opl->Finish(end, error)) {
      kept.push_back(options.opl_file);
    } else if (status == 0 || signal != 0) {
      Complain(error);
      if (status == 0) status = 1;
    }
  }
  const bool recording = png || wav || opl || video;
  if (signal != 0 && (!kept.empty() || (recording && !began))) {
    char when[32];
    std::snprintf(when, sizeof when, "%.1f s",
                  static_cast<double>(machine.Now()) / pc::kDotClockHz);
    const std::string stopped =
        std::string("stopped by ") + InterruptSignalName(signal) + " " + when + " into the run";
    if (!began) {
      std::string before = ", before its first frame";
      if (options.start_scene) {
        before = std::string(", before ") + SceneSequence[*options.start_scene].name +
                 ", where the recording was to begin";
      }
      Complain(stopped + before + ": nothing was recorded");
    } else {
      std::string list;
      for (const std::string& item : kept) list += (list.empty() ? "" : ", ") + item;
      Complain(stopped + "; what was recorded until then is kept, complete: " + list);
    }
  }
  SetSceneStartListener(nullptr);
  machine.SetFrameSink(nullptr);
  machine.SetKeySource(nullptr);
  return status;
}

// --help, --version and --list-scenes: the text on standard output, and status 1 when it
// could not be written all (a closed pipe, a full disk), as GNU tools do.
int PrintAndEnd(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    Complain(std::string("write error: ") + std::strerror(errno));
    return 1;
  }
  return 0;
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
      return PrintAndEnd(UsageText());
    case ParseStatus::kVersion:
      return PrintAndEnd(std::string("quorbel ") + QUORBEL_VERSION +
                         "\n"
                         "Copyright (C) " QUORBEL_COPYRIGHT
                         "\n"
                         "License GPLv2+: GNU GPL version 2 or later "
                         "<https://www.gnu.org/licenses/old-licenses/gpl-2.0.html>\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n"
                         "\n"
                         "Home page: <" QUORBEL_HOMEPAGE ">\n");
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
  if (parsed.status == ParseStatus::kListScenes) {
    const std::optional<std::string> list = SceneListText(program);
    return list ? PrintAndEnd(*list) : 1;
  }
  pc::DataFile archive;
  const std::string clash =
      OutputPathClash(options, archive.Open(GraphicsArchive) ? archive.Path() : std::string());
  archive.Close();
  if (!clash.empty()) {
    Complain(clash);
    return kStatusBadOption;
  }

  const std::uint32_t time_of_day = options.time_of_day ? *options.time_of_day : LocalTimeOfDay();
  if (!options.headless) return RunWindowed(options, time_of_day, program);
  auto machine = std::make_unique<pc::Machine>();
  machine->SetTimeOfDayBase(time_of_day);
  pc::AttachMachine(machine.get());
  const int status = RunHeadless(options, *machine, program);
  pc::AttachMachine(nullptr);
  return status;
}

}  // namespace host

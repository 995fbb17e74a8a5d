#pragma once
// The command line. Every option only adds to what the program does without arguments:
// answering the sound question in advance, recording, window choices.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/viewport.h"

namespace host {

enum class SoundAnswer { kAsk, kYes, kNo };

// What --video writes: a file ready to share (H.264 and AAC at 1600 x 1200), or a lossless one
// to keep (FFV1 and FLAC at 640 x 400).
enum class VideoPreset { kShare, kArchive };

struct Options {
  SoundAnswer sound = SoundAnswer::kAsk;
  bool headless = false;
  std::string frames_dir;         // empty: no PNG frames
  std::uint64_t first_frame = 0;  // --first and --last, inclusive
  std::uint64_t last_frame = UINT64_MAX;
  std::uint64_t frame_step = 1;
  std::string video_file;  // empty: no video
  std::string wav_file;    // empty: no WAV
  std::string opl_file;    // empty: no OPL capture
  VideoPreset video_preset = VideoPreset::kShare;
  int video_fps = 0;  // 0: the machine's own rate
  // How much of the run to record, in milliseconds from where output begins; none: all of it.
  std::optional<std::uint64_t> duration_ms;
  bool fullscreen = false;
  ScaleMode scale = ScaleMode::kSharp;
  bool crt = false;
  int window_width = 960;
  int window_height = 720;
  // The scene output begins with (its place in the sequence); none: the run's first frame.
  std::optional<std::size_t> start_scene;
  // Hundredths of a second since midnight at the start of the run; none: the real clock.
  std::optional<std::uint32_t> time_of_day;
};

enum class ParseStatus { kRun, kHelp, kVersion, kListScenes, kError };

struct ParseResult {
  ParseStatus status = ParseStatus::kRun;
  Options options;
  std::string error;  // one line, for kError
};

// args excludes the program name.
ParseResult ParseOptions(const std::vector<std::string>& args);

std::string UsageText();

// Whether a frame number passes --first, --last and --frame-step.
bool FrameSelected(const Options& options, std::uint64_t frame_number);

}  // namespace host

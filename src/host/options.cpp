/*
 * Turns the command-line arguments into an Options value with a status, or into an error message
 * that names the offending option. ParseOptions goes through the arguments once from left to
 * right, checking each value by itself with the small parsers above it, and then checks how the
 * options fit together, since they may come in any order. The parsers return false on bad text and
 * leave the wording of the message to ParseOptions. FrameSelected applies the parsed frame range
 * and step to one frame number, and UsageText holds the help.
 */
#include "host/options.h"

#include <cstddef>
#include <string_view>

#include "host/scene_start.h"

namespace host {
namespace {

// Decimal digits only, no sign, no overflow.
bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
  // Without this test the loop would not run and empty text would pass as 0.
  if (text.empty()) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying that v * 10 + digit still fits. With v = 1844674407370955161 a
    // digit 5 passes and gives exactly UINT64_MAX, while a digit 6 lowers the bound to
    // 1844674407370955160 and is refused.
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

// One to two digits, at most `limit`.
bool ParseField(std::string_view text, std::uint64_t limit, std::uint64_t& value) {
  return text.size() >= 1 && text.size() <= 2 && ParseUnsigned(text, value) && value <= limit;
}

// Finds the three separators first, then checks the four fields between them. `hundredths` is
// written only when the whole text is valid.
bool ParseTimeOfDay(std::string_view text, std::uint32_t& hundredths) {
  // HH:MM:SS.CC
  const std::size_t c1 = text.find(':');
  // A missing separator is passed along as npos. Searching on from npos + 1 would wrap to 0 and
  // start again at the beginning of the text.
  const std::size_t c2 = c1 == std::string_view::npos ? c1 : text.find(':', c1 + 1);
  const std::size_t dot = c2 == std::string_view::npos ? c2 : text.find('.', c2 + 1);
  if (dot == std::string_view::npos) return false;
  std::uint64_t h = 0, m = 0, s = 0, cc = 0;
  // Hours, minutes and seconds may have one digit, but the hundredths need exactly two: "9:5:0.50"
  // is accepted, while "9:5:0.5" is refused rather than read as 5 hundredths.
  if (!ParseField(text.substr(0, c1), 23, h) ||
      !ParseField(text.substr(c1 + 1, c2 - c1 - 1), 59, m) ||
      !ParseField(text.substr(c2 + 1, dot - c2 - 1), 59, s) || text.size() - dot - 1 != 2 ||
      !ParseField(text.substr(dot + 1), 99, cc)) {
    return false;
  }
  // Hundredths of a second since midnight: 12:00:00.00 gives 4,320,000, and the largest,
  // 23:59:59.99, gives 8,639,999, well inside 32 bits.
  hundredths = static_cast<std::uint32_t>(((h * 60 + m) * 60 + s) * 100 + cc);
  return true;
}

// Splits at the first 'x'. A second one, a sign or a space ends up in one of the numbers and makes
// ParseUnsigned refuse it. Both sizes are checked before either output is written.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::uint64_t w = 0, h = 0;
  // Large enough for any display, small enough for SDL's int sizes.
  constexpr std::uint64_t kMax = 16384;
  if (!ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h) || w < 1 ||
      h < 1 || w > kMax || h > kMax) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Seconds with up to three decimals ("12", "2.5"), more than 0 and at most a day.
bool ParseSeconds(std::string_view text, std::uint64_t& ms) {
  // Without a dot this is npos, and substr(0, npos) then takes the whole text as the seconds.
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
  // A dot must have digits after it, so "2." is refused. ".5" is refused too, because
  // ParseUnsigned does not accept the empty whole part.
  if (dot != std::string_view::npos && fraction.empty()) return false;
  std::uint64_t s = 0, f = 0;
  // Five digits are enough for a day, 86400 seconds, and keep s * 1000 far from overflow. The
  // limit counts characters, so leading zeros use it up.
  if (whole.size() > 5 || !ParseUnsigned(whole, s) || fraction.size() > 3) return false;
  if (!fraction.empty() && !ParseUnsigned(fraction, f)) return false;
  // Scales the fraction to milliseconds by the digits it lacks: "2.5" has f = 5, multiplied by 10
  // twice to 500, so ms is 2500; "2.05" also has f = 5 but is multiplied once, so ms is 2050.
  for (std::size_t i = fraction.size(); i < 3; ++i) f *= 10;
  ms = s * 1000 + f;
  // The day itself is allowed: 86400 passes and 86400.001 does not. This also refuses "0" and
  // "0.000".
  return ms > 0 && ms <= 86'400'000;
}

enum class Arg { kNone, kRequired };

struct OptionForm {
  std::string_view name;
  Arg arg;
};

// The names ParseOptions accepts, and whether each takes a value. A new option needs an entry here
// and a branch in ParseOptions: without the entry it is unknown, and without the branch it is
// accepted and has no effect.
constexpr OptionForm kOptionForms[] = {
    {"--sound", Arg::kRequired},   {"--headless", Arg::kNone},
    {"--frames", Arg::kRequired},  {"--first", Arg::kRequired},
    {"--last", Arg::kRequired},    {"--frame-step", Arg::kRequired},
    {"--video", Arg::kRequired},   {"--wav", Arg::kRequired},
    {"--opl", Arg::kRequired},     {"--duration", Arg::kRequired},
    {"--video-preset", Arg::kRequired}, {"--video-fps", Arg::kRequired},
    {"--fullscreen", Arg::kNone},  {"--integer-scale", Arg::kNone},
    {"--window", Arg::kRequired},  {"--time-of-day", Arg::kRequired},
    {"--help", Arg::kNone},        {"--version", Arg::kNone},
    {"--list-scenes", Arg::kNone}, {"--start-at", Arg::kRequired},
    {"--scale", Arg::kRequired},   {"--crt", Arg::kNone},
};

// Starts from a fresh result, so options already parsed do not come back with an error.
ParseResult Fail(std::string message) {
  ParseResult result;
  result.status = ParseStatus::kError;
  result.error = std::move(message);
  return result;
}

}  // namespace

// When an option is repeated the later value replaces the earlier one. The first bad argument ends
// the parse, so at most one error is reported.
ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  bool help = false, version = false, list_scenes = false, step_given = false;
  // These three hold string literals, not views of the arguments, and serve both as "was given"
  // flags and as the name for the message.
  const char* video_option = nullptr;   // the last of --video-preset and --video-fps given
  const char* window_option = nullptr;  // the last option given that only a window can take
  const char* range_option = nullptr;  // the last of --first and --last given

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::string value;
    bool has_inline_value = false;
    // Splits at the first '=' only, so "--video=a=b.mkv" has the value "a=b.mkv". Arguments that
    // do not begin with "--" are left whole.
    if (const std::size_t eq = arg.find('=');
        arg.substr(0, 2) == "--" && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = std::string(arg.substr(eq + 1));
      has_inline_value = true;
    }
    const OptionForm* form = nullptr;
    // Names must match in full: abbreviations, single-dash forms and stray words all end as
    // unknown options.
    for (const OptionForm& s : kOptionForms) {
      if (s.name == name) form = &s;
    }
    if (form == nullptr) return Fail("unknown option '" + std::string(arg) + "'");
    if (form->arg == Arg::kNone && has_inline_value) {
      return Fail(std::string(name) + " takes no value");
    }
    // The following argument is taken as the value whatever it looks like, and ++i keeps the loop
    // from reading it again as an option. An inline value may be empty, as in "--wav=", which is
    // why the file and directory options test for that themselves.
    if (form->arg == Arg::kRequired && !has_inline_value) {
      if (i + 1 >= args.size()) return Fail(std::string(name) + " needs a value");
      value = args[++i];
    }

    if (name == "--sound") {
      if (value == "yes") {
        o.sound = SoundAnswer::kYes;
      } else if (value == "no") {
        o.sound = SoundAnswer::kNo;
      } else {
        return Fail("--sound takes yes or no, not '" + value + "'");
      }
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--frames") {
      if (value.empty()) return Fail("--frames needs a directory");
      o.frames_dir = value;
    } else if (name == "--first" || name == "--last") {
      // A reference, so that one branch can fill either bound. The two are compared after the
      // loop, when both are known.
      std::uint64_t& bound = name == "--first" ? o.first_frame : o.last_frame;
      if (!ParseUnsigned(value, bound)) {
        return Fail(std::string(name) + " takes a frame number from 0, not '" + value + "'");
      }
      range_option = name == "--first" ? "--first" : "--last";
    } else if (name == "--frame-step") {
      // Zero is refused because FrameSelected divides by the step.
      if (!ParseUnsigned(value, o.frame_step) || o.frame_step == 0) {
        return Fail("--frame-step takes a whole number from 1, not '" + value + "'");
      }
      step_given = true;
    } else if (name == "--video") {
      if (value.empty()) return Fail("--video needs a file name");
      o.video_file = value;
    } else if (name == "--wav") {
      if (value.empty()) return Fail("--wav needs a file name");
      o.wav_file = value;
    } else if (name == "--opl") {
      if (value.empty()) return Fail("--opl needs a file name");
      o.opl_file = value;
    } else if (name == "--duration") {
      std::uint64_t ms = 0;
      if (!ParseSeconds(value, ms)) {
        return Fail("--duration takes seconds (for example 30 or 2.5), not '" + value + "'");
      }
      o.duration_ms = ms;
    } else if (name == "--video-preset") {
      if (value == "share") {
        o.video_preset = VideoPreset::kShare;
      } else if (value == "archive") {
        o.video_preset = VideoPreset::kArchive;
      } else {
        return Fail("--video-preset takes share or archive, not '" + value + "'");
      }
      video_option = "--video-preset";
    } else if (name == "--video-fps") {
      std::uint64_t fps = 0;
      if (!ParseUnsigned(value, fps) || fps < 1 || fps > 240) {
        return Fail("--video-fps takes frames per second from 1 to 240, not '" + value + "'");
      }
      o.video_fps = static_cast<int>(fps);
      video_option = "--video-fps";
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
      window_option = "--fullscreen";
    } else if (name == "--integer-scale") {
      // Writes the same field as --scale, so whichever of the two comes last decides.
      o.scale = ScaleMode::kInteger;
      window_option = "--integer-scale";
    } else if (name == "--scale") {
      if (value == "sharp") {
        o.scale = ScaleMode::kSharp;
      } else if (value == "nearest") {
        o.scale = ScaleMode::kNearest;
      } else if (value == "integer") {
        o.scale = ScaleMode::kInteger;
      } else {
        return Fail("--scale takes sharp, nearest or integer, not '" + value + "'");
      }
      window_option = "--scale";
    } else if (name == "--crt") {
      o.crt = true;
      window_option = "--crt";
    } else if (name == "--window") {
      if (!ParseWindowSize(value, o.window_width, o.window_height)) {
        return Fail("--window takes WIDTHxHEIGHT (for example 960x720), not '" + value + "'");
      }
      window_option = "--window";
    } else if (name == "--time-of-day") {
      std::uint32_t hundredths = 0;
      if (!ParseTimeOfDay(value, hundredths)) {
        return Fail("--time-of-day takes HH:MM:SS.CC (for example 12:00:00.00), not '" + value +
                    "'");
      }
      o.time_of_day = hundredths;
    } else if (name == "--start-at") {
      // An empty result means that no scene matches the number or name, and is reported here with
      // a pointer to --list-scenes.
      o.start_scene = FindScene(value);
      if (!o.start_scene) {
        return Fail("no scene '" + value + "': --start-at takes a number from 1 to 12 or a name " +
                    "(--list-scenes shows them)");
      }
    } else if (name == "--list-scenes") {
      // This flag and the two below are acted on after the loop, so a bad argument further along
      // is still reported as an error.
      list_scenes = true;
    } else if (name == "--help") {
      help = true;
    } else if (name == "--version") {
      version = true;
    }
  }

  // Help goes before version, and version before the scene list, when several are given. All three
  // return ahead of the checks below, so "--help --first 3" shows the help without asking for
  // --frames.
  if (help) {
    result.status = ParseStatus::kHelp;
    return result;
  }
  if (version) {
    result.status = ParseStatus::kVersion;
    return result;
  }
  if (list_scenes) {
    result.status = ParseStatus::kListScenes;
    return result;
  }
  // A range or step means nothing unless frames are written. When both were given, the message
  // names the range option.
  if ((range_option != nullptr || step_given) && o.frames_dir.empty()) {
    return Fail(std::string(range_option != nullptr ? range_option : "--frame-step") +
                " needs --frames");
  }
  // Equal bounds are allowed and select that one frame.
  if (o.first_frame > o.last_frame) return Fail("--first comes after --last");
  if (video_option != nullptr && o.video_file.empty()) {
    return Fail(std::string(video_option) + " needs --video");
  }
  // Recording to files implies a headless run. This has to be settled before the next test, so
  // that "--wav a.wav --crt" is refused just as "--headless --crt" is.
  if (!o.frames_dir.empty() || !o.video_file.empty() || !o.wav_file.empty() ||
      !o.opl_file.empty()) {
    o.headless = true;
  }
  if (o.headless) {
    // Window options are refused rather than ignored. The message names the last one given:
    // "--headless --crt --fullscreen" complains about --fullscreen.
    if (window_option != nullptr) {
      return Fail(std::string(window_option) + " needs a window, not a headless run");
    }
  } else if (o.duration_ms) {
    return Fail("--duration needs a headless run (--headless, --frames, --video, --wav or --opl)");
  }
  return result;
}

// Both bounds are included, and the step counts from first_frame, not from 0: with first 10, last
// 20 and step 4, frames 10, 14 and 18 are selected. The range tests come first, so the unsigned
// subtraction cannot wrap. frame_step must not be 0, which ParseOptions ensures.
bool FrameSelected(const Options& options, std::uint64_t frame_number) {
  return frame_number >= options.first_frame && frame_number <= options.last_frame &&
         (frame_number - options.first_frame) % options.frame_step == 0;
}

// Adjacent literals join into one string, so each line carries its own \n. The text is written by
// hand and not built from kOptionForms: a change to an option, a default or a limit has to be
// repeated here.
std::string UsageText() {
  return "Usage: quorbel [OPTION]...\n"
         "Runs the Quorbel demo. Without options it asks \"Soundblaster? [y/n]\" and plays in a\n"
         "window at 70 frames per second.\n"
         "\n"
         "  --sound yes|no           answer the sound question in advance\n"
         "  --headless               no window, no audio device, no pacing: as fast as possible\n"
         "                           (implied by --frames, --video, --wav and --opl); without\n"
         "                           --sound the answer is read from standard input\n"
         "  --frames DIR             write every frame as DIR/frame-NNNNNN.png\n"
         "  --first N, --last M      only frames N to M (counted from 0 at program start)\n"
         "  --frame-step K           only every Kth frame from the first\n"
         "  --video FILE             record picture and music with ffmpeg (container from\n"
         "                           FILE's extension, for example .mp4 or .mkv)\n"
         "  --video-preset share|archive  share (default): 1600x1200 H.264 and AAC; archive:\n"
         "                           lossless 640x400 FFV1 and FLAC, for Matroska (.mkv)\n"
         "  --video-fps N            N frames per second, each the frame on screen at that\n"
         "                           moment (default: the exact 70.086)\n"
         "  --wav FILE               record the music as a WAV file\n"
         "  --opl FILE               record the music's OPL register writes as a DOSBox raw\n"
         "                           OPL capture (DRO 2.0)\n"
         "  --duration SECONDS       record only this long from where output begins (the\n"
         "                           start, or --start-at's scene), then end the run\n"
         "  --list-scenes            list the scenes with their numbers and first frames\n"
         "  --start-at SCENE         start at a scene (a number or a name): the scenes before\n"
         "                           it run without output, exactly as in a full run\n"
         "  --time-of-day HH:MM:SS.CC  the clock at start, for runs that are identical every time\n"
         "  --fullscreen             start in fullscreen\n"
         "  --scale sharp|nearest|integer  how the picture fills the window: sharp (the\n"
         "                           default) enlarges by whole multiples, then smoothly to\n"
         "                           4:3; nearest goes straight there; integer keeps whole\n"
         "                           multiples of columns and rows, as close to 4:3 as fits\n"
         "  --integer-scale          the same as --scale integer\n"
         "  --crt                    scan lines over the picture, as on a monitor\n"
         "  --window WxH             window size (default 960x720)\n"
         "  --help                   show this help and exit\n"
         "  --version                show the version and exit\n"
         "\n"
         "Keys in the window (they never reach the demo):\n"
         "  P, Space, Pause          pause and resume\n"
         "  . (period)               while paused: one frame on\n"
         "  Tab (held)               fast-forward, up to 8 times as fast, music muted\n"
         "  Page Down, Page Up       the next, the previous scene; Home: the start\n"
         "  F12, Shift+F12           screenshot: 1600x1200, or the raw 320x400 frame, into the\n"
         "                           pictures folder (XDG) or the current directory\n"
         "  Alt+Enter, F11           fullscreen\n"
         "  Escape                   end the run, as closing the window does\n";
}

}  // namespace host

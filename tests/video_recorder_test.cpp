// The presets as a viewer gets them: ffmpeg decodes the video, and the frames are compared
// with the exact frames of the same run, enlarged.
#include "host/video_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/host_main.h"
#include "music/music_player.h"
#include "shell/program_entry.h"
#include "support/command_output.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A stretch of the run with sound, `seconds` long from `scene` (null: from the start), as a
// video and as PNG frames.
int Record(const fs::path& video, const char* preset, const fs::path& frames, const char* scene,
           const char* seconds) {
  const std::string v = video.string(), f = frames.string();
  std::vector<const char*> argv = {
      "quorbel",  "--sound", "yes",        "--video", v.c_str(),       "--video-preset", preset,
      "--frames", f.c_str(), "--duration", seconds,   "--time-of-day", "12:00:00.00"};
  if (scene != nullptr) argv.insert(argv.end(), {"--start-at", scene});
  MusicPlayer = MusicPlayerState{};
  return host::RunHost(static_cast<int>(argv.size()), argv.data(), RunQuorbel);
}

// Frames decoded by ffmpeg as RGB at one size, one after the other.
class DecodedFrames {
 public:
  // `input`: ffmpeg's input options and file; `filter`: brings each frame to width x height.
  DecodedFrames(const std::string& input, const std::string& filter, int width, int height)
      : bytes_(static_cast<std::size_t>(width) * height * 3) {
    pipe_ = popen(("ffmpeg -hide_banner -loglevel error -nostdin " + input + " -vf '" + filter +
                   ",format=rgb24' -an -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -")
                      .c_str(),
                  "r");
  }
  ~DecodedFrames() {
    if (pipe_ != nullptr) pclose(pipe_);
  }
  // The next frame, or null at the end.
  const std::vector<std::uint8_t>* Next() {
    if (pipe_ == nullptr || std::fread(bytes_.data(), 1, bytes_.size(), pipe_) != bytes_.size()) {
      return nullptr;
    }
    return &bytes_;
  }

 private:
  FILE* pipe_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

// Palette frames become RGB before any scaling: ffmpeg scales palette images inexactly.
std::string Pngs(const fs::path& frames) {
  return "-framerate 25175000/359200 -pattern_type glob -i '" + frames.string() + "/*.png'";
}

class VideoPresets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveCommands("ffmpeg ffprobe")) GTEST_SKIP() << "no ffmpeg";
  }
  TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

TEST_F(VideoPresets, ShareIsSquarePixelsCloseToTheExactFramesWithItsIndexFirstAndNoEditList) {
  // The plasma: colour changing from pixel to pixel, the hardest case for yuv420p.
  const fs::path video = dir_ / "share.mp4", frames = dir_ / "frames";
  ASSERT_EQ(Record(video, "share", frames, "plasma", "0.5"), 0);
  EXPECT_EQ(
      CommandOutput("ffprobe -v error -show_entries stream=codec_name,width,height,"
                    "sample_aspect_ratio,pix_fmt,r_frame_rate,sample_rate,channels -of csv=p=0 '" +
                    video.string() + "'"),
      "h264,1600,1200,1:1,yuv420p,125875/1796\naac,48000,2,0/0\n");
  // Every frame against the exact frame enlarged by nearest neighbour: the loss is the colour
  // at half resolution (yuv420p) and H.264 at CRF 17.
  DecodedFrames decoded("-i '" + video.string() + "'", "scale=in_color_matrix=bt709:in_range=tv",
                        1600, 1200);
  DecodedFrames exact(Pngs(frames), "format=rgb24,scale=1600:1200:flags=neighbor", 1600, 1200);
  double squares = 0, values = 0;
  int count = 0;
  while (const std::vector<std::uint8_t>* a = decoded.Next()) {
    const std::vector<std::uint8_t>* b = exact.Next();
    ASSERT_NE(b, nullptr) << "more frames in the video than in the run: " << count;
    for (std::size_t i = 0; i < a->size(); ++i) {
      const double d = double((*a)[i]) - double((*b)[i]);
      squares += d * d;
    }
    values += static_cast<double>(a->size());
    ++count;
  }
  EXPECT_EQ(exact.Next(), nullptr) << "fewer frames in the video than in the run: " << count;
  EXPECT_EQ(count, 36);  // 0.5 s
  const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / values));
  std::printf("share preset against the exact frames enlarged: PSNR %.2f dB\n", psnr);
  EXPECT_GT(psnr, 38.0);
  // The index (moov) before the data, and no edit list in it.
  const std::vector<char> bytes = ReadFile(video);
  std::size_t moov = 0, mdat = 0, size = 0;
  for (std::size_t box = 0; box + 8 <= bytes.size(); box += size) {
    size = 0;
    for (int i = 0; i < 4; ++i) size = size << 8 | static_cast<std::uint8_t>(bytes[box + i]);
    const std::string type(bytes.data() + box + 4, 4);
    if (type == "moov") moov = box;
    if (type == "mdat") mdat = box;
    if (size < 8) break;
    if (type == "moov") {
      EXPECT_EQ(std::string(bytes.data() + box, size).find("elst"), std::string::npos);
    }
  }
  EXPECT_GT(moov, 0u);
  EXPECT_LT(moov, mdat);
}

TEST_F(VideoPresets, ArchiveIsLosslessAt640x400ShownAt4To3AndTheSameInEveryRun) {
  // From the start: the question in text mode (640 x 400), then the first scene (320 x 400),
  // so one stream carries both sizes.
  const fs::path video = dir_ / "archive.mkv", again = dir_ / "again.mkv";
  ASSERT_EQ(Record(video, "archive", dir_ / "frames", nullptr, "1.2"), 0);
  EXPECT_EQ(CommandOutput("ffprobe -v error -show_entries stream=codec_name,width,height,"
                          "display_aspect_ratio,sample_rate -of csv=p=0 '" +
                          video.string() + "'"),
            "ffv1,640,400,4:3\nflac,49716\n");
  // Every pixel of every frame, text mode's as it is and graphics pixels doubled across.
  DecodedFrames decoded("-i '" + video.string() + "'", "null", 640, 400);
  DecodedFrames exact(Pngs(dir_ / "frames"), "format=rgb24,scale=640:400:flags=neighbor", 640, 400);
  int count = 0;
  while (const std::vector<std::uint8_t>* a = decoded.Next()) {
    const std::vector<std::uint8_t>* b = exact.Next();
    ASSERT_NE(b, nullptr) << "more frames in the video than in the run: " << count;
    ASSERT_TRUE(*a == *b) << "frame " << count;
    ++count;
  }
  EXPECT_EQ(count, 85);  // 73 frames of the question, then 12 of the first scene
  ASSERT_EQ(Record(again, "archive", dir_ / "frames-again", nullptr, "1.2"), 0);
  EXPECT_EQ(ReadFile(video), ReadFile(again));
}

TEST_F(VideoPresets, AContainerThatCannotHoldThePresetIsRefusedBeforeTheRun) {
  const std::string webm = (dir_ / "a.webm").string();
  const char* const argv[] = {"quorbel",    "--sound",        "no",     "--video",
                              webm.c_str(), "--video-preset", "archive"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(host::RunHost(7, argv, []() -> int { throw std::logic_error("the run began"); }), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("with the archive preset (FFV1 and FLAC)"), std::string::npos) << err;
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST(VideoFrameRate, AtSixtyFramesASecondEachOutputFrameIsTheOneOnScreenAtItsMoment) {
  // Output frame k falls at k/60 s; frame n is on screen from n to n + 1 frame periods.
  std::uint64_t shown = 0;
  for (std::uint64_t n = 0; n < 7009; ++n) {  // 100 s of frames
    const std::uint64_t times = host::TimesShown(n, 60);
    ASSERT_LE(times, 1u);
    for (std::uint64_t i = 0; i < times; ++i, ++shown) {
      // The moment of output frame `shown`, in dots times 60, lies within frame n.
      const std::uint64_t moment = shown * pc::kDotClockHz;
      ASSERT_GE(moment, n * pc::kFrameDots * 60) << n;
      ASSERT_LT(moment, (n + 1) * pc::kFrameDots * 60) << n;
    }
  }
  EXPECT_EQ(shown, 6001u);  // moments 0 to 100.0047 s
  EXPECT_EQ(host::TimesShown(0, 60), 1u);
  EXPECT_EQ(host::TimesShown(12345, 0), 1u);  // the machine's own rate: every frame once
}

}  // namespace

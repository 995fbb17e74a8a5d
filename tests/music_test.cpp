/*
 * These tests drive the music calls on the emulated machine and look at two things after each: the
 * flags in the global MusicPlayer and what the attached FM device reports. A table pairs a
 * starting state with one call and gives the result expected on both sides. The calls only post
 * work to the device, so the device must render past the machine's clock before its state is read.
 * The last test needs no machine and checks the tune's bytes by its size and through AdPlug's HSC
 * loader.
 */
#include <adplug/hsc.h>
#include <adplug/silentopl.h>
#include <binstr.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/hsc_layout.h"
#include "music/music_player.h"
#include "pc/music_port.h"
#include "shell/program_entry.h"
#include "support/machine_fixture.h"
#include "support/scripted_keys.h"

namespace {

// The expectations compare only its address, and no case starts it, so one byte is enough.
const std::uint8_t kOtherModule[1] = {0};

enum class Given { kFresh, kRecorded, kPlaying, kFading };
enum class Call { kInit, kSetModule, kStart, kFade, kDone };

struct Flags {
  bool playing;
  bool fading;
  const std::uint8_t* module;
};

// The two sides differ during a fade: the player then has playing false and fading true, while the
// device reports both as true because it still sounds.
struct FlagCase {
  const char* name;
  Given given;
  Call call;
  Flags expected;
  bool device_playing;  // what the music device does after the call
  bool device_fading;
};

// The table of the five calls, including the calls that must do nothing in their state.
const FlagCase kFlagCases[] = {
    {"InitFromFresh", Given::kFresh, Call::kInit, {false, false, nullptr}, false, false},
    {"InitWhilePlaying", Given::kPlaying, Call::kInit, {false, false, nullptr}, false, false},
    {"SetModuleRecords",
     Given::kFresh,
     Call::kSetModule,
     {false, false, kOtherModule},
     false,
     false},
    {"SetModuleStopsPlaying",
     Given::kPlaying,
     Call::kSetModule,
     {false, false, kOtherModule},
     false,
     false},
    {"SetModuleStopsFading",
     Given::kFading,
     Call::kSetModule,
     {false, false, kOtherModule},
     false,
     false},
    {"StartPlays", Given::kRecorded, Call::kStart, {true, false, TuneModule}, true, false},
    {"StartWithoutModule", Given::kFresh, Call::kStart, {false, false, nullptr}, false, false},
    {"StartWhilePlaying", Given::kPlaying, Call::kStart, {true, false, TuneModule}, true, false},
    {"FadeWhilePlaying", Given::kPlaying, Call::kFade, {false, true, TuneModule}, true, true},
    {"FadeWhenNotPlaying", Given::kRecorded, Call::kFade, {false, false, TuneModule}, false, false},
    {"FadeWhileFading", Given::kFading, Call::kFade, {false, true, TuneModule}, true, true},
    {"DoneWhilePlaying", Given::kPlaying, Call::kDone, {false, false, TuneModule}, false, false},
    {"DoneWhileFading", Given::kFading, Call::kDone, {false, false, TuneModule}, false, false},
    {"DoneWhenStopped", Given::kRecorded, Call::kDone, {false, false, TuneModule}, false, false},
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class MusicCallsTest : public MachineTest, public ::testing::WithParamInterface<FlagCase> {
 protected:
  // The device is attached once the machine is set up and detached before the machine is torn
  // down. It is a member of the fixture, so it outlives TearDown and must not stay attached beyond
  // it.
  void SetUp() override {
    MachineTest::SetUp();
    pc::AttachMusicDevice(&device);
  }
  void TearDown() override {
    pc::DetachMusicDevice(&device);
    MachineTest::TearDown();
  }
  // Lets the device take what was posted: rendering a little past the machine's clock.
  void Settle() {
    machine.DelayMs(1);
    device.RenderUntil(machine.Now(), samples);
  }

  pc::FmMusicDevice device;
  std::vector<std::int16_t> samples;
};

TEST_P(MusicCallsTest, FlagsAndPlayerFollowTheTable) {
  const FlagCase& c = GetParam();
  // MusicPlayer is global and keeps its values from one case to the next, so each case starts with
  // an init.
  MusicInit(0);
  // The states build on each other: kRecorded sets the module, kPlaying also starts it, and
  // kFading also fades it.
  if (c.given != Given::kFresh) MusicSetModule(TuneModule);
  if (c.given == Given::kPlaying || c.given == Given::kFading) MusicStart();
  if (c.given == Given::kFading) MusicFade();
  // The device takes the setup commands here, so that the call under test meets a device already
  // in the given state rather than one with everything still queued.
  Settle();

  switch (c.call) {
    case Call::kInit:
      MusicInit(0);
      break;
    case Call::kSetModule:
      MusicSetModule(kOtherModule);
      break;
    case Call::kStart:
      MusicStart();
      break;
    case Call::kFade:
      MusicFade();
      break;
    case Call::kDone:
      MusicDone(0);
      break;
  }
  Settle();
  EXPECT_EQ(MusicPlayer.playing, c.expected.playing);
  EXPECT_EQ(MusicPlayer.fading, c.expected.fading);
  EXPECT_EQ(MusicPlayer.module, c.expected.module);
  // Both modules are static arrays, so the player must never count them as its own.
  EXPECT_FALSE(MusicPlayer.owns_module);
  EXPECT_EQ(device.Playing(), c.device_playing);
  EXPECT_EQ(device.Fading(), c.device_fading);
}

// GoogleTest builds test names from this string, so each case name must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, MusicCallsTest, ::testing::ValuesIn(kFlagCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The wait is measured on the emulated machine's clock, not in real time, so it can be compared
// exactly.
TEST_F(MusicCallsTest, InitWaitsThirtyMilliseconds) {
  const pc::Dots before = machine.Now();
  MusicInit(0);
  EXPECT_EQ(machine.Now() - before, 30 * pc::kDotsPerMs);
}

TEST_F(MusicCallsTest, AnsweringNNeverReachesThePlayer) {
  ScriptedKeys keys{{'n', 0x31}};
  machine.SetKeySource(&keys);
  AskForSound();
  ShutDown();
  // A further second of clock time is rendered, so a start command stamped shortly after the
  // shutdown would still show.
  device.RenderUntil(machine.Now() + pc::kDotClockHz, samples);
  EXPECT_FALSE(device.EverPlayed());
  EXPECT_EQ(samples, std::vector<std::int16_t>(samples.size(), 0));
}

TEST(TuneModule, IsOneHscModuleOfSixPatterns) {
  EXPECT_EQ(sizeof(TuneModule), 8499u);
  EXPECT_EQ(HscModuleBytes(TuneModule), 8499u);
  // Six patterns after the pattern offset fill the module to its last byte, with nothing left
  // over.
  EXPECT_EQ(kHscPatternOffset + 6 * kHscPatternBytes, 8499u);

  // AdPlug's own reading of it: every order entry up to the end is one of the six patterns.
  struct Provider : CFileProvider {
    // The name is ignored and the bytes come from memory. The cast is there because binisstream
    // takes a pointer to non-const data, though it only reads. Each call returns a new stream,
    // which close deletes.
    binistream* open(std::string) const override {
      return new binisstream(const_cast<std::uint8_t*>(TuneModule), sizeof(TuneModule));
    }
    void close(binistream* f) const override { delete f; }
  } provider;
  CSilentopl opl;
  ChscPlayer player(&opl);
  ASSERT_TRUE(player.load("tune.hsc", provider));
  EXPECT_EQ(player.getpatterns(), 6u);
  EXPECT_GE(player.getorders(), 20u);  // repeats: long enough for the whole run
  std::vector<bool> used(6, false);
  for (std::size_t i = 0; i < player.getorders(); ++i) {
    const std::uint8_t entry = TuneModule[kHscOrderOffset + i];
    // This has to stop the test on failure, since the entry is the index into `used` on the next
    // line.
    ASSERT_LT(entry, 6) << "position " << i;
    used[entry] = true;
  }
  EXPECT_EQ(used, std::vector<bool>(6, true));
}

}  // namespace

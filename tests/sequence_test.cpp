// The whole program, scene by scene as the shell runs it: after each scene, the state the
// next one relies on.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "math3d/projection.h"
#include "math3d/sin_cos_tables.h"
#include "music/music_player.h"
#include "scenes/plasma_palette.h"
#include "shell/load_time_state.h"
#include "shell/program_entry.h"
#include "shell/scene_sequence.h"
#include "support/archive_fixture.h"
#include "support/scripted_keys.h"
#include "support/video_checks.h"
#include "vga/font.h"

namespace {

// The parameter is the character typed at the sound question, so the whole chain runs once silent
// and once with music.
class WholeSequence : public ArchiveTest, public ::testing::WithParamInterface<char> {
 protected:
  std::uint16_t Start() const { return machine.CrtcRegs().StartAddress(); }
  int LineBytes() const { return 2 * machine.CrtcRegs().Offset(); }
  bool DacBlack() const {
    for (const auto& e : machine.DacState().Entries()) {
      if (e[0] || e[1] || e[2]) return false;
    }
    return true;
  }
  // Video memory offsets 0..65534 of every plane are zero.
  void ExpectWindowClear() const {
    // A failed ASSERT leaves only this helper: one bad byte is reported instead of thousands, and
    // the remaining scenes still run.
    for (int p = 0; p < 4; ++p) {
      for (int a = 0; a < 65535; ++a) {
        ASSERT_EQ(machine.Memory().Plane(p, static_cast<std::uint16_t>(a)), 0) << p << ":" << a;
      }
    }
  }
};

TEST_P(WholeSequence, EveryHandOverAndTheEnd) {
  // The second byte is the same for both answers, so the first alone must decide.
  ScriptedKeys keys{{static_cast<std::uint8_t>(GetParam()), 0x15}};
  machine.SetKeySource(&keys);
  // Both runs can share a process, so program-wide state is restored before the tables, camera and
  // display are set up and the first scene uses them.
  RestoreLoadTimeState();
  InitDisplayLibrary();
  BuildSinCosTables();
  InitCamera();
  StartUp();
  EXPECT_EQ(SoundEnabled, GetParam() == 'y');

  // Keyed by scene name. A scene added to SceneSequence needs an entry here, because the lookup
  // with at() throws for an unknown name.
  const std::map<std::string, std::function<void()>> after = {
      {"LogoScene",
       [&] {
         ExpectPagesClear(machine);
         EXPECT_EQ(Start(), 0);
         EXPECT_EQ(ScreenCenterY, 80);
       }},
      {"TitleScene",
       [&] {
         // Page 0 is displayed while page 1 is the one to draw on.
         EXPECT_EQ(ActivePage, 1);
         EXPECT_EQ(Start(), 0);
         EXPECT_EQ(machine.Seq().MapMask(), 0x0F);
         EXPECT_EQ(machine.Gc().WriteMode(), 0);
         EXPECT_EQ(machine.Gc().ReadMapSelect(), 3);
         // GreetingsScene draws its message with the glyphs loaded here, so they must outlive the
         // title.
         EXPECT_NE(FontGlyphs['A'].width, 0);
       }},
      {"VoxelScene",
       [&] {
         EXPECT_EQ(ActivePage, 1);
         // Page 1 starts at 80 * 200 = 16000. The landscape must stay on display there, because
         // the starfield begins by sliding it away.
         EXPECT_EQ(Start(), 16000);
       }},
      {"StarfieldScene",
       [&] {
         EXPECT_EQ(ActivePage, 1);
         ExpectWindowClear();
         EXPECT_EQ(Dac(), StartupPalette);
       }},
      {"GreetingsScene",
       [&] {
         EXPECT_EQ(ActivePage, 0);
         EXPECT_EQ(Start(), 0);
         ExpectWindowClear();
       }},
      {"RingsScene",
       [&] {
         EXPECT_EQ(LineBytes(), 80);
         EXPECT_EQ(Start(), 0);
         ExpectWindowClear();
         EXPECT_EQ(Dac(), StartupPalette);
       }},
      {"PlasmaScene",
       [&] {
         EXPECT_EQ(ActivePage, 0);
         ExpectWindowClear();
         // The plasma colours stay loaded, so the next scene cannot count on the start-up palette.
         EXPECT_EQ(Dac(), PlasmaPalette);
       }},
      {"TextureMapScene",
       [&] {
         EXPECT_EQ(ActivePage, 1);
         EXPECT_EQ(Start(), 0);
         ExpectWindowClear();
       }},
      {"CubeScene",
       [&] {
         // With 80-byte rows, a 200-row page from here ends exactly at 65536, the end of a plane.
         EXPECT_EQ(Start(), 49536);
         ExpectWindowClear();
       }},
      {"ShadedObjectScene",
       [&] {
         EXPECT_EQ(ActivePage, 0);
         EXPECT_EQ(Start(), 0);
         EXPECT_EQ(Camera.z, 480);
         ExpectWindowClear();
       }},
      {"TexturedCubeScene",
       [&] {
         EXPECT_EQ(ActivePage, 1);
         EXPECT_EQ(Start(), 0);
         // The credits therefore start from a black screen, whatever video memory holds.
         EXPECT_TRUE(DacBlack());
         ExpectWindowClear();
       }},
      {"CreditsScene", [&] { EXPECT_TRUE(DacBlack()); }},
  };
  // Nothing is reset between scenes, so each one inherits exactly what its predecessor left and
  // the order of the sequence matters.
  for (const SceneEntry& scene : SceneSequence) {
    SCOPED_TRACE(scene.name);
    scene.run();
    after.at(scene.name)();
  }
  const pc::Dots before_shutdown = machine.Now();
  ShutDown();
  EXPECT_EQ(machine.Mode(), pc::VideoMode::kText3);
  // The clock is virtual, so the wait can be compared exactly: 8 seconds with music, no time at
  // all without.
  EXPECT_EQ(machine.Now() - before_shutdown, GetParam() == 'y' ? 8000 * pc::kDotsPerMs : 0);
  EXPECT_FALSE(MusicPlayer.playing);
  EXPECT_FALSE(MusicPlayer.fading);
  RecordProperty("frames", sink.frames);
  std::printf("frames in the whole run: %d\n", sink.frames);
}

INSTANTIATE_TEST_SUITE_P(SoundAnswer, WholeSequence, ::testing::Values('n', 'y'),
                         [](const ::testing::TestParamInfo<char>& answer) {
                           // The suffix makes the test names end in /n and /y instead of an index.
                           return std::string(1, answer.param);
                         });

}  // namespace

/*
 * Runs the start-up sound question and the shutdown on an emulated machine with scripted keys and
 * a virtual clock. A key source is installed first, then StartUp or AskForSound reads strokes
 * until one is an answer. The tests then read the program-wide sound flag and player state, the
 * video mode, and the clock, which shows how long a step waited.
 */
#include "shell/program_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "music/music_player.h"
#include "pc/default_palette.h"
#include "support/machine_fixture.h"
#include "support/scripted_keys.h"

namespace {

class StartUpTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // These variables belong to the program, not the fixture, so a tune started by one test would
    // still be set in the next.
    MusicPlayer = MusicPlayerState{};
    SoundEnabled = false;
  }
  std::string TopLine() const {
    std::string line;
    // The question is 19 characters long, so columns 0 to 18 hold it whole.
    for (int c = 0; c < 19; ++c) line += static_cast<char>(machine.Text().At(c, 0).character);
    return line;
  }
};

TEST_F(StartUpTest, OtherKeysAreIgnoredAndNNeverTouchesThePlayer) {
  // Digits, Esc, an arrow and Alt+2, whose second byte is 'y' (79h): none is an answer.
  ScriptedKeys keys{{'5', 0x06}, {27, 0x01}, {0, 0x48}, {0, 0x79}, {'n', 0x31}};
  machine.SetKeySource(&keys);
  StartUp();
  EXPECT_FALSE(SoundEnabled);
  EXPECT_EQ(MusicPlayer.module, nullptr);
  EXPECT_FALSE(MusicPlayer.playing);
  EXPECT_EQ(machine.Mode(), pc::VideoMode::kGraphics13);
  for (int i = 0; i < 256; ++i) {
    const pc::DacEntry& d = pc::DefaultVgaPalette()[i];
    EXPECT_EQ(StartupPalette[i], (PaletteEntry{d[0], d[1], d[2]})) << i;
  }
  const pc::Dots before = machine.Now();
  ShutDown();
  EXPECT_EQ(machine.Now(), before);  // no 8-second wait without sound
  EXPECT_EQ(machine.Mode(), pc::VideoMode::kText3);
}

TEST_F(StartUpTest, QuestionWaitsOnScreenUntilAnswered) {
  ScriptedKeys keys{{'x', 0x2D}};
  machine.SetKeySource(&keys);
  EXPECT_THROW(AskForSound(), pc::MachineHalt);  // still waiting when the keys run out
  EXPECT_EQ(TopLine(), "Soundblaster? [y/n]");
  EXPECT_EQ(machine.Text().CursorColumn(), 19);  // no line break, no echo
}

TEST_F(StartUpTest, LowerCaseYStartsTheMusicASecondBeforeTheModeSwitch) {
  ScriptedKeys keys{{'y', 0x15}};
  machine.SetKeySource(&keys);
  AskForSound();
  EXPECT_TRUE(SoundEnabled);
  EXPECT_EQ(MusicPlayer.module, TuneModule);
  EXPECT_TRUE(MusicPlayer.playing);
  EXPECT_GE(machine.Now(), 1030 * pc::kDotsPerMs);
  const pc::Dots before = machine.Now();
  ShutDown();
  // With sound on, ShutDown spends at least 8 virtual seconds and leaves the player stopped.
  EXPECT_GE(machine.Now() - before, 8000 * pc::kDotsPerMs);
  EXPECT_FALSE(MusicPlayer.playing);
  EXPECT_FALSE(MusicPlayer.fading);
}

}  // namespace

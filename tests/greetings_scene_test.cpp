/*
 * Checks the greetings scene from its parts up to whole runs: the sine tables, the projection of
 * particles, the shapes they are born on, and the state the scene leaves behind. The tables,
 * particles, font glyphs, random seed and active page are globals, so each test sets those it
 * relies on. The last test plays the scene on fresh machines and compares hashes of all their
 * frames.
 */
#include "scenes/greetings_scene.h"

#include <utility>

#include "support/machine_fixture.h"
#include "support/video_checks.h"
#include "vga/font.h"
#include "vga/random.h"

namespace {

// Folds every frame's pixels into one number.
class HashingSink : public pc::FrameSink {
 public:
  void SubmitFrame(const pc::Frame& frame) override {
    // Xor, then multiply, wrapping at 64 bits: the order of the pixels counts as well as their
    // values, so two runs agree only if they show the same frames in the same order.
    for (const std::uint32_t p : frame.pixels) hash = (hash ^ p) * 1099511628211u;
    ++frames;
  }
  std::uint64_t hash = 14695981039346656037u;
  int frames = 0;
};

// A block glyph for every letter, so the message shows.
void BlockFont() {
  for (int c = 'A'; c <= 'Z'; ++c) {
    PlanarImage& g = FontGlyphs[static_cast<std::size_t>(c)];
    g.width = g.height = 10;
    g.data.assign(100, 15);
  }
}

}  // namespace

class GreetingsTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    BlockFont();
  }
  void TearDown() override {
    // The glyphs are shared with other tests, which may expect an empty font.
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    MachineTest::TearDown();
  }
};

TEST_F(GreetingsTest, SineTables) {
  FillSineTable(BounceTable.data(), 128, 48, 75);
  FillSineTable(EllipseSin.data(), 361, 30, 0);
  FillCosineTable(EllipseCos.data(), 361, 20, 0);
  EXPECT_EQ(BounceTable[0], 75);
  // Entry 32 is a quarter of the 128-entry turn: 75 + 48 = 123. Entry 96, three quarters round,
  // gives 75 - 48 = 27.
  EXPECT_EQ(BounceTable[32], 123);
  EXPECT_EQ(BounceTable[64], 75);
  EXPECT_EQ(BounceTable[96], 27);
  EXPECT_EQ(EllipseSin[0], 0);
  EXPECT_EQ(EllipseSin[90], 30);
  EXPECT_EQ(EllipseCos[0], 20);
  EXPECT_EQ(EllipseCos[180], -20);
  EXPECT_EQ(GreetingText.size(), 112u);
  EXPECT_EQ(GreetingText.find_last_not_of(' '), 85u);
}

TEST_F(GreetingsTest, Projection) {
  struct Case {
    GreetParticle particle;
    ScreenPoint at;
    bool drawn;
  };
  // x = 32 and y = 16 land on the screen centre (160, 100), and distances from it grow with the
  // third value: x = 30 is 3 pixels left of centre at 1 but 26 at 59.
  const Case cases[] = {
      {{30, 20, 1, 0}, {157, 104}, true},   {{30, 20, 59, 0}, {134, 151}, true},
      {{60, 20, 59, 0}, {518, 151}, false}, {{32, 16, 30, 0}, {160, 100}, true},
      {{32, 30, 59, 0}, {160, 279}, false}, {{0, 16, 59, 0}, {-249, 100}, false},
  };
  ActivePage = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectedParticle(c.particle), c.at) << c.at.x << "," << c.at.y;
    ProjectParticle(c.particle, 23);
    if (c.drawn) {
      EXPECT_EQ(PagePixel(1, c.at.x, c.at.y), 23);
    }
  }
  // Only the three points on the screen were written.
  int written = 0;
  // Counting the whole page catches points that should have been dropped but wrapped: x = 518 on
  // row 151 would show up at column 198 of row 152.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) written += PagePixel(1, x, y) != 0;
  }
  EXPECT_EQ(written, 3);
}

TEST_F(GreetingsTest, BirthShapesFollowTheFrameNumber) {
  FillSineTable(EllipseSin.data(), 361, 30, 0);
  FillCosineTable(EllipseCos.data(), 361, 20, 0);
  // A fixed seed gives the same 200 rounds on every run.
  RandomSeed = 12345;
  for (int i = 0; i < 200; ++i) {
    GreetParticle p{};
    EmitParticle(p, 279);  // ellipse
    const double ex = (p.x - 30) / 30.0, ey = (p.y - 20) / 20.0;
    // The tables hold whole numbers, and being one off on a radius of 20 already shifts the sum by
    // about 0.1.
    EXPECT_NEAR(ex * ex + ey * ey, 1.0, 0.12);
    EmitParticle(p, 545);  // triangle
    // The base lies on y = 50; the sides rise from its ends and meet at (30, 0), where 80 - 50 =
    // 50 - 20 = 30.
    EXPECT_TRUE((p.y == 50 && p.x >= -20 && p.x <= 79) || (p.x == 80 - (50 - p.y)) ||
                (p.x == (50 - p.y) - 20))
        << p.x << "," << p.y;
    EmitParticle(p, 550);  // square
    EXPECT_TRUE(((p.y == -10 || p.y == 40) && p.x >= 5 && p.x <= 54) ||
                ((p.x == 5 || p.x == 55) && p.y >= -10 && p.y <= 40))
        << p.x << "," << p.y;
    EmitParticle(p, 800);  // line
    EXPECT_TRUE(p.y == 30 && p.x >= -10 && p.x <= 70);
  }
}

TEST_F(GreetingsTest, SceneEndsWithAllMemoryClearAndPageZero) {
  ActivePage = 1;  // as the starfield leaves it
  // The start address is 0 after SetUp, so showing page 1 first makes the check for 0 at the end
  // tell something.
  ShowPage(1);
  const int before = sink.frames;
  GreetingsScene();
  EXPECT_NEAR(sink.frames - before, 1180 + 200, 2);
  EXPECT_EQ(ActivePage, 0);
  EXPECT_EQ(machine.CrtcRegs().StartAddress(), 0);
  EXPECT_EQ(machine.Seq().regs[2], 0x0F);
  EXPECT_TRUE(GreetParticles.empty());
  // Reaches past the four pages, which end at 64000.
  ExpectPlanesClear(machine, 65535);
}

TEST(GreetingsRun, TheClockSeedMakesEveryRunWithTheSameTimeIdentical) {
  auto run = [](std::uint32_t time_of_day) {
    pc::Machine machine;
    HashingSink sink;
    pc::AttachMachine(&machine);
    machine.SetFrameSink(&sink);
    machine.SetTimeOfDayBase(time_of_day);
    InitDisplayLibrary();
    InitUnchainedMode();
    BlockFont();
    // Set for each run, because the scene leaves the page at 0 and the second run would otherwise
    // start differently from the first.
    ActivePage = 1;
    GreetingsScene();
    // The machine is local to the run, so it is detached before it goes out of scope.
    pc::AttachMachine(nullptr);
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    return sink.hash;
  };
  const std::uint64_t first = run(4500000);
  EXPECT_EQ(run(4500000), first);
  EXPECT_NE(run(4500001), first);
}

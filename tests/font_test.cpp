#include "vga/font.h"

#include <string>

#include "support/machine_fixture.h"

namespace {

// Where each glyph sits on the font picture.
struct Cell {
  int code, x, y;
};

std::vector<Cell> FontCells() {
  std::vector<Cell> cells;
  for (int c = 'A'; c <= 'Z'; ++c) cells.push_back({c, 10 * (c - 'A'), 0});
  for (int c = '1'; c <= '9'; ++c) cells.push_back({c, 10 * (c - '1'), 11});
  const int row[] = {'0', '!', '.', ',', ':', 28, 29, '<', '>', '#', '(', '"', 't', 'k'};
  for (int i = 0; i < 14; ++i) cells.push_back({row[i], 90 + 10 * i, 11});
  return cells;
}

}  // namespace

// A font picture on page 3 whose every glyph is filled with its own character code, except
// its bottom-right pixel, which is background.
class FontTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    InitUnchainedMode();
    for (const Cell& cell : FontCells()) {
      for (int v = 0; v < 10; ++v) {
        for (int u = 0; u < 10; ++u) {
          const int x = cell.x + u, y = cell.y + v;
          machine.Memory().SetPlane(x % 4, static_cast<std::uint16_t>(48000 + y * 80 + x / 4),
                                    u == 9 && v == 9 ? 0 : static_cast<std::uint8_t>(cell.code));
        }
      }
    }
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    CutFontGlyphs();
  }
  void TearDown() override {
    for (PlanarImage& glyph : FontGlyphs) glyph = PlanarImage{};
    MachineTest::TearDown();
  }
  // The code of the glyph drawn with its top-left corner at (x, y) of page 0, or 0.
  int GlyphAt(int x, int y) const { return PagePixel(0, x, y); }
};

TEST_F(FontTest, FortyNineGlyphsOfTenByTen) {
  int filled = 0;
  for (int code = 0; code < 256; ++code) {
    const PlanarImage& glyph = FontGlyphs[code];
    if (glyph.data.empty()) continue;
    ++filled;
    EXPECT_EQ(glyph.width, 10);
    EXPECT_EQ(glyph.height, 10);
    EXPECT_EQ(glyph.data[0], code);  // pixel (0, 0) comes first
  }
  EXPECT_EQ(filled, 49);
  EXPECT_TRUE(FontGlyphs['T'].data != FontGlyphs['t'].data);
  EXPECT_TRUE(FontGlyphs['a'].data.empty());
  EXPECT_EQ(machine.Gc().regs[5], 0x41);  // left by the fast grab
}

TEST_F(FontTest, TextPositions) {
  struct Case {
    std::string text;
    int x;
    std::vector<std::pair<int, int>> glyphs;  // (screen x, code); 0 code: nothing there
  };
  const Case cases[] = {
      {"THE VELMORAN GROUP PRESENTS",
       15,
       {{25, 'T'}, {35, 'H'}, {45, 'E'}, {55, 0}, {65, 'V'}, {285, 'S'}, {295, 0}}},
      {"   A CONTRIBUTION TO THE", 15, {{25, 0}, {45, 0}, {55, 'A'}, {65, 0}, {75, 'C'}}},
      {"Tatk", 0, {{10, 'T'}, {20, 0}, {30, 't'}, {40, 'k'}}},
      {"", 0, {{10, 0}}},
  };
  for (const Case& c : cases) {
    InitUnchainedMode();
    DrawText(0, static_cast<std::int16_t>(c.x), 160, c.text);
    for (const auto& [x, code] : c.glyphs) {
      EXPECT_EQ(GlyphAt(x, 160), code) << c.text << " at " << x;
      EXPECT_EQ(GlyphAt(x + 8, 169), code) << c.text << " at " << x;
      EXPECT_EQ(GlyphAt(x + 9, 169), 0);  // background stays transparent
    }
    EXPECT_EQ(PagePixel(0, c.x + 10, 159), 0);
    EXPECT_EQ(PagePixel(0, c.x + 10, 170), 0);
  }
}

TEST_F(FontTest, GlyphsAcrossTheEdgesAreClipped) {
  DrawText(0, 5, 195, std::string(40, 'B'));  // glyphs at 15, 25, ... 305, 315, 325, ...
  EXPECT_EQ(GlyphAt(315, 195), 'B');
  EXPECT_EQ(GlyphAt(319, 199), 'B');
  EXPECT_EQ(PagePixel(1, 0, 0), 0);  // nothing spills onto the next page or line
  EXPECT_EQ(PagePixel(0, 0, 196), 0);
  DrawText(0, -25, 0, "XYZ");  // X at -15 (gone), Y at -5 (columns 5..9), Z at 5
  EXPECT_EQ(GlyphAt(0, 0), 'Y');
  EXPECT_EQ(GlyphAt(4, 0), 'Y');
  EXPECT_EQ(GlyphAt(5, 0), 'Z');
}

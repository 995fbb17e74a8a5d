/*
 * Tests finished pictures against fixed limits on their pixels and colour tables. CheckSceneNeeds
 * passes one Checker through a check per picture or group; a failed need adds a line and the rest
 * still run, so one call reports them all in the order of the checks. Most pixel tests gather the
 * distinct colours of a rectangle with ColoursIn, and the brightness tests compare Luma values on
 * the 0..63 scale.
 */
#include "picture_checks.h"

#include <set>

#include "font_layout.h"
#include "letter_sheet_layout.h"
#include "pc/default_palette.h"

namespace gfx {

namespace {

int Distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// At does not clip, so the rectangle must lie inside the picture. The set drops repeats and is
// sorted: its size counts distinct colours and its last element is the highest index.
std::set<int> ColoursIn(const Picture& p, int x0, int y0, int w, int h) {
  std::set<int> colours;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) colours.insert(p.At(x, y));
  return colours;
}

class Checker {
 public:
  void Need(bool ok, const Picture& p, const std::string& what) {
    if (!ok) problems_.push_back(p.name + ": " + what);
  }
  // Moves the list out, so it is called once, after the last check.
  Problems Take() { return std::move(problems_); }

 private:
  Problems problems_;
};

void CheckTitleGroup(Checker& c, const ArchivePictures& p) {
  c.Need(p.title.table == p.fragments.table && p.title.table == p.morph.table, p.fragments,
         "title, fragments and morph target must share one colour table");
  struct Rect {
    int x, y, w, h;
  };
  // These are the source rectangles that WithFragments copies from, so a change to one belongs in
  // both. The first covers columns 6..155 and rows 100..194.
  for (const Rect& r : {Rect{6, 100, 150, 95}, Rect{160, 100, 133, 64}}) {
    bool ring_clear = true;
    for (int x = r.x; x < r.x + r.w; ++x)
      ring_clear =
          ring_clear && p.fragments.At(x, r.y) == 0 && p.fragments.At(x, r.y + r.h - 1) == 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      ring_clear =
          ring_clear && p.fragments.At(r.x, y) == 0 && p.fragments.At(r.x + r.w - 1, y) == 0;
    c.Need(ring_clear, p.fragments,
           "a fragment's shape touches its rectangle's edge (colour 0 must surround it)");
    // With a clear ring colour 0 is one of the four, so the shape itself needs at least three.
    c.Need(ColoursIn(p.fragments, r.x, r.y, r.w, r.h).size() >= 4, p.fragments,
           "a fragment rectangle is nearly empty");
  }
}

void CheckCube(Checker& c, const Picture& p) {
  c.Need(Luma(p.table[0]) == 0, p, "entry 0 must be black");
  // Top left corners of the six 64 x 64 squares, four side by side and two below; their order does
  // not affect the result.
  const int squares[6][2] = {{0, 0}, {64, 0}, {192, 0}, {128, 0}, {0, 64}, {64, 64}};
  for (const auto& s : squares)
    c.Need(ColoursIn(p, s[0], s[1], 64, 64).size() >= 4, p, "a face square is nearly flat");
}

void CheckHeight(Checker& c, const Picture& p) {
  bool in_range = p.height >= 195;
  // A pixel is a byte and cannot exceed 255, so testing the lower bound is enough.
  for (int v = 0; in_range && v <= 194; ++v)
    for (int u = 5; u <= 259; ++u) in_range = in_range && p.At(u, v) >= 192;
  c.Need(in_range, p,
         "heights outside 192..255 where the flight samples (columns 5..259, rows 0..194)");
  c.Need(ColoursIn(p, 5, 0, 255, 195).size() >= 16, p,
         "too few height levels for hills and valleys");
  const ColourTable& t = p.table;
  c.Need(Luma(t[0]) <= 8, p, "entry 0 (sky, empty screen) must be dark");
  c.Need(Luma(t[255]) > Luma(t[192]) + 20, p,
         "land ramp must rise from a dark foot (192) to a bright top (255)");
  bool stars_fade = Luma(t[176]) >= 50 && Luma(t[191]) >= 8;
  // Equal neighbours pass. As no entry may be brighter than the one before it, the floor of 8 on
  // entry 191 holds for the whole ramp.
  for (int i = 176; i < 191; ++i) stars_fade = stars_fade && Luma(t[i]) >= Luma(t[i + 1]);
  c.Need(stars_fade, p, "star ramp 176..191 must fade from bright to dim");
  bool first_frame = Luma(t[54]) >= 40 && Luma(t[64]) >= 8;
  // The same scheme over eleven entries: 54 must reach 40, and the floor of 8 on 64 covers those
  // between.
  for (int i = 54; i < 64; ++i) first_frame = first_frame && Luma(t[i]) >= Luma(t[i + 1]);
  c.Need(first_frame, p, "first-frame star colours 54..64 must be visible and fade with depth");
}

void CheckFont(Checker& c, const Picture& p) {
  const pc::DacTable& vga = pc::DefaultVgaPalette();
  for (const FontCell& cell : FontCells()) {
    const std::set<int> colours = ColoursIn(p, cell.x, cell.y, 10, 10);
    c.Need(colours.size() >= 2, p,
           std::string("empty glyph cell for code ") + std::to_string(int(cell.ch)));
    for (int colour : colours) {
      // Entry 0 is the cell's background and may be dark; every other colour must be readable
      // through both tables.
      if (colour == 0) continue;
      const auto& v = vga[static_cast<std::size_t>(colour)];
      c.Need(
          Luma(p.table[static_cast<std::size_t>(colour)]) >= 12 && Luma({v[0], v[1], v[2]}) >= 12,
          p, "glyph colour " + std::to_string(colour) + " is too dark in its own or the VGA table");
    }
  }
  // One distinct colour in the row, and that colour 0 at its left end, together prove the whole
  // row is 0.
  c.Need(ColoursIn(p, 0, 10, 320, 1).size() == 1 && p.At(0, 10) == 0, p, "row 10 must stay empty");
}

void CheckGlass(Checker& c, const Picture& p) {
  // GlassView adds 64 up to three times, so 63 is the highest index that still fits a byte: 63 +
  // 192 = 255.
  c.Need(*ColoursIn(p, 0, 0, 320, p.height).rbegin() < 64, p,
         "background pixels must use entries 0..63");
  bool deeper = true;
  for (std::size_t i = 0; i < 64; ++i)
    for (std::size_t depth = 1; depth < 4; ++depth)
      deeper = deeper && Distance(p.table[i], p.table[i + 64 * depth]) >
                             Distance(p.table[i], p.table[i + 64 * (depth - 1)]);
  c.Need(deeper, p, "entries +64, +128, +192 must be ever deeper tints of 0..63");
}

void CheckMaze(Checker& c, const Picture& textures, const Picture& frame) {
  c.Need(textures.table == frame.table, textures, "textures and frame must share one colour table");
  c.Need(Luma(frame.table[0]) == 0, frame,
         "entry 0 must be black (the rotating cube's background)");
  c.Need(Distance(frame.table[60], frame.table[23]) >= 6, frame,
         "ceiling (60) and floor (23) must differ");
  // Corners are 81 apart but only 80 pixels are read each way, so the column or row between two
  // textures is not checked.
  const int squares[4][2] = {{0, 0}, {81, 0}, {162, 0}, {0, 81}};
  for (const auto& s : squares) {
    const std::set<int> colours = ColoursIn(textures, s[0], s[1], 80, 80);
    c.Need(colours.count(0) == 0, textures, "a wall texture has see-through texels (entry 0)");
    c.Need(colours.size() >= 4, textures, "a wall texture is nearly flat");
  }
}

void CheckLetters(Checker& c, const Picture& sheet, const Picture& credits) {
  c.Need(sheet.table == credits.table, sheet,
         "letter sheet and credits picture must share one colour table");
  for (int i = 0; i < 26; ++i) {
    const LetterCorner corner = BigLetterCorner(i);
    // Columns 0..27 of a block reach the screen; column 28 never does.
    const std::set<int> colours =
        ColoursIn(sheet, corner.x, corner.y, kBigLetterWidth - 1, kBigLetterHeight);
    c.Need(colours.size() >= 2, sheet, std::string("empty letter ") + char('A' + i));
    for (int colour : colours)
      c.Need(colour == 0 || Luma(credits.table[static_cast<std::size_t>(colour)]) >= 10, sheet,
             "letter colour " + std::to_string(colour) + " is too dark in the credits table");
  }
  c.Need(credits.height == 200, credits, "the credits picture must be full screen");
}

}  // namespace

Problems CheckSceneNeeds(const ArchivePictures& p) {
  Checker c;
  CheckTitleGroup(c, p);
  CheckCube(c, p.cube);
  CheckHeight(c, p.height);
  CheckFont(c, p.font);
  CheckGlass(c, p.glass);
  CheckMaze(c, p.maze_textures, p.maze_frame);
  CheckLetters(c, p.letter_sheet, p.credits);
  return c.Take();
}

}  // namespace gfx

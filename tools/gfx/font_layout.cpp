/*
 * Builds the cell list on the first call and returns that same list from then on.
 */
#include "font_layout.h"

namespace gfx {

const std::vector<FontCell>& FontCells() {
  static const std::vector<FontCell> cells = [] {
    std::vector<FontCell> list;
    for (char ch = 'A'; ch <= 'Z'; ++ch) list.push_back({ch, 10 * (ch - 'A'), 0});
    for (char ch = '1'; ch <= '9'; ++ch) list.push_back({ch, 10 * (ch - '1'), 11});
    const char signs[] = {'0', '!', '.', ',', ':', '\x1c', '\x1d',
                          '<', '>', '#', '(', '"', 't',    'k'};
    // Nine digits fill x 0 to 89; the fourteen signs follow, the last at 220.
    int x = 90;
    for (char ch : signs) {
      list.push_back({ch, x, 11});
      x += 10;
    }
    return list;
  }();
  return cells;
}

}  // namespace gfx

#include "scenes/maze_frame.h"

#include "scenes/maze_renderer.h"
#include "scenes/maze_visible_cells.h"
#include "vga/display.h"

void MazeFrame() {
  ActivePage = static_cast<std::int16_t>(1 - ActivePage);
  DrawMazeBackground();
  DrawVisibleCells();
  ShowPage(ActivePage);
  WaitRetrace();
}

#pragma once
// Which cells are drawn, back to front, from where the camera stands.
void DrawVisibleCells();

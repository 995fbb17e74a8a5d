#pragma once
// One frame of the maze walk: draw the view into the hidden page, show it, wait for the retrace.
void MazeFrame();

#pragma once
// A solid cube tumbling for 510 frames under moving bands of colour, then sliding away.
void CubeScene();

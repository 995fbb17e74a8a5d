#pragma once
// The last scene: a still picture, then a line of big letters scrolling through a band of it
// for 2000 frames, then a fade to black.
void CreditsScene();

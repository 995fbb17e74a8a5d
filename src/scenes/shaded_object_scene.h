#pragma once
// The glass pyramid tumbling toward the viewer over a picture, for 650 frames.
void ShadedObjectScene();

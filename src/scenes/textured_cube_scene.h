#pragma once
// A cube with a picture on each face, tumbling for 380 frames between a fade-in and a fade-out.
void TexturedCubeScene();

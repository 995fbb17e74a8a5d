#pragma once
// How a frame reaches the window's pixels: uploaded as it is, then scaled by the chosen mode
// (sharp: nearest-neighbour to whole multiples into a texture of its own, then one linear step
// to the viewport; nearest and integer: nearest-neighbour straight there), with an optional
// scan-line look over it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/viewport.h"
#include "pc/frame.h"

namespace host {

class PictureScaler {
 public:
  PictureScaler(SDL_Renderer* renderer, ScaleMode mode, bool scan_lines);
  ~PictureScaler();
  PictureScaler(const PictureScaler&) = delete;
  PictureScaler& operator=(const PictureScaler&) = delete;

  // Uploads the rows that differ from the frame uploaded last; false when none do.
  bool Upload(const pc::Frame& frame);
  // Draws the last frame uploaded into the renderer's output of the given size.
  void Draw(int output_width, int output_height);

 private:
  void DrawScanLines(const Viewport& v);

  SDL_Renderer* renderer_;
  ScaleMode mode_;
  bool scan_lines_;
  SDL_Texture* frame_texture_ = nullptr;
  int frame_width_ = 0, frame_height_ = 0;
  std::vector<std::uint32_t> uploaded_;  // what the frame texture holds
  SDL_Texture* enlarged_ = nullptr;      // sharp: the whole-multiple step
  int enlarged_width_ = 0, enlarged_height_ = 0;
};

}  // namespace host

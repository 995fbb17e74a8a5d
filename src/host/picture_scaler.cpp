/*
 * Keeps the current frame in a streaming texture and draws it into the viewport that FitPicture
 * chooses. Upload compares each frame with uploaded_, its copy of the texture's contents, and
 * sends only the span of rows that changed. Draw shows nothing until an Upload has created the
 * texture. In sharp mode it goes through a second texture, kept until its size has to change.
 */
#include "host/picture_scaler.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

constexpr int kScanLineRows = 200;  // the picture's rows, each scanned twice
// Used as the alpha of black: 110 of 255 leaves about 57% of the brightness.
constexpr Uint8 kScanLineShade = 110;

}  // namespace

PictureScaler::PictureScaler(SDL_Renderer* renderer, ScaleMode mode, bool scan_lines)
    : renderer_(renderer), mode_(mode), scan_lines_(scan_lines) {}

PictureScaler::~PictureScaler() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (frame_texture_ != nullptr) SDL_DestroyTexture(frame_texture_);
}

bool PictureScaler::Upload(const pc::Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  if (frame_texture_ == nullptr || frame_width_ != frame.width || frame_height_ != frame.height) {
    // A new texture holds none of the old rows. The size test below would not notice every change:
    // 640 x 200 and 320 x 400 have equally many pixels.
    uploaded_.clear();
    if (frame_texture_ != nullptr) SDL_DestroyTexture(frame_texture_);
    frame_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                       SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    if (frame_texture_ != nullptr) SDL_SetTextureScaleMode(frame_texture_, SDL_ScaleModeNearest);
    frame_width_ = frame.width;
    frame_height_ = frame.height;
  }
  if (frame_texture_ == nullptr) return false;
  // Only the rows from the first to the last that changed; a still picture costs nothing.
  const std::size_t width = static_cast<std::size_t>(frame.width);
  int first = 0, last = frame.height - 1;
  if (uploaded_.size() == frame.pixels.size()) {
    auto same = [&](int row) {
      return std::equal(&frame.pixels[row * width], &frame.pixels[row * width] + width,
                        &uploaded_[row * width]);
    };
    while (first <= last && same(first)) ++first;
    // Past this point row `first` differs, which stops the backward search without a bounds check.
    // If rows 10 and 12 changed, rows 10 to 12 are sent.
    if (first > last) return false;
    while (same(last)) --last;
  }
  const SDL_Rect rows{0, first, frame.width, last - first + 1};
  SDL_UpdateTexture(frame_texture_, &rows, &frame.pixels[first * width],
                    frame.width * static_cast<int>(sizeof(std::uint32_t)));
  uploaded_ = frame.pixels;
  return true;
}

void PictureScaler::Draw(int output_width, int output_height) {
  if (frame_texture_ == nullptr) return;
  const Viewport v = FitPicture(output_width, output_height, frame_width_, frame_height_, mode_);
  const SDL_Rect target{v.x, v.y, v.width, v.height};
  SDL_Texture* source = frame_texture_;
  if (mode_ == ScaleMode::kSharp) {
    const Prescale p = SharpPrescale(v, frame_width_, frame_height_);
    const int width = p.x * frame_width_, height = p.y * frame_height_;
    // Both sizes follow from the viewport, so a resized window may need a new texture.
    if (enlarged_ == nullptr || enlarged_width_ != width || enlarged_height_ != height) {
      if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
      enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
      if (enlarged_ != nullptr) SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
      enlarged_width_ = width;
      enlarged_height_ = height;
    }
    // Without render targets (or memory for one) the picture is still shown, nearest.
    if (enlarged_ != nullptr && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
      SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
      // The final copy must go to the window again, not into the texture it reads from.
      SDL_SetRenderTarget(renderer_, nullptr);
      source = enlarged_;
    }
  }
  SDL_RenderCopy(renderer_, source, nullptr, &target);
  if (scan_lines_) DrawScanLines(v);
}

void PictureScaler::DrawScanLines(const Viewport& v) {
  // The lower part of every row darkened, as the gaps between the beam's lines on a monitor.
  std::vector<SDL_Rect> lines;
  lines.reserve(kScanLineRows);
  for (int row = 0; row < kScanLineRows; ++row) {
    // Multiplying before dividing makes each row start where the one above ends, with no gap or
    // overlap. At a height of 720, rows 0 and 1 cover 0 to 3 and 3 to 7, and each gets one dark
    // line.
    const int top = v.y + row * v.height / kScanLineRows;
    const int bottom = v.y + (row + 1) * v.height / kScanLineRows;
    const int dark = (bottom - top) * 2 / 5;
    // Rows of two pixels or fewer get no line, as 2 * 2 / 5 is 0.
    if (dark > 0) lines.push_back({v.x, bottom - dark, v.width, dark});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kScanLineShade);
  SDL_RenderFillRects(renderer_, lines.data(), static_cast<int>(lines.size()));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

}  // namespace host

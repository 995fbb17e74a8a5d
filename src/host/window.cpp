#include "host/window.h"

#include "host/viewport.h"

namespace host {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // Nearest-neighbour scaling: the pixels stay sharp at every size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Quorbel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
  if (window == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    // No accelerated renderer (a virtual display): software, still paced by the frames.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  }
  if (renderer == nullptr) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  auto result = std::make_unique<Window>(Handles{window, renderer}, settings.integer_scale);
  result->Redraw();
  return result;
}

Window::Window(Handles handles, bool integer_scale)
    : window_(handles.window), renderer_(handles.renderer), integer_scale_(integer_scale) {}

Window::~Window() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Window::Show(const pc::Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  if (texture_ == nullptr || texture_width_ != frame.width || texture_height_ != frame.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    texture_width_ = frame.width;
    texture_height_ = frame.height;
  }
  if (texture_ != nullptr) {
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(std::uint32_t)));
  }
  Redraw();
}

void Window::Redraw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const Viewport v = FitPicture(width, height, texture_width_, texture_height_, integer_scale_);
    const SDL_Rect target{v.x, v.y, v.width, v.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void Window::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

}  // namespace host

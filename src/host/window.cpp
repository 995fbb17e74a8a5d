/*
 * Opens an SDL window with its renderer and draws the picture into it. Open makes both and hands
 * them to a Window, which owns them from then on. Show and ToggleFullscreen end in Redraw, which
 * draws whatever the scaler holds, so a repaint needs no new frame.
 */
#include "host/window.h"

#include <algorithm>

#include "host/renderer_choice.h"

namespace host {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // No larger than the display can show: a window past it only costs memory (a 16384 x 16384
  // one, gigabytes of back buffer), and the picture is letterboxed in whatever size it gets.
  int width = settings.width, height = settings.height;
  SDL_Rect usable{};
  // When the query fails, the size asked for stands.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  SDL_Window* window = SDL_CreateWindow("Quorbel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (window == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = CreateWindowRenderer(window, error);
  if (renderer == nullptr) {
    // No Window owns the handle yet, so no destructor would release it.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  auto result = std::make_unique<Window>(Handles{window, renderer}, settings);
  result->Redraw();
  return result;
}

Window::Window(Handles handles, const WindowSettings& settings)
    : window_(handles.window),
      renderer_(handles.renderer),
      scaler_(
          std::make_unique<PictureScaler>(handles.renderer, settings.scale, settings.scan_lines)) {}

Window::~Window() {
  scaler_.reset();  // its textures go before their renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void Window::Show(const pc::Frame& frame) {
  if (scaler_->Upload(frame)) Redraw();
}

void Window::Redraw() {
  int width = 0, height = 0;
  // Asked for at each redraw, and in pixels: on a high-DPI display these can outnumber the
  // window's own units.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  scaler_->Draw(width, height);
  SDL_RenderPresent(renderer_);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::ToggleFullscreen() {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
  // recognises the desktop mode set below.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

}  // namespace host

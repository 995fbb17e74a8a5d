#pragma once
// The SDL window and what it shows: the newest frame, letterboxed to 4:3, presented with vsync.
#include <SDL.h>

#include <memory>
#include <string>

#include "host/picture_scaler.h"
#include "host/viewport.h"
#include "pc/frame.h"

namespace host {

struct WindowSettings {
  int width = 960;
  int height = 720;
  bool fullscreen = false;
  ScaleMode scale = ScaleMode::kSharp;
  bool scan_lines = false;
};

class Window {
 public:
  // SDL video must be initialised. Nothing (and `error` set) when no window can be opened.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

  struct Handles {  // only Open makes these
    SDL_Window* window;
    SDL_Renderer* renderer;
  };
  Window(Handles handles, const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Uploads the frame and presents it, unless it is the picture already shown.
  void Show(const pc::Frame& frame);
  // Presents the last frame again (after a resize or an expose).
  void Redraw();
  void ToggleFullscreen();
  void SetTitle(const std::string& title);

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unique_ptr<PictureScaler> scaler_;
};

}  // namespace host

#pragma once
// The SDL window and what it shows: the newest frame, letterboxed to 4:3, presented with vsync.
#include <SDL.h>

#include <memory>
#include <string>

#include "pc/frame.h"

namespace host {

struct WindowSettings {
  int width = 960;
  int height = 720;
  bool fullscreen = false;
  bool integer_scale = false;
};

class Window {
 public:
  // SDL video must be initialised. Nothing (and `error` set) when no window can be opened.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

  struct Handles {  // only Open makes these
    SDL_Window* window;
    SDL_Renderer* renderer;
  };
  Window(Handles handles, bool integer_scale);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Uploads the frame and presents it.
  void Show(const pc::Frame& frame);
  // Presents the last frame again (after a resize or an expose).
  void Redraw();
  void ToggleFullscreen();

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0;
  int texture_height_ = 0;
  bool integer_scale_;
};

}  // namespace host

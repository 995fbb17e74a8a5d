#include "host/renderer_choice.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace host {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString

// The renderer string of the OpenGL context an SDL renderer made current, or empty when the
// renderer is not OpenGL.
std::string OpenGlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strncmp(info.name, "opengl", 6) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
    return {};
  }
  using GetString = const unsigned char*(SDLCALL*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

// No render node of the kernel's DRM and no NVIDIA device: OpenGL could only run on the CPU,
// and there is no need to start it just to find that out.
bool NoGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  }
  return !std::filesystem::exists("/dev/nvidia0", ec);
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  // The window's pixels then go to the display directly, not through an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool IsSoftwareOpenGl(std::string_view gl_renderer) {
  // Mesa's classic swrast calls itself "Software Rasterizer".
  for (const std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (gl_renderer.find(cpu) != std::string_view::npos) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& error) {
  // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it is.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  SDL_Renderer* renderer = nullptr;
  if (chosen || !NoGpuDevice()) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !chosen && IsSoftwareOpenGl(OpenGlRendererOf(renderer))) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (renderer == nullptr) renderer = SoftwareRenderer(window);
  // Whatever else SDL has (a renderer without vsync); still paced by the frames.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) error = SDL_GetError();
  return renderer;
}

}  // namespace host

#pragma once
// Which SDL renderer the window draws with. The accelerated one where there is a GPU; SDL's own
// software renderer where the "accelerated" one would be OpenGL drawn on the CPU (Mesa's
// llvmpipe, softpipe or swrast, as on a virtual display), which costs several times the CPU,
// dozens of threads and tens of megabytes more for the same picture.
#include <SDL.h>

#include <string>
#include <string_view>

namespace host {

// Nothing (and `error` set) when no renderer at all can be made for the window.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, std::string& error);

// Whether an OpenGL renderer string (GL_RENDERER) names a renderer that runs on the CPU.
bool IsSoftwareOpenGl(std::string_view gl_renderer);

}  // namespace host

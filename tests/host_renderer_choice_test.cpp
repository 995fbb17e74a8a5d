/*
 * Runs host::IsSoftwareOpenGl over a table of OpenGL renderer names: a GPU driver that merely
 * mentions LLVM, as the AMD entry does, must not count as rendering on the CPU, nor may an empty
 * name.
 */
#include <gtest/gtest.h>

#include "host/renderer_choice.h"

TEST(RendererChoice, OpenGlOnTheCpuIsToldFromAGpu) {
  struct Case {
    const char* gl_renderer;
    bool on_cpu;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
               {"softpipe", true},
               {"Gallium 0.4 on swrast", true},
               {"Software Rasterizer", true},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
               {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
               {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
               {"", false}};
  for (const Case& c : cases)
    EXPECT_EQ(host::IsSoftwareOpenGl(c.gl_renderer), c.on_cpu) << c.gl_renderer;
}

// The window's renderer: OpenGL drawn by the processor is no acceleration.
#include "engine/backend/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a renderer string with the expected answer. The Radeon row holds "LLVM 15.0.6"
// just as the llvmpipe row does, so a search for "LLVM" alone would take that GPU for software. An
// empty string counts as not software.
TEST(RendererChoice, MesasSoftwareRasterisersAreToldFromGpuDrivers) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace

#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace engine {

// The SDL renderer that costs least for a window, and why it was chosen (for the start-up line).
struct RendererChoice {
    SDL_Renderer* renderer = nullptr;  // nullptr when none could be made (SDL_GetError says why)
    std::string reason;
};

enum class RendererKind { Accelerated, Software, Asked };

// The accelerated renderer in step with the display, unless its OpenGL is drawn by the processor
// (Mesa's llvmpipe, softpipe or swrast: no GPU, no driver for it, or an X server such as Xvfb):
// SDL's software renderer costs about half as much then, redrawing only what changed and putting
// it on the screen with no texture upload. SDL_RENDER_DRIVER, when set, decides instead. Asked
// before SDL's video starts (the driver is looked at in a child process).
RendererKind preferredRenderer(std::string& reason);
// That renderer for the window; the software one when an accelerated one cannot be made.
RendererChoice createRenderer(SDL_Window* window, RendererKind kind, std::string reason);

// SDL falls back to its offscreen driver when it finds no display; a window there shows nothing.
bool hasDisplayDriver();

// Names of OpenGL renderers that rasterise on the processor.
bool isSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine

#include "engine/backend/sdl/renderer_choice.h"

#include <SDL_opengl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {

namespace {

// The GL_RENDERER of an SDL renderer that draws with OpenGL (or OpenGL ES); "" for any other.
std::string openGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const GLubyte* (*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// How long the probe may take to answer: a driver can hang.
constexpr int kProbeMilliseconds = 5000;

// The GL_RENDERER that an accelerated renderer of a hidden window draws with; "" for none.
std::string openGlOfAHiddenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !hasDisplayDriver()) return "";
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    return renderer ? openGlRenderer(renderer) : "";
}

// openGlOfAHiddenWindow, asked in a child process, so that the driver it loads stays out of the
// game's memory: a software rasteriser's takes some 60 MB and is never unloaded. "" when there is
// no answer. Called before SDL's video starts in this process.
std::string probeOpenGl() {
    int ends[2];
    if (pipe(ends) != 0) return "";
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string name = openGlOfAHiddenWindow();
        ssize_t written = write(ends[1], name.data(), name.size());
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string name;
    pollfd answer{ends[0], POLLIN, 0};
    char buffer[256];
    ssize_t got = 0;
    while (child > 0 && poll(&answer, 1, kProbeMilliseconds) > 0 &&
           (got = read(ends[0], buffer, sizeof buffer)) > 0)
        name.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    if (child > 0) {
        kill(child, SIGKILL);  // done already, or hanging
        waitpid(child, nullptr, 0);
    }
    return name;
}

}  // namespace

bool hasDisplayDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    std::string name(glRenderer);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

RendererKind preferredRenderer(std::string& reason) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && *asked) {
        reason = "asked for by SDL_RENDER_DRIVER";
        return RendererKind::Asked;
    }
    std::string gl = probeOpenGl();
    if (isSoftwareRasteriser(gl)) {
        reason = "OpenGL is " + gl + ", a software rasteriser";
        return RendererKind::Software;
    }
    reason = gl.empty() ? "accelerated" : "OpenGL is " + gl;
    return RendererKind::Accelerated;
}

RendererChoice createRenderer(SDL_Window* window, RendererKind kind, std::string reason) {
    // A software renderer's window surface goes to the display as it is, not through a texture of
    // an OpenGL renderer of SDL's own (its default), which is what costs on a software rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (kind == RendererKind::Asked) return {SDL_CreateRenderer(window, -1, 0), std::move(reason)};
    if (kind == RendererKind::Accelerated) {
        SDL_Renderer* accelerated =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (accelerated) return {accelerated, std::move(reason)};
        reason = "no accelerated renderer";
    }
    return {SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE), std::move(reason)};
}

}  // namespace engine

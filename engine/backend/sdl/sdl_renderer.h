#pragma once

#include <SDL.h>

#include "engine/backend/sdl/sdl_image.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws the engine's quads through an SDL renderer into the design area letterboxed in the
// output (the director's viewport), with bars around it. Design space is y up; the output is y
// down. A quad that is only moved, scaled or mirrored is copied as a rectangle, which SDL's
// software renderer does many times faster; any other is drawn as two textured triangles.
// Colour modulation is the quad's colour times its brightness; opacity blends.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // What fills the bars and the design area before anything is drawn; black by default.
    void setClearColor(SDL_Color color) { clearColor_ = color; }
    // The picture a software renderer draws into: unscaled, unmodulated copies are then blended
    // into it directly, several times faster than SDL's blitters do it. Null: SDL draws all.
    void setTarget(SDL_Surface* picture) { target_ = picture; }

    void beginFrame() override;
    void drawQuad(const Quad& quad) override;

private:
    // Design point -> output pixel.
    SDL_FPoint toOutput(Vec2 designPoint) const;
    // False when the image cannot give an upright source for it.
    bool copyRectangle(const Quad& quad, SdlImage& image, SDL_Color color);
    void drawTriangles(const Quad& quad, SDL_Texture* texture, SDL_Color color);

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    SDL_Color clearColor_{0, 0, 0, 255};
    SDL_Rect clip_{};
    Rect viewport_;
    float scale_ = 1;
};

}  // namespace engine

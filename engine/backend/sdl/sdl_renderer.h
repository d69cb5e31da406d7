#pragma once

#include <SDL.h>

#include "engine/backend/sdl/sdl_image.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws the engine's quads through an SDL renderer into the design area letterboxed in the
// output (the director's viewport), with bars around it. Design space is y up; the output is y
// down. A quad that is only moved, scaled or mirrored is copied as a rectangle, which SDL's
// software renderer does many times faster; any other is drawn as two textured triangles.
// Colour modulation is the quad's colour times its brightness; opacity blends. SDL's software
// renderer keeps its picture between frames, so a frame that changed in parts is redrawn there
// only.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    // What fills the bars and the design area before anything is drawn; black by default.
    void setClearColor(SDL_Color color) { clearColor_ = color; }
    // The picture a software renderer draws into: unscaled, unmodulated copies are then blended
    // into it directly, several times faster than SDL's blitters do it. Null: SDL draws all.
    void setTarget(SDL_Surface* picture) { target_ = picture; }

    void beginFrame() override;
    void redrawArea(const Rect& area) override;
    void drawQuad(const Quad& quad) override;
    bool keepsPicture() const override { return software_; }
    bool isSoftware() const { return software_; }

    // The output pixels a design area covers, rounded outwards, inside the design area's place.
    SDL_Rect outputRect(const Rect& designArea) const;

private:
    // The director's viewport and scale, as they are for this frame.
    void takeFrameGeometry();
    // Design point -> output pixel.
    SDL_FPoint toOutput(Vec2 designPoint) const;
    // How a copy shows: modulated, blended, mirrored (SDL_RendererFlip bits).
    struct Look {
        SDL_Color color;
        bool blend;
        int flip;
    };
    // Where an upright quad lands in the output.
    SDL_Rect uprightTarget(const Quad& quad) const;
    void drawFill(const Quad& quad, bool upright, SDL_Color colour);
    // False when the image cannot give an upright source for it.
    bool copyRectangle(const Quad& quad, SdlImage& image, SDL_Color color);
    void copy(const SdlImage::Upright& from, const SDL_Rect& target, const Look& look);
    void copyScaledWhole(const SdlImage::Upright& from, const SDL_Rect& target, const Look& look);
    void drawTriangles(const Quad& quad, SDL_Texture* texture, SDL_Color color);

    SDL_Renderer* renderer_;
    bool software_;
    SDL_Surface* target_ = nullptr;
    SDL_Color clearColor_{0, 0, 0, 255};
    SDL_Rect clip_{};
    Rect viewport_;
    float scale_ = 1;
};

}  // namespace engine

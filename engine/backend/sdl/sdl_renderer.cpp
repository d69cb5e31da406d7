#include "engine/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/backend/sdl/surface_blend.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

// Whole pixels, so the bars and the clipping agree with what is drawn.
SDL_Rect pixelRect(const Rect& r) {
    int x = static_cast<int>(std::lround(r.minX()));
    int y = static_cast<int>(std::lround(r.minY()));
    return {x, y, static_cast<int>(std::lround(r.maxX())) - x, static_cast<int>(std::lround(r.maxY())) - y};
}

uint8_t channel(uint8_t value, float brightness) {
    return static_cast<uint8_t>(std::clamp(value * brightness, 0.0f, 255.0f));
}

// A colour modulated by another, as SDL modulates a texture.
SDL_Color times(SDL_Color a, SDL_Color b) {
    auto product = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {product(a.r, b.r), product(a.g, b.g), product(a.b, b.b), product(a.a, b.a)};
}

SDL_Color modulation(const Quad& quad) {
    return {channel(quad.color.r, quad.brightness), channel(quad.color.g, quad.brightness),
            channel(quad.color.b, quad.brightness), quad.opacity};
}

// Where a point of the quad (node space, y up, 0 to textureRect.size) is in the texture, in pixels.
Vec2 texturePixel(const Quad& quad, Vec2 local) {
    const Rect& r = quad.textureRect;
    // A rotated picture was turned a quarter clockwise into the texture: its bottom-left corner
    // sits at the rectangle's origin and its up direction runs along the texture's x.
    if (quad.rotated) return {r.minX() + local.y, r.minY() + local.x};
    return {r.minX() + local.x, r.minY() + r.size.height - local.y};
}

// Opaque pictures drawn opaque need no blending: the copy is much cheaper.
void prepare(SDL_Texture* texture, SDL_Color color, bool blend) {
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), software_(drawsInSoftware(renderer)) {}

void SdlRenderer::takeFrameGeometry() {
    const Director& director = Director::instance();
    viewport_ = director.viewport();
    scale_ = director.frameScale();
}

void SdlRenderer::beginFrame() {
    takeFrameGeometry();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    clip_ = pixelRect(viewport_);
    SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::redrawArea(const Rect& area) {
    takeFrameGeometry();
    clip_ = outputRect(area);
    // SDL takes an empty clip rectangle for none at all; drawQuad draws nothing then.
    if (SDL_RectEmpty(&clip_)) return;
    SDL_RenderSetClipRect(renderer_, &clip_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderFillRect(renderer_, &clip_);
}

SDL_Rect SdlRenderer::outputRect(const Rect& designArea) const {
    SDL_FPoint topLeft = toOutput({designArea.minX(), designArea.maxY()});
    SDL_FPoint bottomRight = toOutput({designArea.maxX(), designArea.minY()});
    int left = static_cast<int>(std::floor(topLeft.x)), top = static_cast<int>(std::floor(topLeft.y));
    SDL_Rect covered{left, top, static_cast<int>(std::ceil(bottomRight.x)) - left,
                     static_cast<int>(std::ceil(bottomRight.y)) - top};
    SDL_Rect design = pixelRect(viewport_), inside{};
    return SDL_IntersectRect(&covered, &design, &inside) ? inside : SDL_Rect{};
}

SDL_FPoint SdlRenderer::toOutput(Vec2 p) const {
    return {viewport_.minX() + p.x * scale_, viewport_.minY() + (kDesignSize.height - p.y) * scale_};
}

void SdlRenderer::drawQuad(const Quad& quad) {
    if (!quad.texture || !quad.texture->handle() || quad.opacity == 0 || SDL_RectEmpty(&clip_)) return;
    auto& image = *static_cast<SdlImage*>(quad.texture->handle());
    SDL_Color color = modulation(quad);
    bool upright = quad.transform.b == 0 && quad.transform.c == 0;
    if (const SDL_Color* fill = image.fillColour()) {
        drawFill(quad, upright, times(*fill, color));
        return;
    }
    if (upright && copyRectangle(quad, image, color)) return;
    prepare(image.texture(), {255, 255, 255, 255}, true);
    drawTriangles(quad, image.texture(), color);
}

// In whole pixels, as SDL's software renderer draws anyway.
SDL_Rect SdlRenderer::uprightTarget(const Quad& quad) const {
    Size size = quad.textureRect.size;
    SDL_FPoint a = toOutput(quad.transform.apply(Vec2{0, 0}));
    SDL_FPoint b = toOutput(quad.transform.apply(Vec2{size.width, size.height}));
    return pixelRect(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

// Upright, a fill of the rectangle; turned, two triangles of the colour.
void SdlRenderer::drawFill(const Quad& quad, bool upright, SDL_Color colour) {
    if (colour.a == 0) return;
    SDL_Rect target = uprightTarget(quad);
    if (upright && canDrawOnto(target_)) {
        SDL_RenderFlush(renderer_);  // what SDL has queued goes below
        fillOnto(target_, clip_, target, colour);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, colour.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    if (upright) {
        SDL_RenderFillRect(renderer_, &target);
        return;
    }
    Size size = quad.textureRect.size;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {toOutput(quad.transform.apply(corners[i])), colour, {0, 0}};
    static constexpr int kTriangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kTriangles, 6);
}

bool SdlRenderer::copyRectangle(const Quad& quad, SdlImage& image, SDL_Color color) {
    SDL_Rect target = uprightTarget(quad);
    SdlImage::Upright from = image.upright(quad.textureRect, quad.rotated, target.w, target.h);
    if (!from.texture) return false;
    Look look{
        color, color.a < 255 || image.transparent(),
        (quad.transform.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (quad.transform.d < 0 ? SDL_FLIP_VERTICAL : 0)};
    SDL_Rect inside{};
    bool cut = !SDL_IntersectRect(&target, &clip_, &inside) || !SDL_RectEquals(&inside, &target);
    if (!from.toSize && from.pixels && cut) {
        copyScaledWhole(from, target, look);
    } else {
        copy(from, target, look);
    }
    return true;
}

void SdlRenderer::copy(const SdlImage::Upright& from, const SDL_Rect& target, const Look& look) {
    bool plain = look.color.r == 255 && look.color.g == 255 && look.color.b == 255;
    if (from.toSize && !look.flip && plain && canBlendOnto(target_, from.pixels)) {
        SDL_RenderFlush(renderer_);  // what SDL has queued goes below
        blendOnto(target_, clip_, from.pixels, from.source, {target.x, target.y}, look.color.a, look.blend);
        return;
    }
    if (!from.texture) return;
    prepare(from.texture, look.color, look.blend);
    SDL_RenderCopyEx(renderer_, from.texture, &from.source, &target, 0, nullptr,
                     static_cast<SDL_RendererFlip>(look.flip));
}

// SDL scales a part that the clip rectangle cuts as if the part were smaller, which moves what
// shows by up to a source pixel: a seam where a frame is redrawn in parts. Such a part is scaled
// whole into a scratch picture first.
void SdlRenderer::copyScaledWhole(const SdlImage::Upright& from, const SDL_Rect& target, const Look& look) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> scratch(
        SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, from.pixels->format->format),
        SDL_FreeSurface);
    if (!scratch || !stretchSmoothly(from.pixels, &from.source, scratch.get())) {
        copy(from, target, look);
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, scratch.get());
    copy({texture, scratch.get(), {0, 0, target.w, target.h}, true}, target, look);
    if (texture) SDL_DestroyTexture(texture);
}

void SdlRenderer::drawTriangles(const Quad& quad, SDL_Texture* texture, SDL_Color color) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    if (width <= 0 || height <= 0) return;
    Size size = quad.textureRect.size;
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 uv = texturePixel(quad, corners[i]);
        vertices[i] = {toOutput(quad.transform.apply(corners[i])), color, {uv.x / width, uv.y / height}};
    }
    // One triangle per call: given both, SDL's software renderer takes a quad whose edges run
    // along the axes for a rectangle to copy, and draws it wrong when the texture runs across it
    // (a quarter turn).
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const int* triangle : kTriangles) SDL_RenderGeometry(renderer_, texture, vertices, 4, triangle, 3);
}

}  // namespace engine

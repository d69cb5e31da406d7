/*
 * Drives the director from explicit calls instead of a window: each step advances a virtual clock
 * and ticks it, and touches and keys go straight to its event dispatcher. Drawing ends in a
 * renderer that adds up quads and covered area, clipped to the area being redrawn.
 */
#include "engine/backend/headless/headless_backend.h"

#include <cmath>
#include <memory>

#include "engine/backend/headless/image_header_loader.h"
#include "engine/scene/director.h"

namespace engine {

void CountingRenderer::startFrame() {
    inFrame_ = true;
    quadsThisFrame_ = 0;
}

void CountingRenderer::beginFrame() {
    startFrame();
    area_ = Rect({0, 0}, kDesignSize);
}

void CountingRenderer::redrawArea(const Rect& area) {
    // Only the first area of a frame resets the quad count; later areas add to it.
    if (!inFrame_) startFrame();
    area_ = area;
}

void CountingRenderer::drawQuad(const Quad& quad) {
    ++quadsThisFrame_;
    // Counts only the part inside the area: a 100 x 100 quad half outside it adds 5000.
    pixelsDrawn_ += quad.transform.apply(Rect({0, 0}, quad.textureRect.size)).intersection(area_).area();
}

void CountingRenderer::endFrame() {
    inFrame_ = false;
    lastFrameQuads_ = quadsThisFrame_;
    ++frames_;
}

HeadlessBackend::HeadlessBackend() {
    Director& director = Director::instance();
    director.reset();
    director.textureCache().setLoader(std::make_shared<ImageHeaderLoader>());
    director.setRenderer(&renderer_);
    director.setFrameSize(kDesignSize.width, kDesignSize.height);
}

HeadlessBackend::~HeadlessBackend() {
    Director& director = Director::instance();
    director.reset();
    // The renderer is a member of this object, so the director must drop its pointer before that
    // member is destroyed.
    director.setRenderer(nullptr);
    director.textureCache().setLoader(nullptr);
}

void HeadlessBackend::setDrawing(bool drawing) {
    drawing_ = drawing;
    Director::instance().setRenderer(drawing ? &renderer_ : nullptr);
}

void HeadlessBackend::step(float dt) {
    now_ += dt;
    Director::instance().tick(dt);
}

void HeadlessBackend::advance(double seconds) {
    // Rounds to whole ticks: 0.01 s is 0.6 of a frame and runs one, 0.005 s is 0.3 and runs none.
    long frames = std::lround(seconds * 60);
    for (long i = 0; i < frames; ++i) step(kFrameTime);
}

void HeadlessBackend::touchDown(Vec2 location) {
    Director::instance().eventDispatcher().dispatchTouchBegan(location);
}

void HeadlessBackend::touchMove(Vec2 location) {
    Director::instance().eventDispatcher().dispatchTouchMoved(location);
}

void HeadlessBackend::touchUp(Vec2 location) {
    Director::instance().eventDispatcher().dispatchTouchEnded(location);
}

void HeadlessBackend::tap(Vec2 location) {
    touchDown(location);
    touchUp(location);
}

void HeadlessBackend::keyPress(int keyCode) {
    Director::instance().eventDispatcher().dispatchKeyPressed(keyCode);
}

void HeadlessBackend::keyRelease(int keyCode) {
    Director::instance().eventDispatcher().dispatchKeyReleased(keyCode);
}

}  // namespace engine

/*
 * Turns each tick into a scene change, queued calls, updates and a drawing pass that sends the
 * renderer only what differs. Drawing records the quads of the scene and the overlay, compares
 * them with the last frame drawn, and swaps the two records once the difference is out. A flag
 * skips that comparison when the earlier record no longer tells what the output holds, as after a
 * resize or a new renderer.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <utility>

#include "engine/render/renderer.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() = default;

Director::~Director() {
    reset();
}

void Director::setFrameSize(float width, float height) {
    if (frameSize_ != Size{width, height}) redrawWhole_ = true;
    frameSize_ = {width, height};
    // The smaller ratio fits both sides: a 1440 x 1920 window gives min(2, 1.5) = 1.5, so the
    // design takes 1080 pixels across and leaves bars of 180.
    frameScale_ = std::min(width / kDesignSize.width, height / kDesignSize.height);
}

Rect Director::viewport() const {
    Size shown{kDesignSize.width * frameScale_, kDesignSize.height * frameScale_};
    return Rect({(frameSize_.width - shown.width) / 2, (frameSize_.height - shown.height) / 2}, shown);
}

Vec2 Director::windowToDesign(Vec2 windowPoint) const {
    if (frameScale_ <= 0) return {};
    Rect shown = viewport();
    // Window y runs down and design y up, so height is measured from the viewport's bottom edge.
    return {(windowPoint.x - shown.minX()) / frameScale_, (shown.maxY() - windowPoint.y) / frameScale_};
}

void Director::replaceScene(RefPtr<Scene> scene) {
    // A second call before the tick replaces the waiting scene, which then never enters.
    nextScene_ = std::move(scene);
}

void Director::endRunningScene() {
    // The local reference keeps the scene alive through both hooks.
    RefPtr<Scene> old = std::move(runningScene_);
    if (!old) return;
    old->onExit();
    old->cleanup();
}

void Director::applySceneChange() {
    if (!nextScene_) return;
    endRunningScene();
    // The pictures only the scene that went showed are decoded again when a scene needs them.
    textureCache_.removeUnusedTextures();
    runningScene_ = std::move(nextScene_);
    // Already the running scene here; a replaceScene() made from these hooks waits for the next
    // tick.
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::setOverlay(RefPtr<Node> overlay) {
    if (overlay == overlay_) return;
    RefPtr<Node> old = std::exchange(overlay_, std::move(overlay));
    if (old) {
        old->onExit();
        old->cleanup();
    }
    if (overlay_) {
        overlay_->onEnter();
        overlay_->onEnterTransitionDidFinish();
    }
}

void Director::runNextFrameCalls() {
    // A call may queue more: those wait for the frame after.
    std::vector<std::function<void()>> calls = std::exchange(nextFrameCalls_, {});
    // Looping over the member itself would break when a call's push_back reallocates it.
    for (std::function<void()>& call : calls) call();
}

void Director::tick(float dt) {
    if (!animating_) return;
    ++totalFrames_;
    scheduler_.beginFrame();
    actionManager_.beginFrame();
    applySceneChange();
    runNextFrameCalls();
    // The overlay may take itself away while it updates.
    if (RefPtr<Node> overlay = overlay_) overlay->update(dt);
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    if (renderer_) draw();
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    redrawWhole_ = true;
}

void Director::draw() {
    recording_.beginFrame();
    if (runningScene_) runningScene_->visit(recording_, AffineTransform::identity(), 255);
    if (overlay_) overlay_->visit(recording_, AffineTransform::identity(), 255);
    // Two output pixels: what linear filtering and rounding to whole pixels reach past a quad.
    float margin = frameScale_ > 0 ? 2 / frameScale_ : 2;
    FrameChanges changes = redrawWhole_
                               ? FrameChanges{true, {}}
                               : changesBetween(shown_, recording_, Rect({0, 0}, kDesignSize), margin);
    if (!changes.any()) return;
    // Comes after the any() test, so an unchanged frame is skipped for these renderers too.
    if (!renderer_->keepsPicture()) changes = {true, {}};
    drawQuads(changes, margin);
    redrawWhole_ = false;
    // Must follow drawQuads(), which reads recording_; the older frame it receives is cleared by
    // the next draw.
    shown_.swap(recording_);
    // Added up, since several draws may pass before takeDrawnChanges() collects them.
    drawnChanges_.add(changes);
    ++drawnFrames_;
}

void Director::drawQuads(const FrameChanges& changes, float margin) {
    const std::vector<RecordedQuad>& quads = recording_.quads();
    if (changes.whole) {
        renderer_->beginFrame();
        for (const RecordedQuad& q : quads) renderer_->drawQuad(q.quad);
    }
    for (const Rect& area : changes.areas) {
        renderer_->redrawArea(area);
        // Quads that did not change but whose edge pixels reach into the area.
        Rect reached = area.grown(margin);
        for (const RecordedQuad& q : quads) {
            if (q.bounds.intersects(reached)) renderer_->drawQuad(q.quad);
        }
    }
    renderer_->endFrame();
}

void Director::purgeCachedData() {
    spriteFrameCache_.removeUnusedSpriteFrames();
    textureCache_.removeUnusedTextures();
}

void Director::reset() {
    // The overlay and scene leave first, so their exit hooks still find the services filled; a
    // waiting scene is dropped without entering.
    setOverlay(nullptr);
    nextScene_.reset();
    endRunningScene();
    actionManager_.clear();
    scheduler_.clear();
    eventDispatcher_.removeAllEventListeners();
    spriteFrameCache_.clear();
    textureCache_.clear();
    // Assigned in place, because both caches were built on references to this object.
    fileUtils_ = FileUtils();
    view_.reset();
    nextFrameCalls_.clear();
    recording_.clear();
    shown_.clear();
    drawnChanges_ = {};
    redrawWhole_ = true;
    drawnFrames_ = 0;
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    paused_ = false;
    totalFrames_ = 0;
}

}  // namespace engine

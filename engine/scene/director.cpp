/*
 * Drives a frame and fits the design area into the window. replaceScene only stores the scene; the
 * next tick swaps it in, runs the queued calls, updates the overlay, the scheduler and the
 * actions, and then draws. A pause skips just the scheduler and actions, while a stopped animation
 * skips the whole tick.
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
    frameSize_ = {width, height};
    // The smaller ratio fits the area whole: a 1440 x 1280 window gives min(2, 1) = 1, and
    // viewport() then starts at x = 360.
    frameScale_ = std::min(width / kDesignSize.width, height / kDesignSize.height);
}

Rect Director::viewport() const {
    Size shown{kDesignSize.width * frameScale_, kDesignSize.height * frameScale_};
    return Rect({(frameSize_.width - shown.width) / 2, (frameSize_.height - shown.height) / 2}, shown);
}

// Flips y, since the window counts down and the design space up: in that 1440 x 1280 window, (720,
// 0) becomes (360, 1280).
Vec2 Director::windowToDesign(Vec2 windowPoint) const {
    if (frameScale_ <= 0) return {};
    Rect shown = viewport();
    return {(windowPoint.x - shown.minX()) / frameScale_, (shown.maxY() - windowPoint.y) / frameScale_};
}

void Director::replaceScene(RefPtr<Scene> scene) {
    nextScene_ = std::move(scene);
}

void Director::endRunningScene() {
    // The local reference keeps the scene alive through its own exit and cleanup.
    RefPtr<Scene> old = std::move(runningScene_);
    if (!old) return;
    old->onExit();
    old->cleanup();
}

void Director::applySceneChange() {
    if (!nextScene_) return;
    endRunningScene();
    // Set before the hooks run, so they already find the new scene in runningScene(). A
    // replaceScene made inside them waits for the next tick.
    runningScene_ = std::move(nextScene_);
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
    if (renderer_) {
        renderer_->beginFrame();
        if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity(), 255);
        if (overlay_) overlay_->visit(*renderer_, AffineTransform::identity(), 255);
        renderer_->endFrame();
    }
}

void Director::purgeCachedData() {
    // Frames go first: a texture that an unused frame still held would not count as unused.
    spriteFrameCache_.removeUnusedSpriteFrames();
    textureCache_.removeUnusedTextures();
}

void Director::reset() {
    setOverlay(nullptr);
    nextScene_.reset();
    endRunningScene();
    actionManager_.clear();
    scheduler_.clear();
    eventDispatcher_.removeAllEventListeners();
    spriteFrameCache_.clear();
    textureCache_.clear();
    // Assigned in place, because both caches hold a reference to this member.
    fileUtils_ = FileUtils();
    view_.reset();
    nextFrameCalls_.clear();
    animationInterval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    paused_ = false;
    totalFrames_ = 0;
}

}  // namespace engine

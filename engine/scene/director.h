#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/action/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/files/file_utils.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/frame_changes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/scene/view.h"
#include "engine/scheduler/scheduler.h"

namespace engine {

class Renderer;

// The game sees a 720 x 1280 portrait screen whatever the window is.
constexpr Size kDesignSize{720, 1280};
// The longest frame a frame loop gives tick(): after a stall the game slows down rather than
// jumping through its timers.
constexpr float kLongestFrame = 0.1f;

// Runs the scenes and owns the engine's services. There is one, Director::instance().
//
// One frame is tick(dt): apply a pending scene change, run the scheduler (updates, then timers),
// step the actions, then draw through the renderer. Input is dispatched between frames. Pausing
// stops the scheduler and the actions, never input.
//
// A frame is drawn only where it differs from the last one drawn: the scene's quads are recorded
// and compared with that frame's (FrameChanges). When nothing on the screen changed nothing is
// drawn, and the backend, told so by takeDrawnChanges(), presents nothing either; a renderer that
// keeps its picture redraws only the areas that changed. Ticking, and so every timing of the
// game, goes on as ever.
class Director {
public:
    static Director& instance();
    ~Director();

    // The window's size in pixels; the design area is fitted whole into it ("show all"),
    // centred, with bars on the sides that are left over.
    void setFrameSize(float width, float height);
    Size frameSize() const { return frameSize_; }
    // Window pixels per design unit.
    float frameScale() const { return frameScale_; }
    // Where the design area lies in the window, in pixels, origin at the window's top-left.
    Rect viewport() const;
    // A window point (pixels, origin top-left, y down) in design coordinates.
    Vec2 windowToDesign(Vec2 windowPoint) const;
    // The design size, whatever the window.
    Size winSize() const { return kDesignSize; }

    // Both take effect at the start of the next tick, without transition: the old scene gets
    // onExit and cleanup, the textures that nothing holds any more are dropped, and the new scene
    // gets onEnter then onEnterTransitionDidFinish.
    void runWithScene(RefPtr<Scene> scene) { replaceScene(std::move(scene)); }
    void replaceScene(RefPtr<Scene> scene);
    Scene* runningScene() const { return runningScene_.get(); }
    // A scene given to replaceScene waits for the next tick.
    bool hasPendingSceneChange() const { return nextScene_ != nullptr; }

    // Something of the host's own over whatever scene runs (a store's question, a video): drawn
    // after the scene, updated (update(dt)) in every frame that ticks, paused or not, and, while
    // it is shown, the only thing that hears touches and keys. It enters and leaves at once;
    // nullptr takes it away. Scene changes leave it.
    void setOverlay(RefPtr<Node> overlay);
    Node* overlay() const { return overlay_.get(); }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The view the game configured; nullptr until it makes one.
    View* view() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }
    // The frame interval the backends pace the loop at, in seconds.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }
    // A stopped frame loop ticks nothing: no scheduler, actions, drawing or next-frame calls.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Runs fn at the start of the next frame that ticks, paused or not: how answers from outside
    // (a host, another thread's result) reach the game on its own thread, never inside the call
    // that asked.
    void performOnNextFrame(std::function<void()> fn) { nextFrameCalls_.push_back(std::move(fn)); }
    bool hasNextFrameCalls() const { return !nextFrameCalls_.empty(); }

    void tick(float dt);
    // Draws the scene as it stands between two ticks, without ticking (a tool's picture of the
    // state an input left).
    void drawNow() {
        if (renderer_) draw();
    }
    // Frames ticked so far, paused ones included.
    uint64_t totalFrames() const { return totalFrames_; }

    // Not owned; nullptr draws nothing. A new renderer draws its first frame whole.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    // What the ticks since the last call drew, for the backend to show: nothing when the screen
    // has not changed (no present is needed), else all of it or the areas to present.
    FrameChanges takeDrawnChanges() { return std::exchange(drawnChanges_, {}); }
    // The next frame that ticks is drawn whole, changed or not (the output was resized, uncovered
    // or cleared with another colour).
    void redrawWhole() { redrawWhole_ = true; }
    // Frames drawn, whole or in parts, since the start or the last reset.
    uint64_t drawnFrames() const { return drawnFrames_; }

    // Drops the sprite frames and then the textures that nothing else holds.
    void purgeCachedData();

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    EventDispatcher& eventDispatcher() { return eventDispatcher_; }
    TextureCache& textureCache() { return textureCache_; }
    SpriteFrameCache& spriteFrameCache() { return spriteFrameCache_; }
    FileUtils& fileUtils() { return fileUtils_; }

    // Ends the scene and clears every cache, listener, timer and action, and the asset settings,
    // for tests and tools. The renderer and the texture loader stay.
    void reset();

private:
    Director();
    void runNextFrameCalls();
    void draw();
    void drawQuads(const FrameChanges& changes, float margin);
    void applySceneChange();
    void endRunningScene();

    FileUtils fileUtils_;
    TextureCache textureCache_{fileUtils_};
    SpriteFrameCache spriteFrameCache_{fileUtils_, textureCache_};
    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> overlay_;
    Renderer* renderer_ = nullptr;
    FrameRecord recording_;  // the frame being drawn
    FrameRecord shown_;      // the last frame drawn
    FrameChanges drawnChanges_;
    bool redrawWhole_ = true;
    uint64_t drawnFrames_ = 0;
    std::unique_ptr<View> view_;
    std::vector<std::function<void()>> nextFrameCalls_;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool paused_ = false;
    uint64_t totalFrames_ = 0;

    Size frameSize_ = kDesignSize;
    float frameScale_ = 1;
};

}  // namespace engine

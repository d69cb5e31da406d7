/*
 * Looks up the scene, its screen and its board through the director on each call and keeps
 * nothing, so a pointer from one call may be stale after a scene change. The quiet check builds on
 * these lookups, going from pending scene changes to the kind of screen, then to motion and the
 * board.
 */
#include "harness/view/running_game.h"

#include "engine/scene/director.h"
#include "engine/ui/scroll_view.h"
#include "game/board/layer_board.h"
#include "game/shell/base_layer.h"
#include "game/shell/loading_scene.h"
#include "game/shell/pre_load_scene.h"
#include "harness/board/board_state.h"
#include "harness/view/scene_query.h"

namespace sim {

engine::Scene* runningScene() {
    return engine::Director::instance().runningScene();
}

engine::Node* screenLayer() {
    engine::Scene* running = runningScene();
    if (!running || running->children().empty()) return nullptr;
    for (const engine::RefPtr<engine::Node>& child : running->children()) {
        if (!dynamic_cast<BaseLayer*>(child.get())) return child.get();
    }
    // With only dialogs in the scene the first one counts as the screen, so null means no scene or
    // an empty one.
    return running->children().front().get();
}

std::string screenClass() {
    engine::Node* shown = screenLayer();
    return shown ? className(*shown) : "";
}

LayerBoard* boardOnScreen() {
    engine::Scene* running = runningScene();
    return running ? findNodeOfClass<LayerBoard>(*running) : nullptr;
}

namespace {

bool anyScrollViewMoving(engine::Node& root) {
    bool moving = false;
    // Hidden scroll views count too, since the walk is not limited to shown nodes.
    forEachInDrawingOrder(root, false, [&](engine::Node& node) {
        if (auto* view = dynamic_cast<engine::ScrollView*>(&node)) moving = moving || view->isMoving();
    });
    return moving;
}

}  // namespace

bool isQuiet() {
    engine::Director& director = engine::Director::instance();
    if (director.hasPendingSceneChange() || director.hasNextFrameCalls()) return false;
    engine::Node* shown = screenLayer();
    if (!shown || dynamic_cast<PreLoadScene*>(shown) || dynamic_cast<LoadingScene*>(shown)) return false;
    // A paused engine makes the checks below irrelevant, but a waiting scene change or a loading
    // screen has already answered no.
    if (director.isPaused()) return true;
    if (director.actionManager().numberOfFiniteActions() > 0) return false;
    if (director.scheduler().numberOfPendingOnceTimers() > 0) return false;
    // The scene cannot be null here, because a screen was found in it.
    if (anyScrollViewMoving(*runningScene())) return false;
    LayerBoard* playing = boardOnScreen();
    return !playing || isBoardIdle(*playing) || playing->state() == BoardState::Ended;
}

}  // namespace sim

/*
 * Loads a layout and its timeline from one path and plays them together as an effect. Both public
 * functions go through loadEffect, which runs the timeline on the node, and then start it with
 * gotoFrameAndPlay. An effect played once belongs to its parent until the last-frame callback
 * removes it.
 */
#include "game/board/board_effects.h"

#include "engine/ui/layout_loader.h"

namespace {

// The effect's node with its timeline running on it, or nothing when either does not load.
engine::RefPtr<engine::Timeline> loadEffect(const std::string& csbPath, engine::RefPtr<engine::Node>& node) {
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    node = loader.loadNode(csbPath);
    engine::RefPtr<engine::Timeline> timeline = node ? loader.loadTimeline(csbPath) : nullptr;
    // `node` may be set even when the timeline is missing, so callers test the returned timeline.
    if (!timeline) return nullptr;
    node->runAction(timeline);
    return timeline;
}

}  // namespace

engine::RefPtr<engine::Node> createLoopingEffect(const std::string& csbPath) {
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Timeline> timeline = loadEffect(csbPath, node);
    if (!timeline) return nullptr;
    timeline->gotoFrameAndPlay(0, true);
    return node;
}

engine::Node* playEffectOnce(const std::string& csbPath, engine::Node* parent, engine::Vec2 position,
                             int zOrder, float scale, std::function<void()> onLastFrame) {
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Timeline> timeline = parent ? loadEffect(csbPath, node) : nullptr;
    if (!timeline) return nullptr;
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(position);
    node->setScale(scale);
    parent->addChild(node, zOrder);
    timeline->gotoFrameAndPlay(0, false);
    timeline->setLastFrameCallback([effect = node.get(), done = std::move(onLastFrame)] {
        // This runs first, while the effect is still in place.
        if (done) done();
        effect->removeFromParent();
    });
    // The parent's reference keeps the node alive after the local one goes, until the effect is
    // removed.
    return node.get();
}

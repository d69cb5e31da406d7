/*
 * Sends a layout's node across a screen with two actions side by side: the layout's own timeline,
 * if it loads, and a move that ends in a callback.
 */
#include "game/shell/reward_journey.h"

#include "engine/action/actions.h"
#include "engine/ui/layout_loader.h"

namespace {
constexpr float kJourneySeconds = 1.2f;
}  // namespace

// arrived is called without a check, so it must hold a function: calling an empty std::function
// throws.
void runRewardJourney(engine::Node* screen, int z, const char* layout, engine::Vec2 from, engine::Vec2 to,
                      std::function<void()> arrived) {
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    engine::RefPtr<engine::Node> reward = loader.loadNode(layout);
    if (!reward) reward = engine::Node::create();
    reward->setPosition(from);
    screen->addChild(reward, z);
    if (engine::RefPtr<engine::Timeline> timeline = loader.loadTimeline(layout)) {
        reward->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    reward->runAction(engine::Sequence::create(
        engine::MoveTo::create(kJourneySeconds, to), engine::CallFuncN::create([arrived](engine::Node* node) {
            std::function<void()> done = arrived;  // removing the node lets this callback go
            node->removeFromParent();
            done();
        })));
}

/*
 * Sends a reward layout on a timed journey across a screen while its own timeline plays, then
 * removes it, plays the coins sound and runs the caller's callback. The coins variant only derives
 * two points from the window size and passes them on.
 */
#include "game/map/reward_animation.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "game/shell/sound_manager.h"

namespace {
constexpr float kJourneySeconds = 1.2f;
constexpr const char* kCoinsSound = "ogg/34_game_coins.ogg";
}  // namespace

void runCoinsAnimation(engine::Node* screen, int z) {
    engine::Size size = engine::Director::instance().winSize();
    runRewardAnimation(screen, z, "screens/get_coins.csb", {size.width / 2, size.height / 2 + 150},
                       {size.width / 2, size.height / 2 - 100});
}

void runRewardAnimation(engine::Node* screen, int z, const char* layout, engine::Vec2 from, engine::Vec2 to,
                        std::function<void()> then) {
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    // A null screen and a layout that cannot be loaded take the same early exit: the callback runs
    // at once, without sound or picture.
    engine::RefPtr<engine::Node> node = screen ? loader.loadNode(layout) : nullptr;
    if (!node) {
        if (then) then();
        return;
    }
    node->setPosition(from);
    screen->addChild(node, z);
    // The timeline is optional: without one the node still travels and the reward is still given
    // at the end.
    if (engine::RefPtr<engine::Timeline> timeline = loader.loadTimeline(layout)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    auto arrive = [node = node.get(), then = std::move(then)] {
        std::function<void()> reward = then;  // removing the node lets this action go
        node->removeFromParent();
        SoundManager::getInstance().playEffect(kCoinsSound);
        if (reward) reward();
    };
    node->runAction(engine::Sequence::create(engine::MoveTo::create(kJourneySeconds, to),
                                             engine::CallFunc::create(std::move(arrive))));
}

/*
 * Builds the finite actions that bring a panel in or take it away, asking reducedMotion() once, as
 * the action is built, to choose a move or a fade.
 */
#include "engine/action/slide_actions.h"

#include "engine/action/interval_actions.h"
#include "engine/base/motion.h"
#include "engine/scene/node.h"

namespace engine {

RefPtr<FiniteTimeAction> slideInFrom(Node& node, Vec2 from, float seconds) {
    Vec2 rest = node.position();
    if (!reducedMotion()) {
        node.setPosition(from);
        return MoveTo::create(seconds, rest);
    }
    // Read before it is zeroed, so a panel at opacity 128 fades back to 128.
    uint8_t opacity = node.opacity();
    node.setOpacity(0);
    return FadeTo::create(seconds, opacity);
}

RefPtr<FiniteTimeAction> slideOutBy(Vec2 delta, float seconds) {
    if (reducedMotion()) return FadeTo::create(seconds, 0);
    return MoveBy::create(seconds, delta);
}

RefPtr<FiniteTimeAction> slideOutTo(Vec2 to, float seconds) {
    if (reducedMotion()) return FadeTo::create(seconds, 0);
    return MoveTo::create(seconds, to);
}

}  // namespace engine

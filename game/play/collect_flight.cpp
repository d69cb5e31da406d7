/*
 * Sends pictures of collected pieces along curved paths to one landing point and tells the caller
 * when each arrives. An ordinary piece sets off at once; a freed anima area first plays its effect
 * in place, and its flight starts from the effect's last frame. Both end in arrival(), which
 * removes the flier before calling back. When a picture or effect cannot be loaded the callback
 * runs immediately, so callers must be ready for it before the call returns.
 */
#include "game/play/collect_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/motion.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout_loader.h"
#include "game/play/play_dialog_delegates.h"
#include "game/play/target_picture.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr float kMinSwing = 200;
constexpr float kPieceScale = 0.7f;
constexpr float kPieceSeconds = 0.6f;
constexpr float kAnimaDrop = 200;
constexpr float kAnimaSpeed = 800;
constexpr float kAnimaShortest = 0.5f;
constexpr float kAnimaLongest = 0.6f;
constexpr float kAnimaSwell = 1.35f;
constexpr float kAnimaEndScale = 0.15f;
constexpr const char* kAnimaEffect = "effect/play_effect_glasses.csb";

engine::RefPtr<engine::FiniteTimeAction> arrival(std::function<void()> onArrival) {
    return engine::CallFuncN::create([onArrival = std::move(onArrival)](engine::Node* flier) {
        std::function<void()> landed = onArrival;  // removing the flier lets go of this callback
        flier->removeFromParent();
        if (landed) landed();
    });
}

engine::RefPtr<engine::FiniteTimeAction> arc(float seconds, engine::Vec2 control, engine::Vec2 to) {
    // Both control points are the same, which pulls the curve strongly towards that one spot.
    return engine::BezierTo::create(seconds, {control, control, to});
}

void flyAnimaEffect(engine::Node* effect, engine::Vec2 from, std::function<void()> onArrival) {
    engine::Vec2 to = collectTargetPoint(engine::Director::instance().winSize());
    // The control point lies 200 below the start, so the effect dips before it climbs to the
    // target.
    engine::Vec2 control{to.x + flightSwing(to.x - from.x), from.y - kAnimaDrop};
    float seconds = animaFlightSeconds(from, to);
    float scale = effect->scaleX();
    // The two parts share out the flight's time, so scaling and arc end together: 0.5 s gives 0.3
    // s of swelling and 0.2 s of shrinking. The swell is relative to the scale the effect has now,
    // the end scale is absolute.
    auto swell = engine::Sequence::create(
        engine::ScaleTo::create(0.6f * seconds, engine::decorativeScale(kAnimaSwell) * scale),
        engine::ScaleTo::create(0.4f * seconds, kAnimaEndScale));
    effect->runAction(engine::Sequence::create(
        engine::Spawn::create(swell, engine::EaseSineIn::create(arc(seconds, control, to))),
        arrival(std::move(onArrival))));
}

}  // namespace

engine::Vec2 collectTargetPoint(engine::Size window) {
    // A window of 640 by 1120 gives (340, 1030): 320 + 20 and 1008 + 22.
    return {window.width * 0.5f + 20, static_cast<float>(window.height * 6.3 / 7.0 + 22)};
}

float flightSwing(float dx) {
    // Small offsets are widened and keep their direction: 50 becomes 200, -50 becomes -200, 350
    // stays. 0 counts as positive, so a piece straight below the target still swings.
    if (dx >= 0 && dx < kMinSwing) return kMinSwing;
    if (dx < 0 && dx > -kMinSwing) return -kMinSwing;
    return dx;
}

engine::Vec2 pieceFlightControl(engine::Vec2 from, engine::Vec2 to) {
    // The control point lies beyond the target, so the piece overshoots sideways and comes back:
    // flying from x = 100 to 340 puts it at x = 580, a quarter of the way up.
    return {to.x + flightSwing(to.x - from.x), from.y + (to.y - from.y) * 0.25f};
}

float animaFlightSeconds(engine::Vec2 from, engine::Vec2 to) {
    float distance = std::hypot(to.x - from.x, to.y - from.y);
    // A distance up to 400 takes 0.5 s, 440 takes 0.55 s, and 480 or more takes 0.6 s.
    return std::clamp(distance / kAnimaSpeed, kAnimaShortest, kAnimaLongest);
}

// A piece without a picture lands at once, so the bonus that waits for a landing still comes.
void flyCollectedPiece(engine::Node* scene, engine::Vec2 from, int kind, std::function<void()> onArrival) {
    engine::RefPtr<engine::Sprite> piece = engine::Sprite::createWithFrameName(targetPicture(kind));
    if (!piece) {
        if (onArrival) onArrival();
        return;
    }
    engine::Vec2 to = collectTargetPoint(engine::Director::instance().winSize());
    piece->setPosition(from);
    piece->setScale(kPieceScale);
    scene->addChild(piece, playz::kFlight);
    piece->runAction(engine::Sequence::create(arc(kPieceSeconds, pieceFlightControl(from, to), to),
                                              arrival(std::move(onArrival))));
}

void flyFreedAnima(engine::Node* scene, engine::Vec2 from, engine::Sprite* area,
                   std::function<void()> onArrival) {
    SoundManager::getInstance().playEffect("ogg/22_hider_jump.ogg");
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    engine::RefPtr<engine::Node> effect = loader.loadNode(kAnimaEffect);
    engine::RefPtr<engine::Timeline> timeline = loader.loadTimeline(kAnimaEffect);
    if (!effect || !timeline) {
        engine::log("anima flight: %s is missing; the area lands at once", kAnimaEffect);
        if (area) area->removeFromParent();
        if (onArrival) onArrival();
        return;
    }
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(from);
    scene->addChild(effect, playz::kAnimaEffect);
    effect->runAction(timeline);
    // Keeps the sprite alive until the effect's last frame, even if its parent lets go of it
    // meanwhile.
    engine::RefPtr<engine::Sprite> keptArea(area);
    if (area) {
        // The effect takes over the area's size and angle, and flyAnimaEffect() later swells from
        // this scale.
        effect->setScale(area->scaleX(), area->scaleY());
        effect->setRotation(area->rotation());
        area->setVisible(false);
    }
    // effect is a plain pointer because the callback belongs to the timeline the effect runs; a
    // counted reference would make the node keep itself alive. onArrival is moved out, so the
    // callback is good for one run only.
    timeline->setLastFrameCallback([effect = effect.get(), keptArea, from, onArrival]() mutable {
        if (keptArea) keptArea->removeFromParent();
        flyAnimaEffect(effect, from, std::move(onArrival));
    });
    timeline->gotoFrameAndPlay(0, false);
}

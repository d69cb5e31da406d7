/*
 * Draws a board piece, keeps its picture in step with its type, level and modifier, plays its fall
 * and turns a finger's drag into a direction. The factories look a frame up by type and return
 * nothing when the atlas lacks it, so the atlas must be loaded before pieces are made. The piece
 * decides no rules: touches, new modifiers and a star's landing go to `delegate`, and without one
 * they are dropped. A fall takes two steps: points are queued with addPosToArrayPos, then
 * runMoveAction plays them as one sequence and empties the queue.
 */
#include "game/board/elements_cell.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/actions.h"
#include "engine/base/motion.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "game/board/board_effects.h"

namespace {

// Higher than the modifier effect's z, so a lock is drawn over a special piece's looping effect.
constexpr int kLockZ = 99;
constexpr int kModifierEffectZ = 10;

std::string numberedFrame(const char* format, int n) {
    char name[48];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

bool frameExists(const std::string& name) {
    return !name.empty() && engine::Director::instance().spriteFrameCache().getSpriteFrame(name);
}

// How long one step of a fall lasts: a straight cell is 64 units, a diagonal one about 90.5.
float stepDuration(float distance, bool onlyStep) {
    // Truncation makes the test tolerant: a diagonal of about 90.51 units becomes 90.
    bool diagonal = static_cast<int>(distance) == 90;
    // A lone step has its own timing, and any length other than 64 or a diagonal, such as 128,
    // takes 0.092 s.
    if (onlyStep) return distance == 64 ? 0.12f : diagonal ? 0.13f : 0.092f;
    // Within a longer path a diagonal lasts in proportion to its length, 90.5 * 0.092 / 64 or
    // about 0.13 s, so the piece keeps the speed of its straight steps.
    return diagonal ? distance * 0.092f / 64 : 0.092f;
}

// Every frame pieces show.
const std::vector<std::string>& atlasFrames() {
    // Built on the first call and kept. A new frame shown by a piece must be added here too, or
    // atlasLoaded can answer true without it.
    static const std::vector<std::string> frames = [] {
        std::vector<std::string> names;
        for (int type = ELE_COLOR_1; type <= ELE_GAP2; ++type) {
            std::string frame = ElementsCell::getTexureByEleType(type);
            // Types without a frame of their own, such as holes, locks and the unused 7, give ""
            // and are left out.
            if (!frame.empty()) names.push_back(frame);
        }
        for (int color = 1; color <= 6; ++color) {
            for (const char* format :
                 {"game_special_range%d.png", "game_special_hor%d.png", "game_special_vec%d.png"}) {
                names.push_back(numberedFrame(format, color));
            }
        }
        // Starts at 2 because the first stone frame already came from the type loop; the same
        // holds for the first glass and cloud frames.
        for (int level = 2; level <= 5; ++level)
            names.push_back(numberedFrame("special_stone_%d.png", level));
        for (const char* name : {"special_glass_2.png", "special_glass_3.png", "special_hide_top2.png",
                                 "special_hide_top3.png", "special_cell_lock.png"}) {
            names.push_back(name);
        }
        return names;
    }();
    return frames;
}

}  // namespace

bool ElementsCell::atlasLoaded() {
    for (const std::string& frame : atlasFrames()) {
        if (!frameExists(frame)) return false;
    }
    return true;
}

engine::RefPtr<ccPos> ccPos::create(engine::Vec2 point) {
    engine::RefPtr<ccPos> pos = engine::make<ccPos>();
    pos->x = point.x;
    pos->y = point.y;
    return pos;
}

engine::RefPtr<ElementsCell> ElementsCell::create(int type, float size) {
    if (type == ELE_NONE) return nullptr;
    engine::RefPtr<ElementsCell> piece(new ElementsCell(type));
    return piece->initWithFrameAndSize(getTexureByEleType(type), size) ? piece : nullptr;
}

// Sets by hand what initWithFrameAndSize would have set, since there is no frame to measure. With
// canSwap and canCrush off, the piece fills its cell in the grid without taking part in play.
engine::RefPtr<ElementsCell> ElementsCell::createInvisible(int type, float size) {
    engine::RefPtr<ElementsCell> piece(new ElementsCell(type));
    piece->setContentSize({size, size});
    piece->setAnchorPoint({0.5f, 0.5f});
    piece->pieceScale = 1;
    piece->setVisible(false);
    piece->canSwap = false;
    piece->canCrush = false;
    return piece;
}

bool ElementsCell::initWithFrameAndSize(const std::string& frame, float size) {
    if (!frameExists(frame) || !initWithFrameName(frame)) return false;
    float width = contentSize().width;
    if (width <= 0) return false;
    // The scale comes from the width alone: a frame 80 units wide in a 64 unit cell gets 0.8. It
    // is stored because the lock's placing and the landing bounce need the resting scale, whatever
    // the sprite's scale is at that moment.
    pieceScale = size / width;
    setScale(pieceScale);
    return true;
}

std::string ElementsCell::getTexureByEleType(int type) {
    if (isColorType(type)) return numberedFrame("game_normal_%d.png", type);
    switch (type) {
        case ELE_HYPERCUBE:
            return "special_cell_color.png";
        case ELE_STAR:
            return "special_cell_fall.png";
        case ELE_SPECIAL_NORMAL:
            return "special_cell_normall.png";
        case ELE_GLASS:
            return "special_glass_1.png";
        case ELE_CLOUD:
            return "special_hide_top1.png";
        case ELE_STONE:
            return "special_stone_1.png";
        default:
            return "";
    }
}

// A type without a frame leaves the current picture in place.
void ElementsCell::setTextureByEleType(int type) {
    std::string frame = getTexureByEleType(type);
    if (frameExists(frame)) setSpriteFrame(frame);
}

void ElementsCell::setElementTexture(int type) {
    eleType = type;
    setTextureByEleType(type);
}

// The count is stored whatever its value, but outside 1 to 3 the last picture stays, so a glass at
// 0 layers still shows its old frame until it is taken away.
void ElementsCell::setGlassType(int layers) {
    glassLevel = layers;
    if (layers >= 1 && layers <= 3) setSpriteFrame(numberedFrame("special_glass_%d.png", layers));
}

void ElementsCell::setIsLock(bool locked) {
    isLocked = locked;
    if (!locked) {
        removeChildByTag(kLockTag);
        return;
    }
    // Locking twice must not stack two pictures, as unlocking removes by tag.
    if (getChildByTag(kLockTag)) return;
    engine::RefPtr<engine::Sprite> lock = engine::Sprite::createWithFrameName("special_cell_lock.png");
    if (!lock) return;
    // Children are placed in the piece's unscaled units, so half a cell is divided by the scale:
    // at 0.8 the lock sits at 40, which is drawn at 32.
    float centre = 32 / (pieceScale > 0 ? pieceScale : 1);
    lock->setAnchorPoint({0.5f, 0.5f});
    lock->setPosition(centre, centre);
    addChild(lock, kLockZ, kLockTag);
}

void ElementsCell::setNcellRemoveTypeBaseModifer() {
    std::string frame;
    const char* effect = nullptr;
    float effectScale = 0.9f;
    // Read before the switch, because the colour bomb case overwrites eleType. A piece that is not
    // a fruit gets 0, so it keeps its frame and gains only the effect.
    int color = isColorType(eleType) ? eleType : 0;
    switch (modifier) {
        case MODIFIER_EXPLOSIVE:
            if (color) frame = numberedFrame("game_special_range%d.png", color);
            effect = "effect/play_effect_normal_boomparticle.csb";
            break;
        case MODIFIER_ROW_REMOVE:
            if (color) frame = numberedFrame("game_special_hor%d.png", color);
            effect = "effect/play_effect_normal_horparticle.csb";
            break;
        case MODIFIER_COLUMN_REMOVE:
            if (color) frame = numberedFrame("game_special_vec%d.png", color);
            effect = "effect/play_effect_normal_verparticle.csb";
            break;
        case MODIFIER_HYPERCUBE:
            eleType = ELE_HYPERCUBE;
            frame = "special_cell_color.png";
            effect = "effect/play_effect_color.csb";
            effectScale = 2.2f;
            break;
        default:
            // MODIFIER_NONE changes nothing here, not even an effect already running;
            // removeSpecilCsb takes that away.
            return;
    }
    if (frameExists(frame)) setSpriteFrame(frame);
    // A piece shows one power at a time.
    removeSpecilCsb();
    engine::RefPtr<engine::Node> node = createLoopingEffect(effect);
    if (!node) return;
    node->setPosition(contentSize().width / 2, contentSize().height / 2);
    // Multiplies the scale the effect node already has instead of replacing it.
    node->setScale(node->scaleX() * effectScale, node->scaleY() * effectScale);
    addChild(node, kModifierEffectZ, kModifierEffectTag);
}

void ElementsCell::updateTex() {
    // Set before the delegate is told, so that the board already sees a colour bomb's type during
    // its callback.
    if (modifier == MODIFIER_HYPERCUBE) eleType = ELE_HYPERCUBE;
    if (delegate) {
        switch (modifier) {
            case MODIFIER_EXPLOSIVE:
                delegate->onNcellExplosiveModifier(this);
                break;
            case MODIFIER_ROW_REMOVE:
                delegate->onNcellRowRemoveModifier(this);
                break;
            case MODIFIER_COLUMN_REMOVE:
                delegate->onNcellColumnRemoveModifier(this);
                break;
            case MODIFIER_HYPERCUBE:
                delegate->onNcellHypercubeModifier(this);
                break;
            default:
                break;
        }
    }
    setNcellRemoveTypeBaseModifer();
}

void ElementsCell::removeSpecilCsb() {
    removeChildByTag(kModifierEffectTag);
}

// Only reports the choice; the piece changes nothing about its own look.
void ElementsCell::setSelected() {
    if (delegate) delegate->onNcellSelected(this);
}

void ElementsCell::cancelSelected() {
    if (delegate) delegate->onNcellUnselected(this);
}

void ElementsCell::addPosToArrayPos(engine::Vec2 position) {
    movePath.push_back(ccPos::create(position));
}

void ElementsCell::runMoveAction(float /*duration*/, engine::RefPtr<engine::FiniteTimeAction> extra) {
    if (movePath.empty()) return;
    // Stars collected under a piece still landing make it fall on: the new fall replaces the rest
    // of the old one, whose bounce would otherwise leave it off its cell.
    if (getActionByTag(kFallActionTag)) {
        // The stopped sequence never reaches cbMoveEnd, so its leftover duration is cleared here,
        // and the scale is reset in case the squash was under way. The old fall's `extra` is
        // dropped with it.
        stopActionByTag(kFallActionTag);
        moveDuration = 0;
        setScale(pieceScale);
    }
    engine::FiniteActions steps;
    // The first step is measured from where the piece is now, which may be between two cells when
    // a fall was replaced.
    engine::Vec2 from = position();
    bool onlyStep = movePath.size() == 1;
    for (const engine::RefPtr<ccPos>& pos : movePath) {
        engine::Vec2 to{pos->x, pos->y};
        float duration = stepDuration(from.distance(to), onlyStep);
        // Sums the path only, without the 0.34 s bounce: two straight cells give 0.184 s, a single
        // one 0.12 s.
        moveDuration += duration;
        steps.push_back(engine::MoveTo::create(duration, to));
        from = to;
    }
    movePath.clear();
    // The landing bounce, back to the piece's own scale even when a hint pulse is still running.
    // Its hop stays whole under reduced motion: a piece cleared mid-hop starts its target flight
    // from where it is drawn.
    float sx = pieceScale, sy = pieceScale;
    steps.push_back(engine::ScaleTo::create(0.08f, sx * engine::decorativeScale(1.15f),
                                            sy * engine::decorativeScale(0.85f)));
    steps.push_back(engine::ScaleTo::create(0.08f, sx, sy));
    steps.push_back(engine::MoveBy::create(0.08f, {0, 10}));
    steps.push_back(engine::MoveBy::create(0.1f, {0, -10}));
    // The running action keeps the piece alive until its callback has run.
    steps.push_back(engine::CallFunc::create([this] { cbMoveEnd(); }));
    // Comes after cbMoveEnd, so a star has been reported and moveDuration is back to 0 when it
    // runs.
    if (extra) steps.push_back(std::move(extra));
    runAction(engine::Sequence::create(std::move(steps)))->setTag(kFallActionTag);
}

// Only a star reports its landing, and it does so before moveDuration is cleared.
void ElementsCell::cbMoveEnd() {
    if (eleType == ELE_STAR && delegate) delegate->onCollectStars(this);
    moveDuration = 0;
}

void ElementsCell::onEnter() {
    engine::Sprite::onEnter();
    registerTouchListener();
}

engine::Vec2 ElementsCell::touchPoint(const engine::Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

// Once per stay in the scene: a piece that left without cleanup still has its listener.
void ElementsCell::registerTouchListener() {
    if (touchListener_ && touchListener_->isRegistered()) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    engine::EventListenerTouchOneByOne* listener = touchListener_.get();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        engine::Vec2 p = touchPoint(touch);
        engine::Size size = contentSize();
        // Returning false leaves the touch unclaimed, so other listeners can still get it.
        if (!delegate || p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;
        delegate->onTouchDown(this);
        touchStart = p;
        return true;
    };
    listener->onTouchMoved = [this](const engine::Touch& touch) {
        if (!delegate) return;
        engine::Vec2 p = touchPoint(touch);
        // Measured from the start of the touch, not the last movement, so a finger held past the
        // threshold reports the same direction again with each move. The cast drops fractions:
        // 14.9 becomes 14 and is not yet a drag.
        int dx = static_cast<int>(p.x - touchStart.x);
        int dy = static_cast<int>(p.y - touchStart.y);
        // The longer axis decides: (20, 5) is a drag to the right, while (10, 3) is too short and
        // reports nothing. Equal lengths, including no movement, report DRAG_NONE.
        if (std::abs(dy) > std::abs(dx)) {
            if (dy > kDragThreshold)
                delegate->onTouchDrag(this, DRAG_UP);
            else if (dy < -kDragThreshold)
                delegate->onTouchDrag(this, DRAG_DOWN);
        } else if (std::abs(dx) > std::abs(dy)) {
            if (dx > kDragThreshold)
                delegate->onTouchDrag(this, DRAG_RIGHT);
            else if (dx < -kDragThreshold)
                delegate->onTouchDrag(this, DRAG_LEFT);
        } else {
            delegate->onTouchDrag(this, DRAG_NONE);
        }
    };
    listener->onTouchEnded = [this](const engine::Touch&) {
        if (delegate) delegate->onNcellTouchEnded();
    };
    // A touch taken over by another one ends too.
    listener->onTouchCancelled = listener->onTouchEnded;
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                          this);
}

// Starts with the level 1 picture but stoneLevel 0; setStoneType must follow to give it its hits.
engine::RefPtr<Stone> Stone::create() {
    engine::RefPtr<Stone> stone(new Stone());
    if (!stone->initWithFrameAndSize("special_stone_1.png", 64)) return nullptr;
    stone->canSwap = false;
    return stone;
}

void Stone::setStoneType(int level) {
    stoneLevel = level;
    if (level >= 1 && level <= 5) setSpriteFrame(numberedFrame("special_stone_%d.png", level));
}

engine::RefPtr<Diamond> Diamond::create() {
    engine::RefPtr<Diamond> cloud(new Diamond());
    if (!cloud->initWithFrameAndSize("special_hide_top1.png", 64)) return nullptr;
    cloud->canSwap = false;
    return cloud;
}

// Set hasDiamond before calling this, as it picks the level 1 picture. Level 2 looks the same with
// or without a diamond, so the diamond first shows when the cover drops to level 1.
void Diamond::setDiamondType(int level) {
    cloudLevel = level;
    if (level == 2)
        setSpriteFrame("special_hide_top3.png");
    else if (level == 1)
        setSpriteFrame(hasDiamond ? "special_hide_top2.png" : "special_hide_top1.png");
}

#pragma once

#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/input/event_listener.h"
#include "engine/scene/sprite.h"
#include "game/board/board_types.h"

class ElementsCell;

// How a piece reports to the board. Every operation has an empty default.
class ElementsCellDelegate {
public:
    virtual ~ElementsCellDelegate() = default;

    // A touch began inside the piece and the piece claimed it.
    virtual void onTouchDown(ElementsCell* piece) { (void)piece; }
    // Every movement of that touch; the direction may be DRAG_NONE.
    virtual void onTouchDrag(ElementsCell* piece, int direction) { (void)piece, (void)direction; }
    virtual void onNcellSelected(ElementsCell* piece) { (void)piece; }
    virtual void onNcellUnselected(ElementsCell* piece) { (void)piece; }
    virtual void onNcellExplosiveModifier(ElementsCell* piece) { (void)piece; }
    virtual void onNcellRowRemoveModifier(ElementsCell* piece) { (void)piece; }
    virtual void onNcellColumnRemoveModifier(ElementsCell* piece) { (void)piece; }
    virtual void onNcellHypercubeModifier(ElementsCell* piece) { (void)piece; }
    virtual void onNcellTouchEnded() {}
    // A star piece finished its fall.
    virtual void onCollectStars(ElementsCell* piece) { (void)piece; }
};

// One point of a fall path, in the map's space.
class ccPos : public engine::Ref {
public:
    static engine::RefPtr<ccPos> create(engine::Vec2 point);
    float x = 0;
    float y = 0;
};

// One piece on the board: a sprite from the piece atlas that draws its type and modifier,
// turns a finger's drag into a direction for the board, and plays its fall along a path.
class ElementsCell : public engine::Sprite {
public:
    static constexpr int kSelectionRingTag = 1;
    static constexpr int kLockTag = 4353;
    static constexpr int kModifierEffectTag = 20961;
    static constexpr int kFallActionTag = 20962;
    // A finger must move further than this, in the piece's own units, to drag.
    static constexpr int kDragThreshold = 14;

    // Nothing for ELE_NONE or when the type's frame is not in the atlas.
    static engine::RefPtr<ElementsCell> create(int type, float size);
    // A piece that shows nothing (holes): `size` units square, scale 1.
    static engine::RefPtr<ElementsCell> createInvisible(int type, float size);
    // The atlas frame of a type; "" for a type without one.
    static std::string getTexureByEleType(int type);
    // Whether the sprite-frame cache holds every frame pieces show.
    static bool atlasLoaded();

    // Shows the frame of a type without changing eleType.
    void setTextureByEleType(int type);
    // Sets eleType and shows its frame.
    void setElementTexture(int type);
    // For glass: the number of layers left, 1 to 3 each with its own frame.
    void setGlassType(int layers);
    void setIsLock(bool locked);

    // Shows the modifier's frame and its looping effect.
    void setNcellRemoveTypeBaseModifer();
    // Notifies the board of a new modifier, then shows it.
    void updateTex();
    void removeSpecilCsb();

    void setSelected();
    void cancelSelected();

    void addPosToArrayPos(engine::Vec2 position);
    int getMovePosCount() const { return static_cast<int>(movePath.size()); }
    // Plays the fall along movePath and empties it. The duration argument has no effect;
    // `extra`, when given, runs at the very end.
    void runMoveAction(float duration = 0, engine::RefPtr<engine::FiniteTimeAction> extra = nullptr);

    void onEnter() override;

    std::vector<engine::RefPtr<ccPos>> movePath;
    engine::Vec2 touchStart;
    int row = 0;
    int col = 0;
    bool isMarked = false;
    int removeType = REMOVE_NONE;
    int modifier = MODIFIER_NONE;
    int pendingModifier = MODIFIER_NONE;
    bool isNewSpecial = false;
    bool isExploded = false;
    int eleType = ELE_NONE;
    int glassLevel = 0;
    bool creationPending = false;
    bool isIntersection = false;
    bool markedByBlast = false;
    float pieceScale = 0;
    float moveDuration = 0;
    ElementsCellDelegate* delegate = nullptr;
    bool canSwap = true;
    bool canCrush = true;
    bool isLocked = false;
    // Turned special by a colour bomb; waits to be fired by the bomb's sequence.
    bool isHypercubeTarget = false;
    // The piece has taken up a queued second power; it gets no third one.
    bool tookSecondPower = false;

protected:
    explicit ElementsCell(int type) : eleType(type) {}
    // Shows `frame` and scales the piece to `size` units wide; false when the frame is missing.
    bool initWithFrameAndSize(const std::string& frame, float size);

private:
    void cbMoveEnd();
    void registerTouchListener();
    engine::Vec2 touchPoint(const engine::Touch& touch) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};

// A stone: takes as many hits as its level.
class Stone : public ElementsCell {
public:
    static engine::RefPtr<Stone> create();
    // Levels 1-5 show their frame; other values change no sprite.
    void setStoneType(int level);

    int stoneLevel = 0;
    bool hitThisTurn = false;

protected:
    Stone() : ElementsCell(ELE_STONE) {}
};

// A cloud cover, which may hide a diamond.
class Diamond : public ElementsCell {
public:
    static engine::RefPtr<Diamond> create();
    // Level 2, or level 1 with or without a diamond; other values change no sprite.
    void setDiamondType(int level);

    int cloudLevel = 0;
    bool hasDiamond = false;
    bool hitThisTurn = false;

protected:
    Diamond() : ElementsCell(ELE_CLOUD) {}
};

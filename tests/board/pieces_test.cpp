// The piece sprite: frames, modifier looks, locks, drag detection and the fall animation.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "tests/board/level_fixture.h"

namespace {

// Logs the callbacks of a piece under short names, in order. Drag directions go into a list of
// their own, so the calls list alone does not show that a drag took place.
struct RecordingCellDelegate : ElementsCellDelegate {
    std::vector<std::string> calls;
    std::vector<int> drags;
    int typeAtNotification = 0;

    void onTouchDown(ElementsCell*) override { calls.push_back("down"); }
    void onTouchDrag(ElementsCell*, int direction) override { drags.push_back(direction); }
    void onNcellExplosiveModifier(ElementsCell* p) override { note("explosive", p); }
    void onNcellRowRemoveModifier(ElementsCell* p) override { note("row", p); }
    void onNcellColumnRemoveModifier(ElementsCell* p) override { note("column", p); }
    void onNcellHypercubeModifier(ElementsCell* p) override { note("hypercube", p); }
    void onNcellTouchEnded() override { calls.push_back("ended"); }
    void onCollectStars(ElementsCell*) override { calls.push_back("star"); }

    // Reads the type while the callback runs, so a test can tell whether the piece had already
    // changed type when it reported.
    void note(const char* call, ElementsCell* piece) {
        calls.push_back(call);
        typeAtNotification = piece->eleType;
    }
};

// A board over the fixture atlas, whose frames are all 128 pixels wide.
class Pieces : public testing::Test {
protected:
    // The tiny level is there to bring up a simulator: the tests take sprite frames and the
    // running scene from the Director, and most make their own pieces.
    Pieces() : simulator_(fixture::options(fixture::write(fixture::presetLevel({{1, 2}}, {{"row", "1"}})))) {}

    static bool shows(const ElementsCell& piece, const std::string& frame) {
        return piece.spriteFrame() == engine::Director::instance().spriteFrameCache().getSpriteFrame(frame);
    }

    // A piece in the running scene with its centre at (360, 640).
    engine::RefPtr<ElementsCell> pieceOnScreen(int type) {
        // The 128-pixel picture is scaled to the 64-unit tile, so the piece covers 328 to 392
        // across and 608 to 672 upwards, which the touch tests rely on.
        engine::RefPtr<ElementsCell> piece = ElementsCell::create(type, 64);
        piece->setPosition(360, 640);
        piece->delegate = &delegate_;
        engine::Director::instance().runningScene()->addChild(piece, 10);
        return piece;
    }

    sim::Simulator simulator_;
    RecordingCellDelegate delegate_;
};

}  // namespace

TEST_F(Pieces, FramesAndScaleByType) {
    struct Case {
        int type;
        const char* frame;
    };
    const Case cases[] = {{ELE_COLOR_1, "game_normal_1.png"},
                          {ELE_COLOR_6, "game_normal_6.png"},
                          {ELE_HYPERCUBE, "special_cell_color.png"},
                          {ELE_STAR, "special_cell_fall.png"},
                          {ELE_SPECIAL_NORMAL, "special_cell_normall.png"},
                          {ELE_GLASS, "special_glass_1.png"},
                          {ELE_CLOUD, "special_hide_top1.png"},
                          {ELE_STONE, "special_stone_1.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<ElementsCell> piece = ElementsCell::create(c.type, 64);
        ASSERT_TRUE(piece);
        EXPECT_TRUE(shows(*piece, c.frame));
        EXPECT_EQ(piece->eleType, c.type);
        EXPECT_FLOAT_EQ(piece->pieceScale, 0.5f);
        EXPECT_FLOAT_EQ(piece->scaleX(), 0.5f);
        EXPECT_EQ(piece->removeType, REMOVE_NONE);
        EXPECT_TRUE(piece->canSwap && piece->canCrush);
    }
    for (int type : {0, 7, 11, 15, 16, 17}) {
        EXPECT_EQ(ElementsCell::getTexureByEleType(type), "");
        EXPECT_FALSE(ElementsCell::create(type, 64)) << type;
    }
    // A frame missing from the atlas gives no piece.
    engine::Director::instance().spriteFrameCache().clear();
    // The cleared cache is why this check stands last: the same type was created without trouble
    // at the top of the test.
    EXPECT_FALSE(ElementsCell::create(ELE_COLOR_1, 64));
    EXPECT_FALSE(Stone::create());
}

TEST_F(Pieces, ModifierLooks) {
    struct Case {
        int type, modifier;
        const char* frame;
        int typeAfter;
        const char* notification;
    };
    // Colour frames end in the piece's colour, so ELE_COLOR_3 gives range3. MODIFIER_NONE and the
    // value 7 both leave the normal picture and send no callback.
    const Case cases[] = {
        {ELE_COLOR_3, MODIFIER_EXPLOSIVE, "game_special_range3.png", ELE_COLOR_3, "explosive"},
        {ELE_COLOR_2, MODIFIER_ROW_REMOVE, "game_special_hor2.png", ELE_COLOR_2, "row"},
        {ELE_COLOR_6, MODIFIER_COLUMN_REMOVE, "game_special_vec6.png", ELE_COLOR_6, "column"},
        {ELE_COLOR_4, MODIFIER_HYPERCUBE, "special_cell_color.png", ELE_HYPERCUBE, "hypercube"},
        // A non-colour piece keeps its sprite.
        {ELE_STAR, MODIFIER_ROW_REMOVE, "special_cell_fall.png", ELE_STAR, "row"},
        {ELE_COLOR_1, MODIFIER_NONE, "game_normal_1.png", ELE_COLOR_1, nullptr},
        {ELE_COLOR_1, 7, "game_normal_1.png", ELE_COLOR_1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        RecordingCellDelegate delegate;
        engine::RefPtr<ElementsCell> piece = ElementsCell::create(c.type, 64);
        piece->delegate = &delegate;
        piece->modifier = c.modifier;
        piece->updateTex();
        EXPECT_TRUE(shows(*piece, c.frame));
        EXPECT_EQ(piece->eleType, c.typeAfter);
        if (c.notification) {
            EXPECT_EQ(delegate.calls, std::vector<std::string>{c.notification});
            // A colour bomb is a colour bomb when the board hears of it.
            EXPECT_EQ(delegate.typeAtNotification, c.typeAfter);
        } else {
            EXPECT_TRUE(delegate.calls.empty());
        }
    }
}

// The fixtures hold the area bomb's and the colour bomb's effects, not the removers'.
TEST_F(Pieces, ModifierEffectsLoopOnThePiece) {
    engine::RefPtr<ElementsCell> piece = pieceOnScreen(ELE_COLOR_2);
    piece->modifier = MODIFIER_EXPLOSIVE;
    piece->setNcellRemoveTypeBaseModifer();
    engine::Node* effect = piece->getChildByTag(ElementsCell::kModifierEffectTag);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->localZOrder(), 10);
    // The middle of the 128-pixel picture: children are placed in the piece's own space, before
    // its scale of 0.5.
    EXPECT_EQ(effect->position(), (engine::Vec2{64, 64}));
    EXPECT_FLOAT_EQ(effect->scaleX(), 0.9f);
    simulator_.wait(2);
    EXPECT_EQ(effect->numberOfRunningActions(), 1);

    // A new power replaces the effect; one without an effect file leaves none.
    piece->modifier = MODIFIER_HYPERCUBE;
    piece->updateTex();
    // A single child means that the area bomb's effect went away when the new one came; otherwise
    // the two would pile up.
    ASSERT_EQ(piece->children().size(), 1u);
    EXPECT_FLOAT_EQ(piece->getChildByTag(ElementsCell::kModifierEffectTag)->scaleX(), 2.2f);
    piece->modifier = MODIFIER_ROW_REMOVE;
    piece->setNcellRemoveTypeBaseModifer();
    // The old effect is removed even though there is no file to put in its place, so the piece
    // does not keep showing a power it has lost.
    EXPECT_EQ(piece->getChildByTag(ElementsCell::kModifierEffectTag), nullptr);

    // A non-colour piece keeps its sprite but still gets the effect.
    engine::RefPtr<ElementsCell> star = ElementsCell::create(ELE_STAR, 64);
    star->modifier = MODIFIER_EXPLOSIVE;
    star->setNcellRemoveTypeBaseModifer();
    EXPECT_TRUE(shows(*star, "special_cell_fall.png"));
    EXPECT_NE(star->getChildByTag(ElementsCell::kModifierEffectTag), nullptr);
    star->removeSpecilCsb();
    EXPECT_EQ(star->getChildByTag(ElementsCell::kModifierEffectTag), nullptr);
}

TEST_F(Pieces, LockSpriteIsAddedOnceAndRemoved) {
    engine::RefPtr<ElementsCell> piece = ElementsCell::create(ELE_COLOR_2, 64);
    piece->setIsLock(false);
    EXPECT_FALSE(piece->isLocked);
    piece->setIsLock(true);
    // The second call must not add another sprite: the lock is a state and not a count, and one
    // unlock below takes it off.
    piece->setIsLock(true);
    EXPECT_TRUE(piece->isLocked);
    ASSERT_EQ(piece->children().size(), 1u);
    engine::Node* lock = piece->getChildByTag(ElementsCell::kLockTag);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->localZOrder(), 99);
    // Centred on the piece in its own, unscaled space: 32 / 0.5.
    EXPECT_EQ(lock->position(), (engine::Vec2{64, 64}));
    piece->setIsLock(false);
    EXPECT_FALSE(piece->isLocked);
    EXPECT_EQ(piece->getChildByTag(ElementsCell::kLockTag), nullptr);
}

TEST_F(Pieces, GlassStoneAndCloudLevels) {
    engine::RefPtr<ElementsCell> glass = ElementsCell::create(ELE_GLASS, 64);
    glass->setGlassType(3);
    EXPECT_TRUE(shows(*glass, "special_glass_3.png"));
    // Level 4 is stored, but the picture stays at 3. The number and the look can thus differ, so
    // the level is to be read from glassLevel and not from the sprite.
    glass->setGlassType(4);
    EXPECT_EQ(glass->glassLevel, 4);
    EXPECT_TRUE(shows(*glass, "special_glass_3.png"));

    engine::RefPtr<Stone> stone = Stone::create();
    EXPECT_EQ(stone->eleType, ELE_STONE);
    EXPECT_FALSE(stone->canSwap);
    EXPECT_TRUE(stone->canCrush);
    EXPECT_EQ(stone->stoneLevel, 0);
    stone->setStoneType(4);
    EXPECT_TRUE(shows(*stone, "special_stone_4.png"));
    stone->setStoneType(6);
    EXPECT_EQ(stone->stoneLevel, 6);
    EXPECT_TRUE(shows(*stone, "special_stone_4.png"));

    engine::RefPtr<Diamond> cloud = Diamond::create();
    EXPECT_EQ(cloud->eleType, ELE_CLOUD);
    EXPECT_FALSE(cloud->canSwap);
    cloud->setDiamondType(2);
    EXPECT_TRUE(shows(*cloud, "special_hide_top3.png"));
    cloud->setDiamondType(1);
    EXPECT_TRUE(shows(*cloud, "special_hide_top1.png"));
    // The flag picks between two pictures of type 1, so it is set before setDiamondType is called
    // again: top1 without a diamond, top2 with one.
    cloud->hasDiamond = true;
    cloud->setDiamondType(1);
    EXPECT_TRUE(shows(*cloud, "special_hide_top2.png"));
}

TEST_F(Pieces, SelectionRingComesAndGoes) {
    ElementsCell* piece = simulator_.board().safeGetCell(0, 0, true);
    piece->setSelected();
    piece->setSelected();
    EXPECT_NE(piece->getChildByTag(ElementsCell::kSelectionRingTag), nullptr);
    EXPECT_EQ(piece->children().size(), 1u);
    piece->cancelSelected();
    EXPECT_EQ(piece->getChildByTag(ElementsCell::kSelectionRingTag), nullptr);
}

// The piece is scaled by 0.5, so a finger moving d design units moves 2d in the piece's space;
// a drag needs more than 14 there.
TEST_F(Pieces, DragNeedsMoreThanFourteenUnits) {
    struct Case {
        float dx, dy;
        std::vector<int> drags;
    };
    // In the piece's space 7 becomes exactly 14, which is not enough, and 7.5 becomes 15, which
    // is. The longer axis gives the direction, so (7.5, 3) goes right, while (3, 7) reaches only
    // 14 along y. Moves of equal length on both axes report DRAG_NONE whatever their size: (1, 1)
    // does so although it is far below the threshold.
    const Case cases[] = {
        {7, 0, {}},
        {0, -7, {}},
        {7.5f, 0, {DRAG_RIGHT}},
        {-7.5f, 0, {DRAG_LEFT}},
        {0, 7.5f, {DRAG_UP}},
        {0, -7.5f, {DRAG_DOWN}},
        {7.5f, 3, {DRAG_RIGHT}},
        {3, 7, {}},
        {7.5f, 7.5f, {DRAG_NONE}},
        {1, 1, {DRAG_NONE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        delegate_ = {};
        engine::RefPtr<ElementsCell> piece = pieceOnScreen(ELE_COLOR_1);
        simulator_.backend().touchDown({360, 640});
        simulator_.backend().touchMove({360 + c.dx, 640 + c.dy});
        simulator_.backend().touchUp({360 + c.dx, 640 + c.dy});
        EXPECT_EQ(delegate_.calls, (std::vector<std::string>{"down", "ended"}));
        EXPECT_EQ(delegate_.drags, c.drags);
        EXPECT_EQ(piece->touchStart, (engine::Vec2{64, 64}));
        // The scene holds the piece as well, so without this it would stay under the next case's
        // piece and could take part in its touches.
        piece->removeFromParent();
    }
}

TEST_F(Pieces, EveryMovePastTheThresholdReports) {
    engine::RefPtr<ElementsCell> piece = pieceOnScreen(ELE_COLOR_1);
    simulator_.backend().touchDown({360, 640});
    simulator_.backend().touchMove({370, 640});
    simulator_.backend().touchMove({380, 640});
    // A drag report does not end the touch: whoever listens must expect the same direction more
    // than once.
    EXPECT_EQ(delegate_.drags, (std::vector<int>{DRAG_RIGHT, DRAG_RIGHT}));
}

TEST_F(Pieces, TouchOutsideThePieceIsNotClaimed) {
    engine::RefPtr<ElementsCell> piece = pieceOnScreen(ELE_COLOR_1);
    // The piece reaches 32 units from its centre, so 33 is just past the edge.
    simulator_.backend().touchDown({360 + 33, 640});
    simulator_.backend().touchUp({360 + 33, 640});
    EXPECT_TRUE(delegate_.calls.empty());
    piece->delegate = nullptr;
    simulator_.backend().tap({360, 640});
    EXPECT_TRUE(delegate_.calls.empty());
}

TEST_F(Pieces, FallStepDurations) {
    const float diagonal = std::sqrt(2.0f) * 64;
    struct Case {
        const char* name;
        std::vector<engine::Vec2> path;  // from (0, 0)
        float duration;
    };
    // A path of a single neighbouring cell has its own times, 0.12 s straight and 0.13 s diagonal.
    // In the other paths a straight step takes 0.092 s, even the one of 128 units, and a diagonal
    // one takes longer in the ratio of its length to 64: 90.5 / 64 * 0.092 is about 0.130, so the
    // last path lasts about 0.222 s.
    const Case cases[] = {
        {"one straight cell", {{0, -64}}, 0.12f},
        {"one diagonal cell", {{64, -64}}, 0.13f},
        {"one longer step", {{0, -128}}, 0.092f},
        {"three straight cells", {{0, -64}, {0, -128}, {0, -192}}, 3 * 0.092f},
        {"diagonal in a longer path", {{64, -64}, {64, -128}}, diagonal * 0.092f / 64 + 0.092f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<ElementsCell> piece = ElementsCell::create(ELE_COLOR_1, 64);
        for (engine::Vec2 p : c.path) piece->addPosToArrayPos(p);
        EXPECT_EQ(piece->getMovePosCount(), static_cast<int>(c.path.size()));
        piece->runMoveAction(5);
        // The queue is used up by the call itself: it is empty and moveDuration is set before any
        // time has passed.
        EXPECT_EQ(piece->getMovePosCount(), 0);
        EXPECT_NEAR(piece->moveDuration, c.duration, 1e-6);
    }
    EXPECT_NEAR(diagonal * 0.092f / 64, 0.1301f, 1e-4);
}

// One straight cell: 0.12 s of move, then 0.08 + 0.08 + 0.08 + 0.1 s of bounce, then the end.
TEST_F(Pieces, FallEndsWithTheBounceAndTheExtraAction) {
    // A star is used because the end of its fall is reported, through onCollectStars; the
    // delegate's log must then hold just that.
    engine::RefPtr<ElementsCell> piece = pieceOnScreen(ELE_STAR);
    // 64 units below the start, so this is the single straight cell of 0.12 s.
    piece->addPosToArrayPos({360, 576});
    bool extraRan = false;
    piece->runMoveAction(0, engine::CallFunc::create([&] { extraRan = true; }));
    simulator_.backend().step(0.12f);
    EXPECT_EQ(piece->position(), (engine::Vec2{360, 576}));
    simulator_.backend().step(0.08f);
    // The first part of the bounce squashes the piece to 1.15 of its width and 0.85 of its height,
    // both relative to the resting scale of 0.5.
    EXPECT_NEAR(piece->scaleX(), 0.5f * 1.15f, 1e-6);
    EXPECT_NEAR(piece->scaleY(), 0.5f * 0.85f, 1e-6);
    simulator_.backend().step(0.16f);
    EXPECT_NEAR(piece->position().y, 586, 1e-4);
    // This brings the clock to 0.459 s of 0.46 s in all, just short of the end; the next 0.002 s
    // passes it. moveDuration keeps its value until then, and the extra action waits for the
    // bounce as well as the move.
    simulator_.backend().step(0.099f);
    EXPECT_NEAR(piece->moveDuration, 0.12f, 1e-6);
    EXPECT_FALSE(extraRan);
    simulator_.backend().step(0.002f);
    EXPECT_EQ(piece->moveDuration, 0);
    EXPECT_TRUE(extraRan);
    EXPECT_EQ(delegate_.calls, std::vector<std::string>{"star"});
    EXPECT_NEAR(piece->position().y, 576, 1e-4);
    EXPECT_FLOAT_EQ(piece->scaleY(), 0.5f);
    // Nothing to play: nothing happens.
    piece->runMoveAction();
    // The queue was used up by the first call, so this one starts no action.
    EXPECT_EQ(piece->numberOfRunningActions(), 0);
}

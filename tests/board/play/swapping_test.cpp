// Swapping: which swaps go ahead, their timing and cost, the choice by taps, input refused while
// the board moves, and the in-game props.
#include "tests/board/play/play.h"

namespace {

// Swapping (2,4) up lines up three 1s in row 2; swapping (0,2) right lines up three 6s in row 0;
// nothing else matches.
fixture::Level twoMovesLevel() {
    // The grid is listed from the top row down, so layers["elements"][0] is row 4, while cells are
    // addressed with row 0 at the bottom and DRAG_UP leads to row + 1. Swapping (2,4) with (3,4)
    // exchanges a 2 and a 1 and turns row 2 into 3 4 1 1 1.
    return fixture::presetLevel({{1, 2, 3, 4, 5},   // row 4
                                 {2, 3, 4, 5, 1},   // row 3
                                 {3, 4, 1, 1, 2},   // row 2
                                 {4, 5, 2, 3, 1},   // row 1
                                 {6, 6, 2, 6, 3}},  // row 0
                                {{"moves", "3"}, {"row", "5"}});
}

// The waits bracket the landing: at 0.19 seconds the grid is still the old one, and 0.01 later the
// swap has landed and the clearing has begun in the same step.
TEST(Swapping, AcceptedSwapLandsAfterTwoTenthsAndSpendsOneMove) {
    play::Board b(twoMovesLevel());
    ElementsCell* dragged = b.at(2, 4);
    b.sim.swap(2, 4, DRAG_UP);
    b.sim.wait(0.19);
    // The grid changes only when the swap lands.
    EXPECT_EQ(b.at(2, 4), dragged);
    EXPECT_FALSE(b.board().isClearing());
    b.sim.wait(0.01);
    EXPECT_EQ(b.at(3, 4), dragged);
    EXPECT_TRUE(b.board().isClearing());
    // The piece now at (2,4) is the 1 that came down from (3,4); the dragged 2 went up and is no
    // part of the match.
    EXPECT_TRUE(b.at(2, 2)->isMarked && b.at(2, 3)->isMarked && b.at(2, 4)->isMarked);

    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 2);
    // The whole list is compared, so order and absence count too: the move is spent first, then
    // three pieces score 10 each, and one combo of 1 means that the refill made no further match.
    EXPECT_EQ(b.reportsWithArgs(),
              (std::vector<std::string>{"onUpdateMoves()", "onUpdateScores(30)", "onCreateComboEffect(1)"}));
    EXPECT_FALSE(b.board().isSwapMove());
}

// Exchanging the 1 at (4,0) with the 2 at (4,1) gives row 4 as 2 1 3 4 5 and leaves only two 2s
// together in column 0, so there is no run of three.
TEST(Swapping, SwapWithoutMatchGoesThereAndBackAndCostsNothing) {
    play::Board b(twoMovesLevel());
    ElementsCell* a = b.at(4, 0);
    ElementsCell* n = b.at(4, 1);
    engine::Vec2 home = a->position();
    b.sim.swap(4, 0, DRAG_RIGHT);
    // The way there and back ends between 0.54 and 0.55 seconds. At 0.3 the dragged piece is still
    // to the right of its home; at 0.54 an action still runs; at 0.55 both pieces are at rest.
    b.sim.wait(0.3);
    EXPECT_GT(a->position().x, home.x);
    b.sim.wait(0.24);
    EXPECT_GT(a->numberOfRunningActions(), 0);
    b.sim.wait(0.01);
    EXPECT_EQ(a->numberOfRunningActions() + n->numberOfRunningActions(), 0);
    EXPECT_EQ(a->position(), home);
    EXPECT_EQ(b.at(4, 0), a);
    EXPECT_EQ(b.board().movesLeft, 3);
    EXPECT_FALSE(b.board().isSwapMove());
    EXPECT_TRUE(b.reports().empty());
}

// Swaps refused before they are judged: nothing moves at all.
TEST(Swapping, SwapsTowardsBlocksAndLocksAreRefusedWithoutAnimation) {
    // Each kind of obstacle stands beside a movable piece: a stone at (3,1), a cloud at (3,3), a
    // hole at (4,0) made by the 0 in the bg layer, and a locked 2 at (1,2).
    fixture::Level level = fixture::presetLevel({{0, 2, 3, 4, 5},
                                                 {2, gid::stone(5), 4, gid::kEmptyCloud, 1},
                                                 {3, 4, 1, 1, 2},
                                                 {4, 5, 2, 3, 1},
                                                 {5, 1, 3, 4, 2}},
                                                {{"moves", "3"}, {"row", "5"}});
    level.layers["bg"] = {
        {0, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}};
    level.layers["lock"] = {{0}, {0}, {0}, {0, 0, gid::kLock}, {0}};
    play::Board b(level);
    ASSERT_EQ(b.type(4, 0), ELE_GAP);
    ASSERT_TRUE(b.at(1, 2)->isLocked);
    struct Case {
        const char* what;
        int row, column, direction;
    } cases[] = {{"towards a hole", 4, 1, DRAG_LEFT},         {"towards a stone", 2, 1, DRAG_UP},
                 {"towards a cloud", 2, 3, DRAG_UP},          {"towards a locked piece", 1, 1, DRAG_RIGHT},
                 {"a locked piece dragged", 1, 2, DRAG_LEFT}, {"out of the board", 0, 0, DRAG_DOWN}};
    // The cases share one board, so each refusal must leave it as it was for the next. A single
    // frame is enough to tell, because a swap that is judged and turned down already has its
    // pieces in action by then.
    for (const Case& c : cases) {
        b.sim.swap(c.row, c.column, c.direction);
        b.frames(1);
        EXPECT_EQ(b.piecesInAction(), 0) << c.what;
        EXPECT_EQ(b.board().selectedCell(), nullptr) << c.what;
    }
    // One second outlasts a swap there and back, so a late effect of the refused drags would show
    // in the moves or the pieces checked here.
    b.sim.wait(1);
    EXPECT_EQ(b.board().movesLeft, 3);
    EXPECT_EQ(b.type(3, 1), ELE_STONE);
    EXPECT_EQ(b.type(1, 2), ELE_COLOR_2);
}

TEST(Swapping, MatchOnlyOutsideTheWindowIsRefused) {
    // The window is rows 3-5; swapping (3,0) right would line up three 1s in column 0 with the
    // two hidden rows below it.
    play::Board b(fixture::presetLevel({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {1, 3, 2}, {2, 1, 3}},
                                       {{"moves", "3"}, {"row", "3"}}));
    // The constructor has let the intro end, so the window already stands at the top three of the
    // six rows.
    ASSERT_EQ(b.board().windowBottom(), 3);
    ElementsCell* a = b.at(3, 0);
    b.sim.swap(3, 0, DRAG_RIGHT);
    b.frames(1);
    // This swap is judged, unlike one towards a block: its pieces set out and return. In column 1
    // the 3 that arrives meets only one other 3, so only the hidden rows could complete a run.
    EXPECT_GT(a->numberOfRunningActions(), 0);
    b.sim.wait(0.6);
    EXPECT_EQ(b.at(3, 0), a);
    EXPECT_FALSE(b.board().isClearing());
    EXPECT_EQ(b.board().movesLeft, 3);
}

// The ring is a child node of the piece, found by its tag, so its presence alone tells whether the
// piece is shown as chosen.
bool showsRing(ElementsCell* piece) {
    return piece->getChildByTag(ElementsCell::kSelectionRingTag) != nullptr;
}

TEST(Swapping, ATapOnTheChosenPiecesNeighbourSwapsAsADragWould) {
    play::Board b(twoMovesLevel());
    ElementsCell* chosen = b.at(2, 4);
    b.sim.touch(2, 4);
    EXPECT_EQ(b.board().chosenCell(), (CellPosition{2, 4}));
    EXPECT_TRUE(showsRing(chosen));
    // The second tap starts the swap and lets go of the choice at once, ring included, before the
    // pieces land 0.2 seconds later.
    b.sim.touch(3, 4);
    EXPECT_EQ(b.board().chosenCell(), std::nullopt);
    EXPECT_FALSE(showsRing(chosen));
    b.sim.wait(0.2);
    EXPECT_EQ(b.at(3, 4), chosen);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 2);
    EXPECT_EQ(b.reportsWithArgs(),
              (std::vector<std::string>{"onUpdateMoves()", "onUpdateScores(30)", "onCreateComboEffect(1)"}));

    // A neighbour that makes no match goes there and back, and costs nothing.
    b.sim.touch(4, 0);
    // The first match cleared cells in columns 2 to 4 only, so (4,0) and (4,1) still hold their 1
    // and 2.
    b.sim.touch(4, 1);
    b.frames(1);
    EXPECT_EQ(b.piecesInAction(), 2);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 2);
    EXPECT_EQ(b.board().chosenCell(), std::nullopt);
}

TEST(Swapping, TapsChangeTheChoice) {
    fixture::Level level = twoMovesLevel();
    level.layers["elements"][0][0] = gid::stone(5);  // (4,0)
    play::Board b(level);
    // A choice becomes a swap only when the next tap is on a piece directly beside it; other
    // movable pieces take over the choice. A stone drops the choice and cannot be chosen itself,
    // so tapping (3,0) after the stone next to it chooses (3,0) and swaps nothing.
    struct Case {
        const char* what;
        std::vector<CellPosition> taps;
        std::optional<CellPosition> chosen;
    } cases[] = {{"a tap", {{2, 4}}, CellPosition{2, 4}},
                 {"the chosen piece again", {{2, 4}, {2, 4}}, std::nullopt},
                 {"a diagonal neighbour", {{2, 4}, {3, 3}}, CellPosition{3, 3}},
                 {"a piece two cells away", {{2, 4}, {2, 2}}, CellPosition{2, 2}},
                 {"a stone", {{2, 4}, {4, 0}}, std::nullopt},
                 {"a piece after the stone", {{4, 0}, {3, 0}}, CellPosition{3, 0}}};
    for (const Case& c : cases) {
        // The board is shared by the cases, and a choice left over from the one before would turn
        // a first tap into a second.
        b.board().clearChoice();
        for (CellPosition tap : c.taps) b.sim.touch(tap.row, tap.column);
        b.frames(1);
        EXPECT_EQ(b.board().chosenCell(), c.chosen) << c.what;
        EXPECT_EQ(b.piecesInAction(), 0) << c.what;
        // An empty optional equals no cell, so where nothing is to stay chosen, none of the tapped
        // pieces may show a ring.
        for (CellPosition tap : c.taps)
            EXPECT_EQ(showsRing(b.at(tap.row, tap.column)), c.chosen == tap) << c.what;
    }
    EXPECT_EQ(b.board().movesLeft, 3);
}

TEST(Swapping, TheChosenPieceStillSwapsByADrag) {
    play::Board b(twoMovesLevel());
    b.sim.touch(2, 4);
    // A second tap on the chosen piece would only drop the choice; a drag from it must still swap,
    // and must leave no choice behind.
    b.sim.swap(2, 4, DRAG_UP);
    b.frames(1);
    EXPECT_EQ(b.piecesInAction(), 2);
    EXPECT_EQ(b.board().chosenCell(), std::nullopt);
}

// The keyboard's way to the same choice: refused while the board moves.
TEST(Swapping, TheChoiceCanBeMadeAndSwappedWithoutTouches) {
    play::Board b(twoMovesLevel());
    // Without a chosen cell there is nothing to swap, so the call returns false and the board
    // stays free for the choice that follows.
    EXPECT_FALSE(b.board().swapChosen(DRAG_UP));
    ASSERT_TRUE(b.board().chooseCell(2, 4));
    ASSERT_TRUE(b.board().swapChosen(DRAG_UP));
    b.frames(1);
    EXPECT_FALSE(b.board().chooseCell(0, 2));
    EXPECT_EQ(b.board().chosenCell(), std::nullopt);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 2);
}

TEST(Swapping, InputIsRefusedWhileTheBoardMoves) {
    play::Board b(twoMovesLevel());
    // The 6 at (0,3) is the partner in the level's other matching swap. It lies below the cleared
    // row 2, so the clearing and fall do not move it, and any motion would come from a swap
    // wrongly accepted.
    ElementsCell* six = b.at(0, 3);
    b.sim.swap(2, 4, DRAG_UP);
    // While the swap is on its way, and while its clearing and fall run.
    for (double pause : {0.1, 0.3, 0.4}) {
        // The pauses add up, with one frame after each: the attempts come at about 0.1, 0.42 and
        // 0.83 seconds, the first before the landing at 0.2 and the others after it.
        b.sim.wait(pause);
        b.sim.swap(0, 2, DRAG_RIGHT);
        b.frames(1);
        EXPECT_EQ(b.at(0, 3), six) << "after " << pause;
        EXPECT_EQ(six->numberOfRunningActions(), 0) << "after " << pause;
    }
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 2);
    // The same swap is accepted once the board is still, which shows that the motion was the
    // reason for the refusals.
    b.sim.swap(0, 2, DRAG_RIGHT);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 1);
}

// ---------------------------------------------------------------- props

TEST(Props, HammerRemovesOnePieceAndCostsNoMove) {
    play::Board b(twoMovesLevel());
    b.sim.prop(1001);
    ElementsCell* hit = b.at(1, 2);
    b.sim.touch(1, 2);
    // The tap marks the piece at once, without a frame in between, and uses up the armed prop.
    EXPECT_TRUE(hit->isMarked);
    EXPECT_EQ(hit->removeType, REMOVE_BY_MATCH);
    EXPECT_FALSE(b.board().isPropArmed);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 3);
    // No onUpdateMoves appears, and the score is 10 for the single piece.
    EXPECT_EQ(b.reportsWithArgs(),
              (std::vector<std::string>{"onLayerBoardUpdateProps(1001)", "onUpdateScores(10)",
                                        "onCreateComboEffect(1)"}));
}

// The blaster's row remover goes to the nearest eligible piece of the row, left first.
TEST(Props, BlasterAndBombGiveTheirPowers) {
    // With (1,1) locked, a tap on (2,2) gives the row remover to (2,1) and leaves (2,3) plain. A
    // tap on (1,0) has nothing to its left, passes over the locked (1,1) and reaches (1,2). Prop
    // 1003 changes only the tapped piece.
    struct Case {
        int prop, row, column;
        std::vector<std::tuple<int, int, int>> modifiers;  // row, column, modifier
    } cases[] = {
        {1002, 2, 2, {{2, 2, MODIFIER_COLUMN_REMOVE}, {2, 1, MODIFIER_ROW_REMOVE}, {2, 3, MODIFIER_NONE}}},
        {1002, 1, 0, {{1, 0, MODIFIER_COLUMN_REMOVE}, {1, 1, MODIFIER_NONE}, {1, 2, MODIFIER_ROW_REMOVE}}},
        {1003, 0, 4, {{0, 4, MODIFIER_EXPLOSIVE}, {0, 3, MODIFIER_NONE}}},
    };
    for (const Case& c : cases) {
        fixture::Level level = twoMovesLevel();
        level.layers["lock"] = {{0}, {0}, {0}, {0, gid::kLock}, {0}};  // (1,1)
        play::Board b(level, std::to_string(c.prop) + "-" + std::to_string(c.row) + ".tmx");
        b.sim.prop(c.prop);
        b.sim.touch(c.row, c.column);
        EXPECT_TRUE(b.at(c.row, c.column)->isMarked);
        // The modifiers are read before any frame runs, while the pieces that got them still stand
        // in their cells.
        for (auto [row, column, modifier] : c.modifiers) {
            EXPECT_EQ(b.at(row, column)->modifier, modifier) << c.prop << " at " << row << "," << column;
        }
        ASSERT_TRUE(b.sim.settle());
        EXPECT_EQ(b.board().movesLeft, 3);
        EXPECT_EQ(b.reports().front(), "onLayerBoardUpdateProps");
    }
}

TEST(Props, ColourBombRemovesEveryFruitOfTheTappedColour) {
    // The references in ones keep the pieces alive after the board has dropped them, so their
    // parent can still be asked for at the end.
    play::Board b(twoMovesLevel());
    std::vector<engine::RefPtr<ElementsCell>> ones;
    for (const auto& piece : b.board().cells()) {
        if (piece->eleType == ELE_COLOR_1) ones.push_back(piece);
    }
    // The level's 1s stand at (4,0), (3,4), (2,2), (2,3) and (1,4).
    ASSERT_EQ(ones.size(), 5u);
    b.sim.prop(1004);
    b.sim.touch(2, 2);
    EXPECT_EQ(b.type(2, 2), ELE_HYPERCUBE);
    EXPECT_TRUE(b.board().isHypercubeRunning());
    ASSERT_TRUE(b.sim.settle());
    for (const auto& piece : ones) EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(b.board().movesLeft, 3);
    EXPECT_EQ(b.reports().front(), "onLayerBoardUpdateProps");
}

TEST(Props, IneligibleTapsLeaveThePropArmed) {
    fixture::Level level = twoMovesLevel();
    level.layers["elements"][0][0] = gid::stone(5);
    level.layers["lock"] = {{0}, {0}, {0}, {0, 0, gid::kLock}, {0}};
    play::Board b(level);
    b.sim.prop(1004);
    b.sim.touch(4, 0);  // a stone: no colour for the bomb
    b.sim.prop(1001);
    b.sim.touch(1, 2);  // a locked fruit
    b.frames(1);
    EXPECT_TRUE(b.board().isPropArmed);
    EXPECT_FALSE(b.board().isClearing());
    EXPECT_FALSE(b.at(1, 2)->isMarked);
    // A prop that is used reports onLayerBoardUpdateProps, so the empty list covers both taps, the
    // one on the stone and the one on the locked fruit.
    EXPECT_TRUE(b.reports().empty());
}

// Arming a prop lets go of a piece chosen for a swap; the prop's tap then acts on it.
TEST(Props, ArmingLetsGoOfTheChoice) {
    play::Board b(twoMovesLevel());
    b.sim.touch(2, 4);
    b.sim.prop(1001);
    EXPECT_EQ(b.board().chosenCell(), std::nullopt);
    // While a prop is armed no piece can be chosen, so the next touch belongs to the prop: it
    // marks the piece instead of choosing it.
    EXPECT_FALSE(b.board().chooseCell(2, 4));
    b.sim.touch(2, 4);
    EXPECT_TRUE(b.at(2, 4)->isMarked);
    EXPECT_FALSE(b.board().isPropArmed);
}

}  // namespace

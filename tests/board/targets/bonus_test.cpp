// The end-of-level bonus and its win report, and the pre-level boosters.
#include <set>

#include "engine/settings/settings_store.h"
#include "game/profile/user_data.h"
#include "tests/board/board_test_access.h"
#include "tests/board/targets/targets.h"
#include "tests/support/temp_folder.h"

namespace {

using targets::Piece;

// Swapping (1,2) down lines up three reds in row 0: the level's only target.
fixture::Level winningLevel(int moves, std::vector<Piece> more = {}) {
    // The third red waits one row above the gap at (0,2). The extra pieces go last because the
    // layer is filled in list order, so they replace a filler or a red on the same cell.
    std::vector<Piece> pieces = {{0, 0, targets::kRed}, {0, 1, targets::kRed}, {1, 2, targets::kRed}};
    pieces.insert(pieces.end(), more.begin(), more.end());
    return targets::level(
        6, 5, pieces,
        {{"moves", std::to_string(moves)}, {"num1", "3"}, {"score_two", "100"}, {"score_three", "100000"}});
}

// Reads the first number after the opening bracket; std::stoi stops at the first character that is
// not part of it, so "onUpdateScores(2500)" gives 2500. A report without a number there makes it
// throw.
int reportValue(const std::string& report) {
    return std::stoi(report.substr(report.find('(') + 1));
}

TEST(Bonus, AWinWithNoMoveAndNoSpecialLeftIsReportedWithoutBonusPoints) {
    // The swap spends the only move, which leaves the bonus nothing to convert.
    play::Board b(winningLevel(1));
    b.sim.swap(1, 2, DRAG_DOWN);
    ASSERT_TRUE(b.sim.settle());
    LayerBoard& board = b.board();
    sim::Json end = b.sim.dump()["end"];
    ASSERT_TRUE(end.is_object()) << end;
    EXPECT_EQ(end["won"], true);
    EXPECT_EQ(end["score"], board.score());
    // The second star needs more than score_two, so exactly 100 points would still be one star.
    EXPECT_EQ(end["stars"], board.score() > 100 ? 2 : 1);
    EXPECT_EQ(board.movesLeft, 0);
    // Winning with the last move must not count as running out of moves, although movesLeft is 0.
    EXPECT_FALSE(board.isOutOfMoves());
    EXPECT_TRUE(board.isBonusAnnounced());
}

TEST(Bonus, ThreeMovesLeftBecomeThreeSpecialsWorth2500Each) {
    // Four moves less the winning swap leave the three that are converted.
    play::Board b(winningLevel(4));
    b.sim.swap(1, 2, DRAG_DOWN);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isBonusRunning(); }));
    // These reports are taken before the board settles, because the last score among them is the
    // baseline for the first conversion.
    std::vector<std::string> reports = b.reportsWithArgs();
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 0);
    std::vector<std::string> bonus = b.reportsWithArgs();
    EXPECT_EQ(play::count(bonus, "onCreateComboEffect(1000)"), 1);
    EXPECT_EQ(play::count(bonus, "onLayerBoardGameOver()"), 0);
    ASSERT_FALSE(bonus.empty());
    // rfind with position 0 tests for a prefix. The win report has to be the very last one, after
    // all the bonus scoring.
    EXPECT_EQ(bonus.back().rfind("onLayerBoardGameWin(", 0), 0u) << bonus.back();

    // Each conversion adds 2500 and spends a move, in that order.
    int score = 0;
    for (const std::string& report : reports) {
        if (report.rfind("onUpdateScores(", 0) == 0) score = reportValue(report);
    }
    int conversions = 0;
    // A conversion is recognised by a score report directly followed by onUpdateMoves(). From a
    // baseline of 60, onUpdateScores(2560) and then onUpdateMoves() count as one conversion worth
    // 2500.
    for (size_t i = 0; i < bonus.size(); ++i) {
        if (bonus[i].rfind("onUpdateScores(", 0) != 0) continue;
        int next = reportValue(bonus[i]);
        if (i + 1 < bonus.size() && bonus[i + 1] == "onUpdateMoves()") {
            ++conversions;
            EXPECT_EQ(next - score, 2500) << bonus[i];
        }
        // The baseline moves on with other score reports as well; otherwise points scored between
        // two conversions would be added to the next one's 2500.
        score = next;
    }
    EXPECT_EQ(conversions, 3);
    EXPECT_EQ(b.board().score(), score);
}

TEST(Bonus, ALevelNumberedByFiveConvertsToAreaBombsAnyOtherToRemovers) {
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        sim::Simulator simulator(targets::numberedLevel(targets::level(6, 5, {}, {{"num1", "9"}}), level));
        LayerBoard& board = simulator.board();
        ASSERT_EQ(board.level(), level);
        board.movesLeft = 6;
        std::set<int> powers;
        // The conversion step is called directly, without the rest of the bonus. Six calls use up
        // the six moves, and on level 11 they must produce both kinds of remover at least once, so
        // fewer calls could miss one.
        for (int conversion = 1; conversion <= 6; ++conversion) {
            std::vector<int> before;
            // Modifiers are copied before each call, with 0 for an empty cell, so the comparison
            // afterwards picks out just the power that this call granted.
            for (const auto& piece : board.cells()) before.push_back(piece ? piece->modifier : 0);
            ASSERT_TRUE(BoardTestAccess::setNcellEffectCrushAndExplode(board));
            for (size_t i = 0; i < board.cells().size(); ++i) {
                if (board.cells()[i] && board.cells()[i]->modifier != before[i])
                    powers.insert(board.cells()[i]->modifier);
            }
            EXPECT_EQ(board.score(), 2500 * conversion);
        }
        EXPECT_EQ(board.movesLeft, 0);
        // With no move left the step reports that it did nothing, which is how a caller can tell
        // that the conversions are over.
        EXPECT_FALSE(BoardTestAccess::setNcellEffectCrushAndExplode(board));
        if (level == 10) {
            EXPECT_EQ(powers, std::set<int>{MODIFIER_EXPLOSIVE});
        } else {
            EXPECT_EQ(powers, (std::set<int>{MODIFIER_ROW_REMOVE, MODIFIER_COLUMN_REMOVE}));
        }
    }
}

TEST(Bonus, TheStarRatingComparesStrictly) {
    struct Case {
        int score, stars;
    } cases[] = {{0, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}};
    for (const Case& c : cases) {
        // The thresholds are 100 and 200, and the cases sit on each one and a point above it: 200
        // still gives two stars, 201 gives three.
        play::Board b(targets::level(4, 4, {}, {{"score_two", "100"}, {"score_three", "200"}}));
        BoardTestAccess::setScore(b.board(), c.score);
        // The win step is called directly, so no clearing can change the score that was just set.
        BoardTestAccess::cbGameWinAction(b.board());
        std::vector<std::string> reports = b.reportsWithArgs();
        EXPECT_EQ(reports.back(),
                  "onLayerBoardGameWin(" + std::to_string(c.score) + "," + std::to_string(c.stars) + ")");
    }
}

// The bonus waits for the bomb's whole sequence before it converts the moves.
TEST(Bonus, AColourBombLeftOnTheBoardGoesOffFirst) {
    // One of the three moves goes on the winning swap, so movesLeft stays at 2 until the first
    // conversion.
    play::Board b(winningLevel(3, {{4, 4, gid::kColourBomb}}));
    ElementsCell* bomb = b.at(4, 4);
    ASSERT_EQ(bomb->modifier, MODIFIER_HYPERCUBE);
    b.sim.swap(1, 2, DRAG_DOWN);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isBonusRunning(); }));
    ASSERT_EQ(b.board().movesLeft, 2);
    bool bombFired = false, convertedBeforeTheBombWasGone = false;
    ASSERT_TRUE(b.stepUntil(
        [&] {
            // The condition also serves as the observer. Both flags latch, because the bomb's
            // sequence may start and finish well before the end that stops the stepping.
            bombFired = bombFired || b.board().isHypercubeRunning();
            // The old pointer is only compared and not followed, since the piece may no longer
            // exist by then.
            if (b.board().movesLeft < 2 && b.at(4, 4) == bomb) convertedBeforeTheBombWasGone = true;
            return b.sim.dump()["end"].is_object();
        },
        60));
    EXPECT_TRUE(bombFired);
    EXPECT_FALSE(convertedBeforeTheBombWasGone);
    EXPECT_EQ(b.board().movesLeft, 0);
}

// The bonus started by hand on a board already won.
void startBonus(play::Board& b, int movesLeft) {
    // The win and the arrived target flight are set by hand before removeAll, which is the call
    // that finds the board won and starts the bonus. A failed ASSERT here leaves only this helper,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    LayerBoard& board = b.board();
    board.movesLeft = movesLeft;
    BoardTestAccess::winLevel(board);
    board.isTargetFlightArrived = true;
    BoardTestAccess::removeAll(board);
    ASSERT_TRUE(board.isBonusRunning());
}

// Every draw of the level gives red, which the board does not hold.
TEST(Bonus, AColourBombThatFindsNoPieceOfItsColourGoesOffAloneAndTheBonusGoesOn) {
    // The element_prob given here wins over the preset one, because level() adds its defaults with
    // emplace. The fillers use colours 4 to 6, so colour 1 is absent from the board.
    fixture::Level level = targets::level(5, 4, {{2, 2, gid::kColourBomb}}, {{"element_prob", "(1,99)"}});
    play::Board b(level);
    ASSERT_NO_FATAL_FAILURE(startBonus(b, 0));
    ASSERT_TRUE(b.sim.settle(30));
    EXPECT_TRUE(b.sim.dump()["end"].is_object());
    EXPECT_EQ(b.type(2, 2) == ELE_HYPERCUBE, false) << "the bomb went off";
}

TEST(Bonus, ConversionsEndWhenNoUnlockedFruitIsLeft) {
    fixture::Level level = targets::level(4, 4, {});
    std::vector<Piece> locks;
    // A lock on all sixteen cells leaves no piece that a move could be turned into. The unused
    // moves must then stay at 3 and the score at 0, and the bonus must still reach its end.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) locks.push_back({row, column, gid::kLock});
    }
    level.layers["lock"] = targets::layer(4, 4, locks);
    play::Board b(level);
    ASSERT_NO_FATAL_FAILURE(startBonus(b, 3));
    ASSERT_TRUE(b.sim.settle(30));
    sim::Json end = b.sim.dump()["end"];
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["score"], 0);
    EXPECT_EQ(b.board().movesLeft, 3);
}

// With few colours whose shares do not add up, every refill keeps matching and the bonus's
// specials keep making more: the bonus still ends in the win report.
class FewColoursBonus : public testing::TestWithParam<std::tuple<int, uint32_t>> {};

TEST_P(FewColoursBonus, EndsInTheWinReport) {
    auto [colours, seed] = GetParam();
    fixture::Level level;
    level.layers["bg"] = fixture::Grid(9, std::vector<int>(9, gid::kBoardCell));
    // Each "(n,20)" entry is six characters long, so the substr keeps one entry per colour: two
    // colours give "(1,20)(2,20)", whose shares add up to 40.
    level.properties = {{"moves", "21"},
                        {"num1", "3"},
                        {"color_num", std::to_string(colours)},
                        {"element_prob", std::string("(1,20)(2,20)(3,20)").substr(0, 6 * colours)}};
    sim::Options options = fixture::options(fixture::write(level));
    options.seed = seed;
    play::Board b(options);
    // The opening board depends on the seed, so the winning swap cannot be named by its cells as
    // in the tests above.
    ASSERT_TRUE(b.swapAnyMatchingPair());
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isBonusRunning(); }, 60));
    ASSERT_TRUE(b.sim.settle(120));
    sim::Json end = b.sim.dump()["end"];
    ASSERT_TRUE(end.is_object()) << "colours " << colours << " seed " << seed;
    EXPECT_EQ(end["won"], true);
}

// Three colour counts with two seeds each make six runs.
INSTANTIATE_TEST_SUITE_P(ColoursAndSeeds, FewColoursBonus,
                         testing::Combine(testing::Values(1, 2, 3), testing::Values(1u, 4u)));

// ---------------------------------------------------------------- boosters

struct BoosterRun {
    std::map<int, int> specials;  // modifier -> pieces
    std::set<int> cells;
};

// Without a list the run falls back on the selection stored in the profile; a given list replaces
// that selection.
BoosterRun runWithBoosters(std::optional<std::vector<int>> boosters, const std::string& dataDir = {}) {
    sim::Options options = fixture::options(fixture::write(targets::level(6, 5, {})));
    options.boosters = std::move(boosters);
    options.dataDir = dataDir;
    sim::Simulator simulator(options);
    simulator.start();
    simulator.settle();
    BoosterRun run;
    for (const auto& piece : simulator.board().cells()) {
        if (!piece || piece->modifier == MODIFIER_NONE) continue;
        ++run.specials[piece->modifier];
        run.cells.insert(simulator.board().index(piece->row, piece->col));
        // A colour bomb has its own piece type, while the other specials must still be pieces of a
        // colour.
        EXPECT_TRUE(piece->modifier == MODIFIER_HYPERCUBE ? piece->eleType == ELE_HYPERCUBE
                                                          : isColorType(piece->eleType));
    }
    return run;
}

TEST(Boosters, AllThreeLandOnThreeDifferentFruits) {
    BoosterRun run = runWithBoosters(std::vector<int>{1005, 1006, 1007});
    // The remover may point either way, so only the sum is fixed. Indexing the map yields 0 for a
    // kind that did not appear.
    EXPECT_EQ(run.specials[MODIFIER_ROW_REMOVE] + run.specials[MODIFIER_COLUMN_REMOVE], 1);
    EXPECT_EQ(run.specials[MODIFIER_EXPLOSIVE], 1);
    EXPECT_EQ(run.specials[MODIFIER_HYPERCUBE], 1);
    // Three distinct indexes show that no booster landed on a piece already taken by another.
    EXPECT_EQ(run.cells.size(), 3u);
    for (int booster : {1005, 1006, 1007}) EXPECT_TRUE(UserData::getInstance().isOutPropsSelected(booster));

    EXPECT_TRUE(runWithBoosters(std::nullopt).specials.empty())
        << "a run of its own starts with none selected";
}

TEST(Boosters, AProfileFolderKeepsItsOwnSelection) {
    TempFolder folder;
    {
        // The inner scope destroys this store before the simulator opens the same folder.
        engine::SettingsStore store(folder.path());
        UserData(store).setOutPropsSelected(1006, true);
    }
    BoosterRun run = runWithBoosters(std::nullopt, folder.path().string());
    EXPECT_EQ(run.specials, (std::map<int, int>{{MODIFIER_EXPLOSIVE, 1}}));

    run = runWithBoosters(std::vector<int>{1007}, folder.path().string());
    EXPECT_EQ(run.specials, (std::map<int, int>{{MODIFIER_HYPERCUBE, 1}}));
    // A store opened anew on the folder shows what the run wrote to the profile, not what an
    // earlier object still holds in memory.
    engine::SettingsStore reopened(folder.path());
    EXPECT_FALSE(UserData(reopened).isOutPropsSelected(1006)) << "the selection is written to the profile";
    EXPECT_TRUE(UserData(reopened).isOutPropsSelected(1007));
}

}  // namespace

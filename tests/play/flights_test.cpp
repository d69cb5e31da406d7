// Collected pieces flying to the targets panel, and the words of a long cascade.
#include "engine/scene/sprite.h"
#include "game/play/collect_flight.h"
#include "game/play/combo_word.h"
#include "tests/board/board_test_access.h"
#include "tests/play/play_fixture.h"

namespace {

// Covers what happens between a piece being collected on the board and the targets panel changing,
// plus the words shown for long cascades. The path, the duration and the word come from free
// functions, which are tested by value with no scene. The scene tests then call the scene's
// callbacks and find the flying nodes by their z order, since flights, effects and words are
// direct children of the screen. A landing is what refreshes the shown counts and sets the board's
// arrival flag.
constexpr engine::Vec2 kLanding{380, 1174};

// The start x, and the x expected for the control point of the curve.
struct ArcCase {
    float fromX;
    float controlX;
};

class ArcTest : public testing::TestWithParam<ArcCase> {};

// dx = landing x - start x; the arc swings at least 200 to its side.
TEST_P(ArcTest, SwingsAtLeastTwoHundredToTheSide) {
    engine::Vec2 from{GetParam().fromX, 400};
    // The swing is added to the landing x, not to the start x. From 530, dx is -150, which widens
    // to -200 and gives 380 - 200 = 180. The height is a quarter of the way up: 400 + 774 / 4 =
    // 593.5.
    engine::Vec2 control = pieceFlightControl(from, kLanding);
    EXPECT_FLOAT_EQ(control.x, GetParam().controlX);
    EXPECT_FLOAT_EQ(control.y, 400 + (1174 - 400) * 0.25f);
}

// The cases cover no offset, a short one to each side, and one already beyond 200, which is used
// unchanged: 380 + 500 = 880.
INSTANTIATE_TEST_SUITE_P(Dx, ArcTest,
                         testing::Values(ArcCase{380, 580},    // dx 0 swings right
                                         ArcCase{530, 180},    // dx -150 swings 200 left
                                         ArcCase{-120, 880},   // dx 500 keeps its swing
                                         ArcCase{181, 580}));  // dx 199

TEST(FlightTest, TheLandingPointLiesOverTheTargetsPanel) {
    EXPECT_EQ(collectTargetPoint({720, 1280}), kLanding);
}

// No distance gives the floor of 0.5 s, and 440 gives 440 / 800 = 0.55 s. From the corner the
// distance is about 1234, which would take 1.54 s and is held at 0.6 s.
TEST(FlightTest, AFreedAreaFliesForItsDistanceOverEightHundredWithinHalfASecondToSixTenths) {
    EXPECT_FLOAT_EQ(animaFlightSeconds({380, 1174}, kLanding), 0.5f);
    EXPECT_FLOAT_EQ(animaFlightSeconds({380, 1174 - 440}, kLanding), 0.55f);
    EXPECT_FLOAT_EQ(animaFlightSeconds({0, 0}, kLanding), 0.6f);
}

struct WordCase {
    int count;
    const char* effect;  // nullptr: no word
};

class WordTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordTest, ACascadeOfThreeOrMoreEarnsItsWord) {
    ComboWord word = comboWordFor(GetParam().count);
    if (!GetParam().effect) {
        // A missing word is told by its null sound, so callers can test that before using the
        // effect.
        EXPECT_EQ(word.sound, nullptr);
        return;
    }
    EXPECT_STREQ(word.effect, GetParam().effect);
}

// Both sides of the first limit are here, 2 and 3, and so is the step from 7 to 8. From 8 to 12
// the word stays the same, while 1000 has a word of its own.
INSTANTIATE_TEST_SUITE_P(Counts, WordTest,
                         testing::Values(WordCase{0, nullptr}, WordCase{1, nullptr}, WordCase{2, nullptr},
                                         WordCase{3, "effects_res/effect_words_good.csb"},
                                         WordCase{7, "effects_res/effect_words_amazing.csb"},
                                         WordCase{8, "effects_res/effect_words_unbelievable.csb"},
                                         WordCase{9, "effects_res/effect_words_unbelievable.csb"},
                                         WordCase{12, "effects_res/effect_words_unbelievable.csb"},
                                         WordCase{1000, "effects_res/effect_words_bonustime.csb"}));

class SceneFlightTest : public PlayTest {
protected:
    // The search is repeated for each check, because nodes that have landed are gone from the
    // screen and old pointers would not tell.
    std::vector<engine::Node*> childrenAt(int z) {
        std::vector<engine::Node*> found;
        for (const engine::RefPtr<engine::Node>& child : app->screen()->children()) {
            if (child->localZOrder() == z) found.push_back(child.get());
        }
        return found;
    }
};

TEST_F(SceneFlightTest, EachLandingRefreshesTheTargetsAndLetsTheBonusGoOn) {
    GameFightScene* scene = play(5);  // 20 orange, 20 green
    // The board's count is already 18 when the first piece lands, and the display then shows 18 at
    // once: it takes over the board's count and does not subtract one per landing.
    BoardTestAccess::setTargetCount(*scene->layerBoard, 0, 18);
    scene->onCellMoveToCollectPoint({100, 500}, COL_COLOR_2, nullptr);
    run("wait 0.1");
    scene->onCellMoveToCollectPoint({600, 500}, COL_COLOR_2, nullptr);
    ASSERT_EQ(childrenAt(playz::kFlight).size(), 2u);
    EXPECT_FLOAT_EQ(childrenAt(playz::kFlight)[0]->scale(), 0.7f);
    EXPECT_FALSE(scene->layerBoard->isTargetFlightArrived);

    // The first piece has now flown 0.62 s and the second 0.52 s, so only the first has landed.
    // Another 0.1 s brings the second in.
    run("wait 0.52");
    EXPECT_EQ(childrenAt(playz::kFlight).size(), 1u);
    EXPECT_TRUE(scene->layerBoard->isTargetFlightArrived);
    EXPECT_EQ(scene->layerPlay->shownItems[0].count, 18);
    EXPECT_TRUE(has(sounds(), "ogg/23_targets_arrived.ogg"));
    run("wait 0.1");
    EXPECT_TRUE(childrenAt(playz::kFlight).empty());
}

TEST_F(SceneFlightTest, AFreedAnimaAreaPlaysItsEffectThenFliesAndLands) {
    GameFightScene* scene = play(5);
    // The test's own reference keeps the sprite alive after the scene takes it off the board, so
    // its parent can still be read at the end.
    engine::RefPtr<engine::Sprite> area = engine::Sprite::createWithFrameName("special_glass_1.png");
    // A scale other than 1 shows that the effect takes over the scale of the area it replaces.
    area->setScale(1.5f);
    scene->layerBoard->tiledMap()->addChild(area);
    scene->onCellMoveToCollectPoint({300, 600}, COL_ANIMA, area.get());
    EXPECT_TRUE(has(sounds(), "ogg/22_hider_jump.ogg"));
    ASSERT_EQ(childrenAt(playz::kAnimaEffect).size(), 1u);
    EXPECT_FLOAT_EQ(childrenAt(playz::kAnimaEffect)[0]->scaleX(), 1.5f);
    EXPECT_FALSE(area->isVisible());
    // Two seconds cover the effect and the flight after it, which takes at most 0.6 s.
    run("wait 2");
    EXPECT_TRUE(childrenAt(playz::kAnimaEffect).empty());
    EXPECT_EQ(area->parent(), nullptr);
    EXPECT_TRUE(scene->layerBoard->isTargetFlightArrived);
}

TEST_F(SceneFlightTest, AWordShowsOverTheBoardAndGoesAtItsEnd) {
    GameFightScene* scene = play(5);
    scene->onCreateComboEffect(2);
    EXPECT_TRUE(childrenAt(playz::kComboWord).empty());
    scene->onCreateComboEffect(9);
    EXPECT_TRUE(has(sounds(), "ogg/24_6_words_unbelievable.ogg"));
    ASSERT_EQ(childrenAt(playz::kComboWord).size(), 1u);
    // Centred across the 720 wide screen, at six tenths of its 1280 height.
    EXPECT_EQ(childrenAt(playz::kComboWord)[0]->position(), (engine::Vec2{360, 768}));
    run("wait 2");
    EXPECT_TRUE(childrenAt(playz::kComboWord).empty());
}

}  // namespace

// The play display over a level: moves and the boosters' charge, score and stars, target
// counts, prop buttons.
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "tests/play/play_fixture.h"

namespace {

using sim::Json;

// Checks what the play display shows while a real level runs under it. A test opens a level
// through the PlayTest fixture, then either plays a scripted swap or calls the scene's own
// callbacks, and reads the result back from the display, the board, the profile or the app's dump.
// The display keeps the move count as a number and as a text that changes with an animation, so
// the tests let time pass before they read texts. Prop buttons are indexed from 0 while their
// props are numbered from 1001.
class DisplayTest : public PlayTest {
protected:
    LayerPlay* display() { return app->screenAs<GameFightScene>()->layerPlay; }
    std::string movesShown() { return display()->movesText->string(); }
    engine::Widget* propButton(int index) { return display()->propButtons[index]; }
    Json boosters() { return app->dump()["profile"]["boosters"]; }
};

TEST_F(DisplayTest, TheFirstMoveSpendsOneMoveAndChargesTheChosenBoostersOnce) {
    GameFightScene* scene = play(1, fixture::write(oneSwapLevel(10, 30, true)), {1005, 1007});
    EXPECT_EQ(movesShown(), "10");
    run("swap 5 2 down");
    run("settle 10");
    EXPECT_EQ(display()->moves, 9);
    EXPECT_EQ(movesShown(), "9");
    EXPECT_EQ(boosters(), Json::parse(R"({"1005": {"count": 2, "selected": false},
                                          "1006": {"count": 3, "selected": false},
                                          "1007": {"count": 2, "selected": false}})"));

    // Selecting another booster after the first move and reporting a second move shows that the
    // charge belongs to the first one: 1006 stays selected with its count still at 3.
    profile().setOutPropsSelected(1006, true);
    scene->onUpdateMoves();
    // The text follows its animation, so it gets half a second before it is read.
    run("wait 0.5");
    EXPECT_EQ(movesShown(), "8");
    EXPECT_EQ(boosters()["1006"], Json::parse(R"({"count": 3, "selected": true})"));
}

TEST_F(DisplayTest, TheSameMoveCountAgainStartsNoPulseAndSeveralEndOnTheLatest) {
    play(5);
    // Setting the count it already has must leave the text with no running action.
    display()->setMovesNum(display()->moves);
    EXPECT_EQ(display()->movesText->numberOfRunningActions(), 0);
    // The second change comes 0.1 s after the first, while that pulse may still run. The text is
    // read 0.35 s and again 0.55 s after the second change, so a late write of 7 by the first
    // pulse would show.
    display()->setMovesNum(7);
    run("wait 0.1");
    display()->setMovesNum(6);
    run("wait 0.35");
    EXPECT_EQ(movesShown(), "6");
    run("wait 0.2");
    EXPECT_EQ(movesShown(), "6");
}

// One score update lights one star even when it passes two marks. The jump past score_two lights
// the first star, and the next jump past score_three goes on to the third, with the second star's
// sound not heard either time.
TEST_F(DisplayTest, AScorePastTwoMarksAtOnceShowsTheLowerStarOnly) {
    GameFightScene* scene = play(5);
    const ConfigMapItem& config = scene->layerBoard->config();
    scene->onUpdateScores(config.score_two + 1);
    std::vector<std::string> played = sounds();
    EXPECT_TRUE(has(played, "ogg/26_1_starshow.ogg"));
    EXPECT_FALSE(has(played, "ogg/26_2_starshow.ogg"));
    // A lit star is a child added to its mark, so an empty mark is one still unlit.
    EXPECT_EQ(display()->starMarks[0]->children().size(), 1u);
    EXPECT_TRUE(display()->starMarks[1]->children().empty());
    EXPECT_EQ(app->dump()["texts"]["scores_num"], std::to_string(config.score_two + 1));

    scene->onUpdateScores(config.score_three + 1);
    played = sounds();
    EXPECT_TRUE(has(played, "ogg/26_3_starshow.ogg"));
    EXPECT_FALSE(has(played, "ogg/26_2_starshow.ogg"));
    scene->onUpdateScores(config.score_max);
    EXPECT_FLOAT_EQ(display()->scoreBar->percent(), 100);
}

TEST_F(DisplayTest, TheStarMarksSitAlongTheBarAtTheirShareOfTheTopScore) {
    GameFightScene* scene = play(5);
    const ConfigMapItem& config = scene->layerBoard->config();
    float width = display()->scoreBar->contentSize().width;
    // The casts keep the division in floating point. A mark at a quarter of score_max sits at a
    // quarter of the bar's width.
    EXPECT_FLOAT_EQ(display()->starMarks[0]->position().x,
                    static_cast<float>(config.score_one) / static_cast<float>(config.score_max) * width);
    EXPECT_FLOAT_EQ(display()->starMarks[2]->position().x,
                    static_cast<float>(config.score_three) / static_cast<float>(config.score_max) * width);
}

// The count drops by one every 0.3 s, and each reading comes just after a step: 2 at 0.31 s, 1 at
// 0.61 s, and at 0.91 s the number is hidden and the picture stands in its place.
TEST_F(DisplayTest, ACountFallingFromThreeToNoneCountsDownToTheCheckPicture) {
    GameFightScene* scene = play(1, fixture::write(oneSwapLevel(10)));
    engine::Text* count = engine::findWidget<engine::Text>(display()->targetSlots[0], "targets_num");
    EXPECT_EQ(count->string(), "3");
    scene->onUpdateCollectItemsNum({{COL_COLOR_1, 0}});
    run("wait 0.31");
    EXPECT_EQ(count->string(), "2");
    run("wait 0.3");
    EXPECT_EQ(count->string(), "1");
    run("wait 0.3");
    EXPECT_FALSE(count->isVisible());
    // The picture is expected as the last child of the number's parent. The cast gives null if
    // something else is last, and the assertion then stops the test before the pointer is used.
    auto* check = dynamic_cast<engine::Sprite*>(count->parent()->children().back().get());
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->texture()->path().ends_with("play_targets_ok.png"));
    EXPECT_EQ(check->position(), count->position());
}

TEST_F(DisplayTest, ALowerCountDuringACountDownMovesItsEndAndNeverPassesIt) {
    GameFightScene* scene = play(5);  // 20 orange, 20 green
    engine::Text* count = engine::findWidget<engine::Text>(display()->targetSlots[0], "targets_num");
    // The second update lands 0.1 s into the count from 20 to 19. Two countdowns running side by
    // side could step below 18, and 1.5 s leaves room for several extra steps to show up.
    scene->onUpdateCollectItemsNum({{COL_COLOR_2, 19}, {COL_COLOR_3, 20}});
    run("wait 0.1");
    scene->onUpdateCollectItemsNum({{COL_COLOR_2, 18}, {COL_COLOR_3, 20}});
    run("wait 1.5");
    EXPECT_EQ(count->string(), "18");
    EXPECT_TRUE(count->isVisible());
}

TEST_F(DisplayTest, APropButtonArmsItsPropAndPressingItOrAnotherMovesTheSelection) {
    GameFightScene* scene = play(5);
    ASSERT_TRUE(app->tap("tools_in_1"));
    // The armed button is the one that is not bright, so brightness reads the opposite way to
    // selection.
    EXPECT_FALSE(propButton(0)->isBright());
    EXPECT_EQ(scene->layerBoard->armedProp, 1001);
    EXPECT_TRUE(scene->layerBoard->isPropArmed);

    ASSERT_TRUE(app->tap("tools_in_3"));
    EXPECT_TRUE(propButton(0)->isBright());
    EXPECT_FALSE(propButton(2)->isBright());
    EXPECT_EQ(scene->layerBoard->armedProp, 1003);

    // Pressing the armed button again disarms the prop, where pressing a different one moved the
    // selection.
    ASSERT_TRUE(app->tap("tools_in_3"));
    EXPECT_TRUE(propButton(2)->isBright());
    EXPECT_FALSE(scene->layerBoard->isPropArmed);
    EXPECT_TRUE(has(sounds(), "ogg/3_btn_click.ogg"));
}

TEST_F(DisplayTest, AUsedPropIsCountedAndEveryButtonIsBrightAgain) {
    GameFightScene* scene = play(5);
    app->tap("tools_in_2");
    // The board's report that the prop was used updates the profile and the button's number, and
    // clears the selection that the tap made.
    scene->onLayerBoardUpdateProps(1002);
    EXPECT_EQ(profile().getOnePropInfo(1002), 2);
    EXPECT_EQ(display()->propCountTexts[1]->string(), "2");
    EXPECT_TRUE(propButton(1)->isBright());
    EXPECT_EQ(display()->selectedPropButton, nullptr);
}

// Coins held before the press, and the dialog with its tag that the press should open.
struct PropCase {
    const char* name;
    int coins;
    const char* dialog;  // opened by pressing the hammer with none left
    int tag;
};

class PropPurchaseTest : public DisplayTest, public testing::WithParamInterface<PropCase> {};

TEST_P(PropPurchaseTest, APropNoneLeftOfOpensThePurchaseOrTheStore) {
    GameFightScene* scene = play(5);
    profile().updatePropInfo(1001, 0);
    // The profile was written directly, so the display is told to read the counts again before its
    // empty-prop mark is checked.
    scene->layerPlay->updatePropNum();
    profile().setUserCoins(GetParam().coins);
    EXPECT_TRUE(display()->propButtons[0]->findDescendant("tool_pop")->isVisible());
    app->tap("tools_in_1");
    EXPECT_EQ(topDialog(), GetParam().dialog);
    EXPECT_EQ(dialogs().back()->tag(), GetParam().tag);
    EXPECT_FALSE(scene->layerBoard->isPropArmed);
}

// The two cases sit on either side of the price: 50 coins lead to the purchase dialog, 49 to the
// store.
INSTANTIATE_TEST_SUITE_P(Coins, PropPurchaseTest,
                         testing::Values(PropCase{"Enough", 50, "ConfirmBuyProp", playtag::kConfirmBuyProp},
                                         PropCase{"Short", 49, "StoreLayer", playtag::kStore}),
                         [](const testing::TestParamInfo<PropCase>& info) { return info.param.name; });

TEST_F(DisplayTest, APropPressedOverTheWinDialogDoesNothing) {
    GameFightScene* scene = play(5);
    scene->onLayerBoardGameWin(100, 1);
    // The scene's handler is called directly, since the win dialog covers the buttons.
    scene->onPropItemOnClick(1001, false);
    EXPECT_FALSE(scene->layerBoard->isPropArmed);
    EXPECT_EQ(topDialog(), "LayerWin");
}

}  // namespace

// The driver itself: finding what to tap, the dialogs and texts of the dump, what "quiet" means,
// and faulty script lines.
#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/shell/base_layer.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// A dialog with one button named "btn_ok" at `where`, and a title "txt_title" on a panel of the
// given name; it counts its presses.
class TappedDialog : public BaseLayer {
public:
    // The panel's name doubles as the title's string, so a dumped title tells which dialog it came
    // from.
    TappedDialog(engine::Vec2 where, std::string panel) : where_(where), panel_(std::move(panel)) {}
    bool init() override {
        if (!BaseLayer::init()) return false;
        auto panel = engine::Node::create();
        panel->setName(panel_);
        auto title = engine::Text::create(panel_);
        title->setName("txt_title");
        panel->addChild(title);
        addChild(panel, 1);
        auto ok = engine::Button::create();
        ok->setContentSize({100, 60});
        // Anchored at its centre, the button covers 50 units to either side of where_ and 30 above
        // and below, so a tap on where_ itself hits it.
        ok->setAnchorPoint({0.5f, 0.5f});
        ok->setPosition(where_);
        ok->setName("btn_ok");
        // bindButton sends the press to onButtonClick with this tag, which is why one press reads
        // as {7} in the tests.
        ok->setTag(7);
        addChild(ok, 1);
        bindButton(ok.get());
        auto caption = engine::Text::create("OK");
        caption->setName("txt_ok");
        ok->addChild(caption);
        return true;
    }
    void onButtonClick(int tag) override { presses.push_back(tag); }
    std::vector<int> presses;

private:
    engine::Vec2 where_;
    std::string panel_;
};

class DriverTest : public AppTest {
protected:
    DriverTest() { toHome(); }
    // The order z decides which of two open dialogs counts as the higher one, and the tag goes
    // into the panel's name: tag 101 gives "panel_101". The dialog is returned as a counted
    // reference, so its presses can still be read if the screen lets it go.
    engine::RefPtr<TappedDialog> open(engine::Vec2 where, int z, int tag) {
        auto dialog = createDialog<TappedDialog>(where, "panel_" + std::to_string(tag));
        app->screen()->addChild(dialog, z, tag);
        return dialog;
    }
};

TEST_F(DriverTest, TapFindsTheNameInTheHighestShownDialogFirst) {
    // Both dialogs hold a button of the same name at different places, so the list that receives
    // the 7 shows which one the driver picked.
    auto lower = open({200, 300}, 10, 101);
    auto upper = open({500, 900}, 20, 102);
    run("tap btn_ok");
    EXPECT_TRUE(lower->presses.empty());
    EXPECT_EQ(upper->presses, std::vector<int>{7});

    // Hiding the upper dialog takes its button out of the search, and the same line now reaches
    // the lower one.
    upper->setVisible(false);
    run("tap btn_ok");
    EXPECT_EQ(lower->presses, std::vector<int>{7});
    EXPECT_FALSE(app->run("tap btn_missing"));
    EXPECT_EQ(app->lastError(), "line 1: no shown node named btn_missing\n");
}

TEST_F(DriverTest, TheDumpListsEveryDialogAndTheShownTexts) {
    auto lower = open({200, 300}, 10, 101);
    auto upper = open({500, 900}, 20, 102);
    upper->setVisible(false);
    // A hidden dialog stays in the list with "shown" false, but its texts are left out, so
    // txt_title comes from the lower dialog although the other has the higher order.
    Json state = app->dump();
    EXPECT_EQ(state["dialogs"], Json::parse(R"([
        {"class": "(anonymous namespace)::TappedDialog", "tag": 101, "z": 10, "parentTag": -1,
         "parent": "MainHomeScene", "shown": true},
        {"class": "(anonymous namespace)::TappedDialog", "tag": 102, "z": 20, "parentTag": -1,
         "parent": "MainHomeScene", "shown": false}])"));
    EXPECT_EQ(state["texts"]["txt_ok"], "OK");
    EXPECT_EQ(state["texts"]["txt_title"], "panel_101");
    EXPECT_EQ(state["texts"]["btn_play_caption"], "Play");

    // Shown texts that share a name: the topmost, and each by its nearest named ancestor.
    upper->setVisible(true);
    state = app->dump();
    EXPECT_EQ(state["texts"]["txt_title"], "panel_102");
    EXPECT_EQ(state["texts"]["panel_101/txt_title"], "panel_101");
    EXPECT_EQ(state["texts"]["panel_102/txt_title"], "panel_102");
}

TEST_F(DriverTest, TapsAreInDesignUnitsFromTheBottomLeft) {
    auto dialog = open({100, 50}, 10, 101);
    // The button covers x 50 to 150 and y 20 to 80, so x 40 misses by 10. A y counted from the top
    // would put the second tap near the upper edge of the screen, far from the button.
    run("tap 40 40");
    EXPECT_TRUE(dialog->presses.empty());
    run("tap 100 50");
    EXPECT_EQ(dialog->presses, std::vector<int>{7});
}

TEST_F(DriverTest, SettleWaitsForEveryActionThatEndsAndForOneOffTimers) {
    engine::Node* screen = app->screen();
    // An action that repeats for ever would keep settle waiting without end, so it does not count
    // against quiet; the finite delay that follows does.
    screen->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    EXPECT_TRUE(app->isQuiet());
    screen->runAction(engine::DelayTime::create(1.5f));
    EXPECT_FALSE(app->isQuiet());
    double before = app->time();
    run("settle");
    EXPECT_NEAR(app->time() - before, 1.5, 0.02);
    screen->scheduleOnce([](float) {}, 0.5f, "later");
    run("settle");
    // The timer starts once the delay is over, so 1.5 and 0.5 add up to 2.0. The tolerance is
    // doubled because two waits may each overrun a little.
    EXPECT_NEAR(app->time() - before, 2.0, 0.04);
    EXPECT_TRUE(app->dump()["quiet"]);
}

TEST_F(DriverTest, ADragMovesFrameByFrameAndSettleWaitsForTheGlide) {
    auto view = engine::ScrollView::create();
    view->setContentSize({720, 1280});
    view->setInnerContainerSize({720, 5000});
    view->jumpToPercentVertical(0);
    view->setName("scroll");
    app->screen()->addChild(view, 5);
    double before = app->time();
    // Dragging up from y 300 to 900 pulls the content up and uncovers what lies below, so the
    // percentage grows from 0. The drag itself takes its half second of game time, and the glide
    // begins at the release.
    run("drag 360 300 360 900 0.5");
    EXPECT_NEAR(app->time() - before, 0.5, 0.01);
    EXPECT_GT(view->percentVertical(), 0);
    EXPECT_TRUE(view->isMoving()) << "released with speed";
    EXPECT_FALSE(app->isQuiet());
    run("settle");
    EXPECT_FALSE(view->isMoving());
    EXPECT_TRUE(app->isQuiet());
}

TEST_F(DriverTest, SettleGivesUpAfterItsLimit) {
    app->screen()->runAction(engine::DelayTime::create(10));
    // The delay of 10 outlasts the limit of 1. The call reports that by returning false, but the
    // script line is no fault, so run() still succeeds.
    EXPECT_FALSE(app->settle(1));
    run("settle 1");
    EXPECT_FALSE(app->isQuiet());
}

TEST_F(DriverTest, FaultyLinesAreReportedAndTheRestRuns) {
    EXPECT_FALSE(app->run("wait x\nswap 1 1 up\nhost buy-ok\nkey home\nuntil LoadingScene 0.1\ndump"));
    EXPECT_EQ(app->lastError(),
              "line 1: cannot read \"wait x\"\n"
              "line 2: no board on screen\n"
              "line 3: cannot read \"host buy-ok\"\n"
              "line 4: cannot read \"key home\"\n"
              "line 5: still on MainHomeScene, not LoadingScene\n");
    EXPECT_EQ(app->lastDump()["scene"], "MainHomeScene");
}

TEST_F(DriverTest, EveryInputGoesThroughOnePlace) {
    std::vector<sim::Input::Kind> kinds;
    app->onInput = [&](const sim::Input& input) { kinds.push_back(input.kind); };
    // A tap and a key line each make two inputs, a press and a release. A drag of zero duration
    // still makes one move between its down and its up, so the order down, move, up holds for it
    // too.
    run("tap 1 1\nkey back\nbackground\nforeground\nclock 5\nhost video-available no\nhost video 1\n"
        "drag 1 1 5 5 0");
    EXPECT_EQ(engine::wallClock(), 5);
    using K = sim::Input::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::TouchDown, K::TouchUp, K::KeyPress, K::KeyRelease, K::Background,
                                     K::Foreground, K::Clock, K::VideoAvailable, K::Video, K::TouchDown,
                                     K::TouchMove, K::TouchUp}));
}

TEST_F(DriverTest, TheLevelLinesPlayOnTheBoardOfThePlayScene) {
    // btn_play is tapped twice: first on the home screen, then in the level-start dialog that
    // level1 opens. The settle between them lets that dialog arrive.
    run("tap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle\ntap btn_play\nuntil "
        "GameFightScene\nsettle");
    ASSERT_NE(app->board(), nullptr);
    EXPECT_EQ(app->dump()["board"]["chosen"], nullptr);
    run("touch 3 3");
    EXPECT_EQ(app->dump()["board"]["chosen"], sim::Json::array({3, 3}));
    // Arming a prop drops the chosen piece, so the next touch is the prop's and not the second
    // half of a swap; id 0 disarms.
    run("prop 1001");
    EXPECT_TRUE(app->dump()["board"]["flags"]["isPropArmed"]);
    EXPECT_EQ(app->dump()["board"]["chosen"], nullptr);
    run("prop 0");
    EXPECT_FALSE(app->dump()["board"]["flags"]["isPropArmed"]);
    EXPECT_FALSE(app->run("swap 99 0 up"));
    EXPECT_EQ(app->lastError(), "line 1: no piece at row 99 column 0\n");
}

}  // namespace

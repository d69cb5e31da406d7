/*
 * Drives a scroll view with simulated touches and frames and checks where its inner container ends
 * up and which events it reports. A finger moves the container directly; lifting it may start a
 * glide or a spring back, which runs on as frames are stepped until the view stops. Positions are
 * the container's y, from minY at the top of the content to 0 at its bottom. Since time passes
 * only through stepped frames, the results can be compared exactly.
 */
#include "engine/ui/scroll_view.h"

#include <vector>

#include "tests/ui/ui_test_support.h"

namespace engine {
namespace {

using Event = ScrollView::EventType;

// A view of 720 x 1280 onto a column five screens tall; it starts showing the bottom (y = 0).
class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() : view(ScrollView::create()) { setUp(view); }

    // Kept apart from the constructor so that a test can put another view through the same
    // preparation.
    void setUp(const RefPtr<ScrollView>& v) {
        v->setContentSize({720, 1280});
        v->setInnerContainerSize({720, 5 * 1280});
        v->setScrollCallback([this](ScrollView*, Event event) { events.push_back(event); });
        scene->addChild(v);
    }
    // At 0 the bottom is in view; scrolling up through the content makes this negative, down to
    // 1280 - 6400 = -5120.
    float y() const { return view->innerContainer()->position().y; }
    // A finger moving by `dy` in `moves` steps, one frame apart, then lifted.
    void drag(float dy, int moves) {
        Vec2 at{360, 640};
        backend.touchDown(at);
        for (int i = 0; i < moves; ++i) {
            // The frame comes before the move, so no frame passes between the last move and the
            // lift and the finger is still fast when it leaves. drag(300, 3) touches y = 740, 840
            // and 940, then lifts at 940.
            backend.step();
            at.y += dy / moves;
            backend.touchMove(at);
        }
        backend.touchUp(at);
    }
    bool saw(Event event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    void settle() {
        // The limit of 600 frames keeps a view that never stops from hanging the test; the checks
        // after it fail instead.
        for (int i = 0; i < 600 && view->isMoving(); ++i) backend.step();
    }

    RefPtr<ScrollView> view;
    std::vector<Event> events;
};

TEST_F(ScrollViewTest, ADragMovesTheContainerWithTheFinger) {
    EXPECT_EQ(view->minY(), -4 * 1280);
    backend.touchDown({360, 640});
    // No frame is stepped here: the container follows within the touch call itself, from 640 to
    // 500 by -140.
    backend.touchMove({360, 500});
    EXPECT_EQ(y(), -140);
    backend.touchMove({360, 540});
    EXPECT_EQ(y(), -100);
    EXPECT_TRUE(saw(Event::Scrolling));
    // Ten frames without a move let the finger's speed die away before it is lifted.
    for (int i = 0; i < 10; ++i) backend.step();
    backend.touchUp({360, 540});
    settle();
    EXPECT_EQ(y(), -100) << "a finger that rested before lifting leaves no glide";
    EXPECT_EQ(events.back(), Event::Stopped);
}

TEST_F(ScrollViewTest, WithoutBouncingTheEndsHold) {
    // The view already rests at its bottom bound, so this pull of 300 has nowhere to go while
    // bouncing is off.
    drag(300, 3);
    EXPECT_EQ(y(), 0);
    settle();
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, PulledPastAnEndItResistsAndSpringsBack) {
    view->setBounceEnabled(true);
    backend.touchDown({360, 640});
    // 100 units of finger give 50 of content, since the container is already at the bound.
    backend.touchMove({360, 740});
    EXPECT_EQ(y(), 50) << "past the end the content follows at half speed";
    backend.touchMove({360, 1640});
    EXPECT_GT(y(), 50);
    EXPECT_LE(y(), ScrollView::kMaxOvershoot * 1280) << "and never further than a quarter of the view";
    const float stretched = y();
    backend.touchMove({360, 1600});
    EXPECT_EQ(y(), stretched - 40) << "on the way back it follows the finger";
    backend.touchUp({360, 1600});
    EXPECT_TRUE(saw(Event::BounceBottom));
    settle();
    EXPECT_EQ(y(), 0) << "sprung back to the bound";
    EXPECT_EQ(events.back(), Event::Stopped);

    events.clear();
    // From the other end the same must hold downwards: at minY a pull of -400 leaves the bounds at
    // the top.
    view->jumpToPercentVertical(0);
    drag(-400, 4);
    settle();
    EXPECT_TRUE(saw(Event::BounceTop));
    EXPECT_EQ(y(), view->minY());
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndStops) {
    // 50 % is y = -2560. After the drag it is -2860, which leaves 2260 units before the top bound.
    view->jumpToPercentVertical(50);
    const float start = y();
    drag(-300, 3);  // 100 units a frame: 6000 units a second
    const float released = y();
    EXPECT_EQ(released, start - 300);
    backend.step();
    EXPECT_LT(y(), released) << "it glides on after the release";
    settle();
    EXPECT_FALSE(view->isMoving());
    const float glide = released - y();
    EXPECT_GT(glide, 1000);
    // A speed that decays exponentially covers at most speed / rate, here 6000 / kDeceleration;
    // the 1 leaves room for rounding.
    EXPECT_LT(glide, 6000 / ScrollView::kDeceleration + 1);
    EXPECT_EQ(events.back(), Event::Stopped);

    // The same frames give the same glide.
    const float end = y();
    view->jumpToPercentVertical(50);
    drag(-300, 3);
    settle();
    EXPECT_EQ(y(), end);
}

TEST_F(ScrollViewTest, AGlideStopsAtAnEndWithoutBouncing) {
    // 95 % is y = -256. The drag brings it to -106 at 3000 units a second, so the glide meets the
    // bound and must end exactly on it.
    view->jumpToPercentVertical(95);
    drag(150, 3);
    settle();
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, JumpsAndScrollsToAPercentage) {
    view->jumpToPercentVertical(0);
    EXPECT_EQ(y(), view->minY()) << "0 shows the top";
    EXPECT_EQ(view->percentVertical(), 0);
    view->jumpToPercentVertical(100);
    EXPECT_EQ(y(), 0) << "100 shows the bottom";

    view->scrollToPercentVertical(50, 0.5f);
    // Half of the time has passed, so the container must be strictly between its start at 0 and
    // its goal at -2560; the exact place depends on the easing and is left open.
    backend.advance(0.25);
    EXPECT_LT(y(), 0);
    EXPECT_GT(y(), view->minY() / 2);
    backend.advance(0.25);
    EXPECT_FLOAT_EQ(view->percentVertical(), 50);
    EXPECT_FALSE(view->isMoving());
}

TEST_F(ScrollViewTest, StoresItsClippingRectangleAndScrollBar) {
    view->setPosition(10, 20);
    view->setScale(0.5f);
    // The rectangle follows the scale: 720 x 1280 at 0.5 gives 360 x 640 from the view's position.
    EXPECT_EQ(view->clippingRect(), Rect(10, 20, 360, 640));
    EXPECT_TRUE(view->isScrollBarEnabled());
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarEnabled());
}

// The map's way of telling a tap from a scroll: the overrides run, and so does the view.
class TapScrollView : public ScrollView {
public:
    bool onTouchBegan(const Touch& touch) override {
        start = touch.location;
        return ScrollView::onTouchBegan(touch);
    }
    void onTouchEnded(const Touch& touch) override {
        // The comparison yields 0 or 1, which is added to the count. Only the vertical distance
        // matters, so a sideways swipe still counts as a tap.
        taps += std::abs(touch.location.y - start.y) < 15;
        // The base class has to see the end of the touch too, or the drag it began would stay
        // open.
        ScrollView::onTouchEnded(touch);
    }
    Vec2 start;
    int taps = 0;
};

TEST_F(ScrollViewTest, ASubclassOverridingTheTouchHandlersStillScrolls) {
    // The fixture's own view leaves the scene so that it cannot take the touches meant for the
    // subclass.
    view->removeFromParent();
    auto map = make<TapScrollView>();
    // The helpers work on this member, so y() and settle() now follow the new view.
    view = map;
    setUp(view);
    drag(-200, 2);
    EXPECT_EQ(y(), -200);
    EXPECT_EQ(map->taps, 0);
    // The glide after the drag must end first, so that the tap meets a resting view.
    settle();
    backend.tap({100, 100});
    EXPECT_EQ(map->taps, 1);
    EXPECT_EQ(map->start, (Vec2{100, 100}));
}

}  // namespace
}  // namespace engine

/*
 * Drives buttons, scroll views, images, loading bars and texts by simulated touches and drawn
 * frames, then checks what they report, measure and draw. The button tests share one scene: a
 * listener under the button counts the touches that get past it, so a tap shows as phases on the
 * button, as a count below it, or as neither. What a picture or bar draws is read from the quads
 * of the latest frame, and log lines show that a missing file was reported. The sizes expected
 * come from the fixture's pictures and font.
 */
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_test_support.h"

namespace engine {
namespace {

using Phase = Widget::TouchEventType;

// Since beginFrame empties the list, quads holds one frame at a time in drawing order, and an
// index into it names the node drawn at that place.
struct RecordingRenderer : Renderer {
    void beginFrame() override { quads.clear(); }
    void drawQuad(const Quad& quad) override { quads.push_back(quad); }
    std::vector<Quad> quads;
};

// Maps both ends of the picture's width through the quad's transform, so the position cancels out
// and the scale remains: 200 units of picture at scale 2 give 400. It measures along x and so
// expects a quad that is not rotated.
float drawnWidth(const Quad& quad) {
    return quad.transform.apply(Vec2{quad.textureRect.size.width, 0}).x - quad.transform.apply(Vec2{0, 0}).x;
}

class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        // A full-screen listener below the button, which hears what the button lets through.
        auto below = Node::create();
        scene->addChild(below);
        auto listener = EventListenerTouchOneByOne::create();
        // The comma counts the touch first and then returns true, which claims it.
        listener->onTouchBegan = [this](const Touch&) { return ++belowTouches, true; };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, below.get());

        button = Button::create("images/picture.png");  // 40 x 30, anchored at its centre
        button->setPosition(100, 100);
        button->addTouchEventListener([this](Widget* widget, Phase phase) {
            EXPECT_EQ(widget, button.get());
            phases.push_back(phase);
        });
        // Order 1 puts the button above the node at order 0, so scene-graph priority asks the
        // button first and the counter hears just what it leaves.
        scene->addChild(button, 1);
    }

    RefPtr<Button> button;
    std::vector<Phase> phases;
    int belowTouches = 0;
};

TEST_F(ButtonTest, ReportsTheTouchPhases) {
    // Centred at (100, 100), the button covers x 80 to 120 and y 85 to 115: x 110 is on it and x
    // 150 is off it. Moves off the button still report Moved; the place of the release decides
    // between Ended and Cancelled.
    backend.touchDown({110, 105});
    backend.touchMove({150, 105});
    EXPECT_FALSE(button->isHighlighted()) << "the finger has left the button";
    backend.touchMove({110, 105});
    backend.touchUp({110, 105});
    EXPECT_EQ(phases, (std::vector{Phase::Began, Phase::Moved, Phase::Moved, Phase::Ended}));

    phases.clear();
    backend.touchDown({100, 100});
    backend.touchUp({300, 300});
    EXPECT_EQ(phases, (std::vector{Phase::Began, Phase::Cancelled})) << "released outside";

    phases.clear();
    backend.touchDown({100, 100});
    director().eventDispatcher().dispatchTouchCancelled({100, 100});
    EXPECT_EQ(phases, (std::vector{Phase::Began, Phase::Cancelled}));
    EXPECT_EQ(belowTouches, 0) << "the button swallows the touches it claims";
}

TEST_F(ButtonTest, HitsItsContentBoxInItsOwnSpace) {
    button->setRotation(90);  // now 30 wide and 40 tall on the screen
    button->setScale(2);      // 60 x 80
    // The half sizes on the screen are now 30 across and 40 up, so 28 and 38 hit and 35 misses.
    // Were the rotation ignored they would be 40 and 30, and the last two taps would swap results.
    backend.tap({100 + 28, 100});
    backend.tap({100, 100 + 38});
    EXPECT_EQ(phases.size(), 4u);
    backend.tap({100 + 35, 100});
    EXPECT_EQ(phases.size(), 4u);
    EXPECT_EQ(belowTouches, 1) << "a miss reaches the node below";
}

TEST_F(ButtonTest, DimButtonsWorkAndDisabledOnesLetTouchesThrough) {
    button->setBright(false);
    EXPECT_EQ(button->brightness(), Widget::kDimBrightness);
    // A dim button still gets Began and Ended, two phases a tap; brightness is looks alone, while
    // setEnabled decides about touches.
    backend.tap({100, 100});
    EXPECT_EQ(phases.size(), 2u);
    button->setBright(true);
    EXPECT_EQ(button->brightness(), 1);

    button->setEnabled(false);
    backend.tap({100, 100});
    EXPECT_EQ(phases.size(), 2u);
    EXPECT_EQ(belowTouches, 1);

    button->setEnabled(true);
    button->setVisible(false);
    backend.tap({100, 100});
    EXPECT_EQ(phases.size(), 2u) << "a hidden button takes no touches";
}

TEST_F(ButtonTest, TakesTouchesAgainAfterLeavingAndReenteringTheScene) {
    RefPtr<Button> kept = button;
    button->removeFromParent();
    backend.tap({100, 100});
    EXPECT_TRUE(phases.empty());
    scene->addChild(button, 1);
    backend.tap({100, 100});
    EXPECT_EQ(phases.size(), 2u);

    button->setTouchEnabled(false);
    backend.tap({100, 100});
    EXPECT_EQ(phases.size(), 2u);
    // Two of the three taps got through: the one while the button was out of the scene and the one
    // with its touch switched off.
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(ButtonTest, ClippedAwayPartsOfAScrollViewTakeNoTouches) {
    auto view = ScrollView::create();
    view->setContentSize({200, 100});
    view->setInnerContainerSize({200, 400});
    scene->addChild(view, 2);
    RefPtr<Button> inside = Button::create("images/picture.png");
    inside->setPosition(50, 150);  // above the view's window
    inside->addTouchEventListener([this](Widget*, Phase phase) { phases.push_back(phase); });
    view->innerContainer()->addChild(inside);

    // The button spans y 135 to 165 and the view's window ends at 100, so this tap is on the
    // button but outside the window that clips it.
    backend.tap({50, 150});
    EXPECT_TRUE(phases.empty());
    // The container is 300 taller than the window and half of that is 150, which brings the
    // button's centre from y 150 to 0, with its upper half inside the window.
    view->jumpToPercentVertical(50);  // the container moves down by 150
    backend.tap({50, 0});
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(UiTest, ImagesBarsAndTextsShowWhatTheyAreGiven) {
    auto image = ImageView::create("images/picture.png");
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->loadTexture("images/bar.png"));
    EXPECT_EQ(image->contentSize(), (Size{200, 20}));
    EXPECT_FALSE(ImageView::create("images/nowhere.png"));
    EXPECT_TRUE(logged("images/nowhere.png"));

    RecordingRenderer recorder;
    director().setRenderer(&recorder);
    // Set after loadTexture, which gives the image its picture's size; the 200 wide picture must
    // now stretch to 400.
    image->setContentSize({400, 40});
    auto bar = LoadingBar::create("images/bar.png");
    ASSERT_TRUE(bar);
    bar->setPercent(40);
    scene->addChild(image);
    scene->addChild(bar);
    backend.step();
    ASSERT_EQ(recorder.quads.size(), 2u);
    EXPECT_EQ(drawnWidth(recorder.quads[0]), 400) << "the picture fills the image's size";
    EXPECT_EQ(recorder.quads[1].textureRect, Rect(0, 0, 80, 20)) << "the bar shows 40 % of its picture";
    EXPECT_EQ(drawnWidth(recorder.quads[1]), 80);
    // The recorder lives on this test's stack, so the director has to let go of it before the test
    // returns.
    director().setRenderer(nullptr);
    bar->setPercent(150);
    EXPECT_EQ(bar->percent(), 100);
    EXPECT_EQ(bar->contentSize(), (Size{200, 20})) << "the bar keeps its size";
}

TEST_F(UiTest, TextsShowTheirStringInTheirFontAtTheirSize) {
    auto text = Text::create("moves");
    text->setString("12");
    EXPECT_EQ(text->string(), "12");
    // Two glyphs make 20 x 20 at the font's own size; size 40 over a line height of 20 is scale 2,
    // hence 40 x 40.
    text->setFontSize(40);  // the fixture font's glyphs are 10 wide and its lines 20 high
    EXPECT_EQ(text->contentSize(), (Size{40, 40}));
    ASSERT_TRUE(text->label());
    EXPECT_EQ(text->label()->scale(), 2);

    text->setFontSize(20);
    text->setString("aaaa bbbb cccc");
    // Ten glyphs fit in 100. "aaaa bbbb" takes nine and the third word would make fourteen, so it
    // moves to the next line.
    text->setTextAreaSize({100, 60});
    EXPECT_EQ(text->contentSize(), (Size{100, 60}));
    EXPECT_EQ(text->label()->getString(), "aaaa bbbb\ncccc") << "wraps between words";
    // An empty area switches wrapping off, and the size follows the string again: 14 glyphs of 10
    // are 140.
    text->setTextAreaSize({});
    EXPECT_EQ(text->contentSize(), (Size{140, 20}));
    text->setString("aaaa bbbb cccc dd");
    // Fourteen glyphs fit, which would leave "dd" alone on the last line; the wrap sends "cccc"
    // down with it.
    text->setTextAreaSize({140, 60});
    EXPECT_EQ(text->label()->getString(), "aaaa bbbb\ncccc dd") << "no last line of one short word";
    text->setAlignment(TextAlignment::Center);
    EXPECT_EQ(text->label()->alignment(), TextAlignment::Center);
    EXPECT_EQ(text->label()->position(), (Vec2{70, 60})) << "the lines hang from the area's top middle";

    // A font that cannot be loaded leaves the text without a label, yet it keeps its string, so
    // callers must check label() before using it.
    auto missing = Text::create("7", "fonts/nowhere.fnt");
    EXPECT_FALSE(missing->label());
    EXPECT_EQ(missing->string(), "7");
    EXPECT_TRUE(logged("fonts/nowhere.fnt"));
}

}  // namespace
}  // namespace engine

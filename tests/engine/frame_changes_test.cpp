// Frames are drawn only where they differ from the one shown: the comparison of two frames'
// quads, and the director drawing accordingly.
#include "engine/render/frame_changes.h"

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine_test.h"

using namespace engine;

namespace {

const Rect kScreen({0, 0}, kDesignSize);
constexpr float kMargin = 2;

// The boxes in the tables are filled in by position, so {100, 100, 50, 50, 0, 128} is a 50 by 50
// box with the first texture and opacity 128.
struct Box {
    float x, y, width, height;
    int texture = 0;  // which of two textures
    uint8_t opacity = 255;
};

class ChangesBetween : public ::testing::Test {
protected:
    // The record is fed through beginFrame and drawQuad, as a renderer would be, and the order of
    // the boxes becomes the drawing order.
    FrameRecord record(const std::vector<Box>& boxes) {
        FrameRecord frame;
        frame.beginFrame();
        for (const Box& box : boxes) {
            Quad quad;
            quad.texture = box.texture ? second.get() : first.get();
            quad.textureRect = Rect(0, 0, box.width, box.height);
            // The place of a box is only in its transform, so moving one leaves its texture
            // rectangle as it was, while resizing changes that too.
            quad.transform = AffineTransform::translation(box.x, box.y);
            quad.opacity = box.opacity;
            frame.drawQuad(quad);
        }
        return frame;
    }

    // The two textures have the same size and no picture, so only their identity can make a quad
    // count as changed.
    RefPtr<Texture> first = make<Texture>("first.png", LoadedImage{{64, 64}, nullptr}, nullptr);
    RefPtr<Texture> second = make<Texture>("second.png", LoadedImage{{64, 64}, nullptr}, nullptr);
};

// The expected areas are grown by the same margin that is passed to the comparison, so the tables
// can give the plain boxes.
Rect grownBox(float x, float y, float width, float height) {
    return Rect(x, y, width, height).grown(kMargin);
}

TEST_F(ChangesBetween, OnlyQuadsThatCameWentOrChangedCount) {
    // The background is the same in every frame that has it and covers the screen; if it counted
    // as changed, each case would come out whole.
    const Box background{0, 0, 720, 1280}, a{100, 100, 50, 50}, b{400, 900, 20, 20};
    struct Case {
        const char* what;
        std::vector<Box> before, after;
        std::vector<Rect> areas;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the same quads", {background, a, b}, {background, a, b}, {}},
        {"one moved far", {background, a, b}, {background, {300, 500, 50, 50}, b},
         {grownBox(100, 100, 50, 50), grownBox(300, 500, 50, 50)}},
        {"one moved a little: one area", {background, a, b}, {background, {110, 100, 50, 50}, b},
         {grownBox(100, 100, 60, 50)}},
        {"one came between others", {background, a, b}, {background, a, {600, 10, 30, 30}, b},
         {grownBox(600, 10, 30, 30)}},
        {"one went", {background, a, b}, {background, b}, {grownBox(100, 100, 50, 50)}},
        {"two changed places in the drawing order", {background, a, b}, {background, b, a},
         {grownBox(400, 900, 20, 20)}},
        {"another texture", {background, a, b}, {background, {100, 100, 50, 50, 1}, b},
         {grownBox(100, 100, 50, 50)}},
        {"another opacity", {background, a, b}, {background, {100, 100, 50, 50, 0, 128}, b},
         {grownBox(100, 100, 50, 50)}},
        {"off the screen", {background, {-200, 0, 50, 50}}, {background, {-150, 0, 50, 50}}, {}},
        {"from nothing", {}, {a}, {grownBox(100, 100, 50, 50)}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Old and new places are joined when they overlap: a box moved from x 100 to 110 covers
        // 100 to 160, one area 60 wide, while a far move leaves two areas. When a and b swap
        // places, redrawing b's area alone is enough. Boxes that stay left of the screen give no
        // area at all.
        FrameChanges changes = changesBetween(record(c.before), record(c.after), kScreen, kMargin);
        EXPECT_FALSE(changes.whole) << c.what;
        EXPECT_EQ(changes.areas, c.areas) << c.what;
    }
}

TEST_F(ChangesBetween, MostOfTheScreenOrManyScatteredChangesAreMerged) {
    // The two places together cover 710 of the 1280 rows, about 55 % of the screen. That is enough
    // for a whole redraw, and the list of areas is then left empty.
    FrameChanges big =
        changesBetween(record({{0, 0, 720, 700}}), record({{0, 10, 720, 700}}), kScreen, kMargin);
    EXPECT_TRUE(big.whole);
    EXPECT_TRUE(big.areas.empty());

    std::vector<Box> before, after;
    // The boxes form a grid of 8 columns and 5 rows, each moved 3 to the right. Box 13, for
    // instance, stands at 450,250. They are too far apart to overlap, so without merging there
    // would be 40 areas.
    for (int i = 0; i < 40; ++i) {
        before.push_back({static_cast<float>(i % 8) * 90, static_cast<float>(i / 8) * 250, 10, 10});
        after.push_back({static_cast<float>(i % 8) * 90 + 3, static_cast<float>(i / 8) * 250, 10, 10});
    }
    FrameChanges scattered = changesBetween(record(before), record(after), kScreen, kMargin);
    ASSERT_FALSE(scattered.whole);
    EXPECT_LE(scattered.areas.size(), 8u);
    for (const Box& box : before) {
        // Old and new place together are 13 wide: the 10 of the box and the 3 it moved.
        Rect moved = Rect(box.x, box.y, 13, 10);
        bool covered = false;
        for (const Rect& area : scattered.areas) {
            // The intersection equals the box only when one area contains it entirely, so a box
            // split between two areas would not pass.
            covered = covered || area.intersection(moved) == moved;
        }
        EXPECT_TRUE(covered) << "the box at " << box.x << "," << box.y;
    }
}

class DrawnFrames : public EngineTest {
protected:
    // The sprites stand 100 apart in a row, far enough that the area around one does not reach the
    // next. The last step draws them, so a test starts from a screen already shown.
    Scene* sceneOfSprites(int count) {
        director().fileUtils().setAssetRoot(VINTARO_ENGINE_FIXTURES);
        Scene* scene = startScene();
        for (int i = 0; i < count; ++i) {
            RefPtr<Sprite> sprite = Sprite::create("pic.png");
            sprite->setPosition(100 + 100 * i, 100);
            scene->addChild(sprite);
        }
        backend.step();
        return scene;
    }
};

TEST_F(DrawnFrames, AStillScreenIsDrawnOnceAndThenOnlyWhereItChanges) {
    Scene* scene = sceneOfSprites(3);
    // Taking the changes also clears them, which is why the check after a still second finds none.
    EXPECT_TRUE(director().takeDrawnChanges().whole);
    uint64_t drawn = director().drawnFrames();

    backend.advance(1);
    EXPECT_EQ(director().drawnFrames(), drawn) << "nothing changed";
    EXPECT_FALSE(director().takeDrawnChanges().any());

    Node* moving = scene->children()[1].get();
    moving->runAction(MoveBy::create(0.5f, {0, 20}));
    backend.advance(0.5);
    // Half a second at 60 steps a second makes 30 frames, each with the sprite in a new place.
    EXPECT_EQ(director().drawnFrames(), drawn + 30) << "a frame for each step of the move";
    // The areas gathered during the long move are thrown away, so the next ones come from a single
    // step.
    director().takeDrawnChanges();
    moving->runAction(MoveBy::create(1 / 60.0f, {0, 1}));
    backend.step();
    FrameChanges changes = director().takeDrawnChanges();
    ASSERT_FALSE(changes.whole);
    ASSERT_FALSE(changes.areas.empty());
    for (const Rect& area : changes.areas) {
        EXPECT_TRUE(area.intersects(moving->boundingBox())) << "only around the moving sprite";
    }
    EXPECT_EQ(backend.renderer().lastFrameQuads(), 1u) << "the others are not under its area";

    backend.advance(1);
    // The 30 frames of the first move and the one of the second make 31; the second that followed
    // added none.
    EXPECT_EQ(director().drawnFrames(), drawn + 31) << "the moves have ended";
    // Nothing has moved, so only this request can bring the whole frame with its three quads.
    director().redrawWhole();
    backend.step();
    EXPECT_TRUE(director().takeDrawnChanges().whole);
    EXPECT_EQ(backend.renderer().lastFrameQuads(), 3u);
}

TEST_F(DrawnFrames, ARendererThatKeepsNoPictureGetsWholeFrames) {
    // It counts whole frames and asked-for areas apart, so a partial redraw would show up in the
    // second count.
    struct Whole : Renderer {
        void beginFrame() override { ++frames; }
        void redrawArea(const Rect&) override { ++areas; }
        void drawQuad(const Quad&) override {}
        int frames = 0, areas = 0;
    } whole;
    Scene* scene = sceneOfSprites(2);
    director().setRenderer(&whole);
    backend.advance(1);
    // The new renderer has shown nothing yet, so it gets one frame of a still scene and none for
    // the rest of the second.
    EXPECT_EQ(whole.frames, 1);
    scene->children()[0]->setPosition(300, 300);
    backend.step();
    EXPECT_EQ(whole.frames, 2);
    EXPECT_EQ(whole.areas, 0);
    // The renderer is a local of this test and the director outlives it, so the pointer is taken
    // back first.
    director().setRenderer(nullptr);
}

}  // namespace

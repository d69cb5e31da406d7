/*
 * Checks how sprites get their pictures, from single image files or from atlas frames, and how
 * long the caches keep them. The fixture points the file lookup at the engine's fixture folder
 * before each test, and a small capturing renderer exposes the quad a sprite would draw. Frames
 * hold their atlas texture and sprites hold what they show, so the cache sizes after a scene
 * change or a purge tell what is still in use. Failed loads must return nothing, leave a log line
 * and keep existing sprites as they were.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"
#include "engine_test.h"

using namespace engine;

namespace {

class SpriteTest : public EngineTest {
protected:
    void SetUp() override { director().fileUtils().setAssetRoot(VINTARO_ENGINE_FIXTURES); }
    SpriteFrameCache& frames() { return director().spriteFrameCache(); }

    // The quad a sprite draws at the origin of design space.
    Quad quadOf(Sprite& sprite) {
        struct Capture : Renderer {
            void drawQuad(const Quad& q) override { quad = q; }
            Quad quad;
        } capture;
        // Drawn with the identity transform, the quad carries only the sprite's own offset and
        // rotation. The capture keeps the last quad it is given.
        sprite.draw(capture, AffineTransform::identity(), 255);
        return capture.quad;
    }
};

TEST_F(SpriteTest, APictureOnlyTheSceneThatWentShowedIsDroppedWithIt) {
    frames().addSpriteFramesWithFile("atlas2.plist");
    auto first = Scene::create();
    first->addChild(Sprite::create("pic.png"));
    first->addChild(Sprite::create("header_only.jpg"));
    director().replaceScene(first);
    backend.step();
    // Three textures are in use: the atlas, pic.png and header_only.jpg.
    EXPECT_EQ(director().textureCache().size(), 3u);
    auto next = Scene::create();
    next->addChild(Sprite::create("pic.png"));
    // The test's own reference has to go, or the first scene would outlive its replacement and
    // keep header_only.jpg in use.
    first.reset();
    director().replaceScene(next);
    backend.step();
    EXPECT_EQ(director().textureCache().size(), 2u)
        << "the atlas its frames hold, and pic.png the new scene shows";
}

}  // namespace

TEST_F(SpriteTest, AtlasFramesOfBothFormatsWithOffsetsAndRotation) {
    LogCapture logs;
    ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas2.plist"));
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sub/atlas3.plist"));
    // A bad frame is logged and skipped while the rest of its atlas still loads, so both calls
    // succeed and three frames remain.
    EXPECT_TRUE(logs.contains("bad atlas frame broken.png"));
    EXPECT_EQ(frames().size(), 3u);

    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
        Size texture;
    };
    Case cases[] = {
        {"plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}, {64, 32}},
        {"trimmed.png", {16, 0, 10, 8}, true, {2, -1}, {16, 16}, {64, 32}},
        {"packed.png", {4, 2, 12, 20}, true, {-1, 3}, {14, 28}, {32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Sprite::createWithFrameName(c.name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->contentSize(), c.original);
        EXPECT_EQ(sprite->anchorPoint(), (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(sprite->texture()->pixelSize(), c.texture);
        Quad quad = quadOf(*sprite);
        EXPECT_EQ(quad.textureRect, c.rect);
        EXPECT_EQ(quad.rotated, c.rotated);
        // The trimmed part sits centred in the original, moved by the offset.
        Vec2 origin = quad.transform.apply(Vec2{0, 0});
        // For trimmed.png that is (16 - 10) / 2 + 2 = 5 across and (16 - 8) / 2 - 1 = 3 up; for
        // packed.png it is 0 and 7. The size is the one before rotation.
        EXPECT_FLOAT_EQ(origin.x, (c.original.width - c.rect.size.width) / 2 + c.offset.x);
        EXPECT_FLOAT_EQ(origin.y, (c.original.height - c.rect.size.height) / 2 + c.offset.y);
    }
}

TEST_F(SpriteTest, ImagesTextureRectsAndMissingPictures) {
    auto picture = Sprite::create("pic.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->contentSize(), (Size{20, 10}));
    picture->setTextureRect({0, 0, 20, 4});  // the top four rows only
    EXPECT_EQ(picture->contentSize(), (Size{20, 4}));
    EXPECT_EQ(quadOf(*picture).textureRect, Rect(0, 0, 20, 4));
    // The picture is 10 rows high, so a rectangle from row 6 with height 8 is cut to 4 rows, and
    // the content size follows the cut one.
    picture->setTextureRect({0, 6, 20, 8});  // past the bottom: only the four rows there are
    EXPECT_EQ(picture->contentSize(), (Size{20, 4}));
    EXPECT_EQ(quadOf(*picture).textureRect, Rect(0, 6, 20, 4));

    auto photo = Sprite::create("header_only.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->contentSize(), (Size{40, 30}));

    LogCapture logs;
    // A missing file, an unknown frame and a file that is no image each give a null sprite and a
    // log line of their own.
    EXPECT_FALSE(Sprite::create("nothing.png"));
    EXPECT_FALSE(Sprite::createWithFrameName("nothing.png"));
    EXPECT_FALSE(Sprite::create("root.txt"));  // not an image
    EXPECT_TRUE(logs.contains("missing file: nothing.png"));
    EXPECT_TRUE(logs.contains("missing sprite frame: nothing.png"));
    EXPECT_TRUE(logs.contains("unreadable image: root.txt"));
    EXPECT_FALSE(picture->setSpriteFrame("nothing.png"));
    EXPECT_EQ(picture->contentSize(), (Size{20, 4}));  // keeps what it showed
}

TEST_F(SpriteTest, PurgeKeepsWhatNodesUse) {
    frames().addSpriteFramesWithFile("atlas2.plist");
    auto used = Sprite::createWithFrameName("trimmed.png");
    auto image = Sprite::create("pic.png");
    // This sprite is gone at the end of the statement, but the cache keeps its texture until a
    // purge, hence the count of 3.
    Sprite::create("header_only.jpg");
    EXPECT_EQ(director().textureCache().size(), 3u);
    director().purgeCachedData();
    // Only the frame a sprite shows survives, and through it the atlas texture. The other frames
    // and header_only.jpg have no user left.
    EXPECT_EQ(frames().size(), 1u);
    EXPECT_NE(frames().getSpriteFrame("trimmed.png"), nullptr);
    EXPECT_EQ(director().textureCache().size(), 2u);  // the atlas and pic.png
    used.reset();
    image.reset();
    // With both sprites released, the same call empties the two caches; the frame has to go for
    // its atlas to be free.
    director().purgeCachedData();
    EXPECT_EQ(frames().size(), 0u);
    EXPECT_EQ(director().textureCache().size(), 0u);
}

TEST_F(SpriteTest, BrokenAtlasesAreRefused) {
    LogCapture logs;
    EXPECT_FALSE(frames().addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(frames().addSpriteFramesWithFile("shared.txt"));
    // Neither the missing file nor the malformed one leaves a partial set of frames behind.
    EXPECT_EQ(frames().size(), 0u);
    EXPECT_TRUE(logs.contains("malformed plist shared.txt"));
}

// Frames drawn with SDL's software renderer into memory and read back pixel by pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/backend/sdl/sdl_image.h"
#include "engine/scene/sprite.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

constexpr int kBlock = 16;
constexpr SDL_Color kBlack{0, 0, 0, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

bool near(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

std::string describe(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

#define EXPECT_PIXEL(backend, x, y, colour)           \
    EXPECT_PRED2(near, (backend).pixel(x, y), colour) \
        << "at " << (x) << "," << (y) << ": " << describe((backend).pixel(x, y))

class RenderTest : public ::testing::Test {
protected:
    // A picture of 16 x 16 pixel blocks, one per colour (with its alpha), in a row, saved as "<name>.png"
    // under the asset root.
    std::string writePicture(const std::string& name, const std::vector<SDL_Color>& row) {
        int width = static_cast<int>(row.size()) * kBlock;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, kBlock, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            SDL_Rect block{i * kBlock, 0, kBlock, kBlock};
            SDL_FillRect(surface, &block,
                         SDL_MapRGBA(surface->format, row[i].r, row[i].g, row[i].b, row[i].a));
        }
        std::string path = name + ".png";
        EXPECT_EQ(IMG_SavePNG(surface, (folder.path() / path).c_str()), 0);
        SDL_FreeSurface(surface);
        return path;
    }

    // Shows `sprite` alone, anchored at its bottom-left corner unless told otherwise. The first
    // frame has SDL scale the picture; later ones, drawn whole again though nothing changed, copy
    // a copy made to size (and blend it themselves): both must look the same. (A frame stored
    // turned is drawn as triangles, with nearest sampling, until its copy is made.)
    void show(OffscreenBackend& backend, RefPtr<Sprite> sprite, Vec2 at, Vec2 scale, Vec2 anchor = {0, 0}) {
        ASSERT_TRUE(sprite);
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        sprite->setScale(scale.x, scale.y);
        auto scene = Scene::create();
        scene->addChild(sprite);
        Director::instance().runWithScene(scene);
        backend.step();
        std::vector<SDL_Color> first = pixels(backend);
        for (int i = 0; i < 2; ++i) {
            Director::instance().redrawWhole();
            backend.step();
        }
        if (sprite->spriteFrame()->isRotated()) return;
        expectSamePicture(first, pixels(backend));
    }

    static void expectSamePicture(const std::vector<SDL_Color>& first, const std::vector<SDL_Color>& later) {
        ASSERT_EQ(first.size(), later.size());
        for (size_t i = 0; i < first.size(); ++i) {
            if (!near(first[i], later[i])) {
                FAIL() << "the pictures differ at pixel " << i << ": " << describe(first[i]) << " then "
                       << describe(later[i]);
            }
        }
    }

    static std::vector<SDL_Color> pixels(const OffscreenBackend& backend) {
        std::vector<SDL_Color> all;
        for (int y = 0; y < backend.picture()->h; ++y) {
            for (int x = 0; x < backend.picture()->w; ++x) all.push_back(backend.pixel(x, y));
        }
        return all;
    }

    RefPtr<Sprite> sprite(const std::string& picture) {
        Director::instance().fileUtils().setAssetRoot(folder.path().string());
        return Sprite::create(picture);
    }

    TempFolder folder;
};

TEST_F(RenderTest, DesignUpIsPictureUpAndQuadsLandWhereTheyArePlaced) {
    OffscreenBackend backend;
    std::string red = writePicture("red", {kRed});
    show(backend, sprite(red), {50, 50}, {100.0f / kBlock, 100.0f / kBlock});
    // Design (50..150, 50..150), y up, is rows 1130..1230 of the picture.
    EXPECT_PIXEL(backend, 100, 1180, kRed);
    EXPECT_PIXEL(backend, 52, 1228, kRed);
    EXPECT_PIXEL(backend, 100, 1100, kBlack);
    EXPECT_PIXEL(backend, 160, 1180, kBlack);
    TempFolder out;
    EXPECT_TRUE(backend.savePng((out.path() / "shot.png").string()));
    SDL_Surface* saved = IMG_Load((out.path() / "shot.png").c_str());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->w, 720);
    EXPECT_EQ(saved->h, 1280);
    SDL_FreeSurface(saved);
}

TEST_F(RenderTest, TheDesignAreaIsLetterboxedIntoAnyPictureSize) {
    struct Case {
        Size picture;
        SDL_Rect shown;  // where the design area is expected, in pixels
    };
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}},
        {{400, 400}, {88, 0, 225, 400}},    // bars left and right
        {{1280, 720}, {438, 0, 405, 720}},  // landscape
        {{450, 900}, {0, 50, 450, 800}},    // bars above and below
    };
    std::string white = writePicture("white", {kWhite});
    for (const Case& c : cases) {
        OffscreenBackend backend(c.picture);
        show(backend, sprite(white), {0, 0}, {kDesignSize.width / kBlock, kDesignSize.height / kBlock});
        const SDL_Rect& r = c.shown;
        SCOPED_TRACE(std::to_string(static_cast<int>(c.picture.width)) + " x " +
                     std::to_string(static_cast<int>(c.picture.height)));
        EXPECT_PIXEL(backend, r.x + 2, r.y + 2, kWhite);
        EXPECT_PIXEL(backend, r.x + r.w - 3, r.y + r.h - 3, kWhite);
        if (r.x > 0) {
            EXPECT_PIXEL(backend, r.x - 3, r.y + r.h / 2, kBlack);
            EXPECT_PIXEL(backend, r.x + r.w + 2, r.y + r.h / 2, kBlack);
        }
        if (r.y > 0) {
            EXPECT_PIXEL(backend, r.x + r.w / 2, r.y - 3, kBlack);
            EXPECT_PIXEL(backend, r.x + r.w / 2, r.y + r.h + 2, kBlack);
        }
    }
}

TEST_F(RenderTest, FramesStoredTurnedAndTurnedNodesShowTheRightWayRound) {
    OffscreenBackend backend;
    std::string strip = writePicture("strip", {kGreen, kRed, kBlue});
    RefPtr<Sprite> picture = sprite(strip);
    ASSERT_TRUE(picture);
    // The red and blue blocks: as they are stored (red left of blue), and as a frame stored turned
    // a quarter clockwise, which shows upright with red below blue.
    auto flat = SpriteFrame::create(picture->texture(), Rect(kBlock, 0, 2 * kBlock, kBlock));
    auto turned = SpriteFrame::create(picture->texture(), Rect(kBlock, 0, kBlock, 2 * kBlock), true);
    struct Case {
        SpriteFrame* frame;
        float rotation;  // upright nodes are copied as rectangles, turned ones drawn as triangles
        int x, y;        // a pixel that shows...
        SDL_Color colour;
    };
    // The node is centred at design (150, 200), pixel (150, 1080).
    const Case cases[] = {
        {turned.get(), 0, 150, 1150, kRed},    {turned.get(), 0, 150, 1010, kBlue},
        {turned.get(), 180, 150, 1150, kBlue}, {turned.get(), 180, 150, 1010, kRed},
        {turned.get(), 90, 80, 1080, kRed},    {turned.get(), 90, 220, 1080, kBlue},
        {flat.get(), 0, 80, 1080, kRed},       {flat.get(), 0, 220, 1080, kBlue},
        {flat.get(), 90, 150, 1010, kRed},     {flat.get(), 90, 150, 1150, kBlue},
        {turned.get(), 0, 150, 1200, kBlack},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> piece = Sprite::createWithFrame(c.frame);
        piece->setRotation(c.rotation);
        show(backend, piece, {150, 200}, {100.0f / kBlock, 100.0f / kBlock}, {0.5f, 0.5f});
        SCOPED_TRACE(std::string(c.frame == flat.get() ? "flat" : "turned") + " frame, rotation " +
                     std::to_string(c.rotation));
        EXPECT_PIXEL(backend, c.x, c.y, c.colour);
    }
}

TEST_F(RenderTest, ColourOpacityAndBrightnessModulateThePicture) {
    struct Case {
        Color3 colour;
        uint8_t opacity;
        float brightness;
        SDL_Color expected;  // over black
    };
    const Case cases[] = {
        {{255, 128, 0}, 255, 1, {255, 128, 0, 255}},
        {{255, 255, 255}, 128, 1, {128, 128, 128, 255}},
        {{255, 255, 255}, 255, 0.5f, {128, 128, 128, 255}},
        {{0, 0, 255}, 255, 0.5f, {0, 0, 128, 255}},
    };
    OffscreenBackend backend;
    // One colour is drawn as a fill; its first block is all the other shows at the pixel looked at.
    const std::string pictures[] = {writePicture("white", {kWhite}),
                                    writePicture("whiteRed", {kWhite, kRed})};
    for (const std::string& picture : pictures) {
        for (const Case& c : cases) {
            // Upright quads are copied as rectangles, turned ones drawn as triangles: both modulate.
            for (float rotation : {0.0f, 30.0f}) {
                RefPtr<Sprite> quad = sprite(picture);
                ASSERT_TRUE(quad);
                quad->setColor(c.colour);
                quad->setOpacity(c.opacity);
                quad->setBrightness(c.brightness);
                quad->setRotation(rotation);
                show(backend, quad, {300, 600}, {200.0f / kBlock, 200.0f / kBlock});
                SCOPED_TRACE(picture + ", rotation " + std::to_string(rotation));
                EXPECT_PIXEL(backend, 420, 620, c.expected);  // design (420, 660), inside both
            }
        }
    }
}

TEST_F(RenderTest, FramesRedrawnInPartsLookAsIfDrawnWhole) {
    OffscreenBackend backend;
    std::string blocks = writePicture("blocks", {kRed, kGreen, kBlue, SDL_Color{200, 200, 40, 255}});
    std::string strip = writePicture("strip", {kGreen, kRed});
    auto scene = Scene::create();
    auto add = [&](const std::string& picture, Vec2 at, float scale, RefPtr<Action> action) {
        RefPtr<Sprite> s = sprite(picture);
        s->setPosition(at);
        s->setScale(scale);
        if (action) s->runAction(action);
        scene->addChild(s);
        return s;
    };
    RefPtr<Sprite> background = add(blocks, {0, 0}, 1, nullptr);
    background->setAnchorPoint({0, 0});
    background->setScale(kDesignSize.width / (4 * kBlock), kDesignSize.height / kBlock);
    add(strip, {100, 100}, 3, MoveBy::create(0.8f, {300, 500}));
    add(strip, {500, 300}, 4, RotateBy::create(0.8f, 270));  // drawn as triangles
    add(blocks, {200, 900}, 2,
        RepeatForever::create(Sequence::create(FadeOut::create(0.3f), FadeIn::create(0.3f))));
    add(strip, {600, 1100}, 2,
        RepeatForever::create(Sequence::create(ScaleTo::create(0.25f, 3), ScaleTo::create(0.25f, 2))));
    Director::instance().runWithScene(scene);
    backend.step();
    RefPtr<Sprite> passing;
    for (int frame = 1; frame <= 48; ++frame) {
        if (frame == 10) passing = add(strip, {400, 700}, 5, MoveBy::create(1, {-200, 0}));
        if (frame == 30) passing->removeFromParent();
        backend.step();
        if (frame % 12) continue;
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<SDL_Color> inParts = pixels(backend);
        Director::instance().redrawWhole();
        backend.step(0);
        expectSamePicture(inParts, pixels(backend));
    }
}

TEST_F(RenderTest, PicturesOfOneColourAreDrawnAsFillsUprightOrTurned) {
    OffscreenBackend backend;
    std::string white = writePicture("white", {kWhite});
    std::string shade = writePicture("shade", {SDL_Color{0, 0, 0, 158}, SDL_Color{0, 0, 0, 158}});
    auto scene = Scene::create();
    RefPtr<Sprite> background = sprite(white);
    background->setAnchorPoint({0, 0});
    background->setScale(kDesignSize.width / kBlock, kDesignSize.height / kBlock);
    scene->addChild(background);
    for (float rotation : {0.0f, 45.0f}) {
        RefPtr<Sprite> s = sprite(shade);
        s->setPosition(200 + 2 * rotation * 5, 600);
        s->setScale(8);
        s->setRotation(rotation);
        scene->addChild(s);
    }
    Director::instance().runWithScene(scene);
    backend.step();
    const SDL_Color shaded{97, 97, 97, 255};  // white under 62 % black
    EXPECT_PIXEL(backend, 200, 680, shaded);
    EXPECT_PIXEL(backend, 650, 680, shaded);
    EXPECT_PIXEL(backend, 200, 500, kWhite);
    EXPECT_PIXEL(backend, 650, 560, kWhite) << "a corner of the turned square is out of reach";
}

TEST(SmoothStretch, AnEmptyPartIsRefusedAsSdlWouldCrashOnIt) {
    // A bar filling from empty asks for a part less than a pixel wide.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormat(0, 1, 35, 32, SDL_PIXELFORMAT_ARGB8888);
    const SDL_Rect empty{0, 0, 0, 16}, sliver{0, 0, 1, 16};
    EXPECT_FALSE(stretchSmoothly(from, &empty, into));
    EXPECT_TRUE(stretchSmoothly(from, &sliver, into));
    SDL_FreeSurface(from);
    SDL_FreeSurface(into);
}

}  // namespace

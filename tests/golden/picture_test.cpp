// A real level's board drawn by the software renderer, compared with a recorded picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "game/board/layer_board.h"
#include "tests/golden/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A quarter of the design size keeps the record small.
constexpr engine::Size kPictureSize{180, 320};
// A pixel differs when one of its channels is off by more than this; the picture differs when
// more than this share of its pixels does. Resampling and blending may round a step apart
// between compilers; a moved, missing or recoloured piece changes far more.
constexpr int kChannelTolerance = 16;
constexpr double kPixelShareTolerance = 0.002;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

Picture readPicture(const fs::path& file) {
    Picture decoded(IMG_Load(file.c_str()));
    if (!decoded) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB888, 0));
}

SDL_Color colourAt(SDL_Surface* picture, int x, int y) {
    uint32_t value = static_cast<const uint32_t*>(picture->pixels)[y * (picture->pitch / 4) + x];
    SDL_Color colour;
    SDL_GetRGBA(value, picture->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

int channelDifference(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

struct Comparison {
    int differing = 0;    // pixels off by more than the tolerance
    int largest = 0;      // the largest channel difference
    Picture differences;  // the new picture, dimmed, with differing pixels in red
};

Comparison compare(SDL_Surface* recorded, SDL_Surface* now) {
    Comparison result;
    result.differences.reset(SDL_ConvertSurfaceFormat(now, SDL_PIXELFORMAT_RGB888, 0));
    for (int y = 0; y < now->h; ++y) {
        for (int x = 0; x < now->w; ++x) {
            SDL_Color a = colourAt(recorded, x, y), b = colourAt(now, x, y);
            int difference = channelDifference(a, b);
            result.largest = std::max(result.largest, difference);
            bool differs = difference > kChannelTolerance;
            result.differing += differs;
            uint32_t shown = differs ? SDL_MapRGB(result.differences->format, 255, 0, 0)
                                     : SDL_MapRGB(result.differences->format, b.r / 3, b.g / 3, b.b / 3);
            static_cast<uint32_t*>(result.differences->pixels)[y * (result.differences->pitch / 4) + x] =
                shown;
        }
    }
    return result;
}

// Level 3 with its seeded pieces, over the game's background, once the board has settled.
void drawLevel(engine::OffscreenBackend& backend) {
    engine::Director& director = engine::Director::instance();
    director.fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    director.fileUtils().setSearchPaths({"res", "effects"});
    engine::rng() = engine::Random();
    engine::rng().setReplaySeed(1);
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(3, "");
    engine::RefPtr<engine::Sprite> background = engine::Sprite::create("games/images_out/game_bg.jpg");
    ASSERT_TRUE(board && board->tiledMap() && background);
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    background->setAnchorPoint({0, 0});
    background->setScale(engine::kDesignSize.width / background->contentSize().width,
                         engine::kDesignSize.height / background->contentSize().height);
    scene->addChild(background, 0);
    scene->addChild(board, 1);
    director.runWithScene(scene);
    backend.step();
    board->start();
    backend.advance(90);
}

TEST(GoldenPicture, ASettledBoardLooksAsRecorded) {
    // A profile of its own: boosters selected in the player's would change the board.
    TempFolder profile;
    engine::settings().open(profile.path());
    engine::OffscreenBackend backend(kPictureSize);
    drawLevel(backend);
    ASSERT_FALSE(HasFatalFailure());
    fs::path recordFile = golden::sourceDir() / "pictures" / "level3.png";
    if (golden::recording()) {
        ASSERT_TRUE(backend.savePng(recordFile.string()));
        std::printf("recorded %s\n", recordFile.string().c_str());
        return;
    }
    Picture recorded = readPicture(recordFile);
    ASSERT_TRUE(recorded) << "cannot read " << recordFile << "; " << golden::howToRecord("GoldenPicture");
    SDL_Surface* now = backend.picture();
    ASSERT_EQ(recorded->w, now->w);
    ASSERT_EQ(recorded->h, now->h);

    Comparison comparison = compare(recorded.get(), now);
    double share = static_cast<double>(comparison.differing) / (now->w * now->h);
    if (share <= kPixelShareTolerance) return;
    fs::path nowFile = golden::outputDir() / "level3.png";
    fs::path differencesFile = golden::outputDir() / "level3-differences.png";
    backend.savePng(nowFile.string());
    IMG_SavePNG(comparison.differences.get(), differencesFile.c_str());
    char summary[200];
    std::snprintf(
        summary, sizeof summary,
        "%d pixels (%.2f %%) differ by more than %d in a channel, by up to %d; at most %.2f %% may\n",
        comparison.differing, share * 100, kChannelTolerance, comparison.largest, kPixelShareTolerance * 100);
    ADD_FAILURE() << summary << "recorded " << recordFile.string() << "\nnow      " << nowFile.string()
                  << "\ndifferences in red: " << differencesFile.string() << "\n"
                  << golden::howToRecord("GoldenPicture");
}

}  // namespace

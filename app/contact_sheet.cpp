#include "app/contact_sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/files/plist.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {

constexpr const char* kAtlas = "map/elements/game_elements.plist";
constexpr int kColumns = 8;
constexpr int kRowsPerPage = 10;
constexpr float kCellWidth = kDesignSize.width / kColumns;
constexpr float kCellHeight = kDesignSize.height / kRowsPerPage;
constexpr float kPictureBox = 80;
constexpr SDL_Color kBackdrop{58, 62, 74, 255};

// What a cell shows: an atlas frame or a picture file (by asset path).
struct Item {
    std::string name;
    bool isFrame;
};

std::vector<Item> atlasFrames() {
    std::vector<Item> items;
    std::optional<PlistValue> atlas = loadPlist(Director::instance().fileUtils(), kAtlas);
    if (!atlas) return items;
    if (const PlistValue* frames = atlas->find("frames")) {
        for (const auto& [name, record] : frames->asDict()) items.push_back({name, true});
    }
    return items;
}

// Every PNG and JPEG under the root's "res" folder, by asset path.
std::vector<Item> pictures(const std::string& assetRoot) {
    std::vector<Item> items;
    std::filesystem::path res = std::filesystem::path(assetRoot) / "res";
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(res, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string extension = it->path().extension().string();
        if (extension == ".png" || extension == ".jpg") {
            items.push_back({std::filesystem::relative(it->path(), res).generic_string(), false});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
    return items;
}

RefPtr<Sprite> spriteOf(const Item& item) {
    return item.isFrame ? Sprite::createWithFrameName(item.name) : Sprite::create(item.name);
}

// Cells in rows from the top; the picture fitted into its box, never enlarged more than twice.
RefPtr<Scene> page(const std::vector<Item>& items, size_t first) {
    auto scene = Scene::create();
    for (size_t i = first; i < std::min(items.size(), first + kColumns * kRowsPerPage); ++i) {
        RefPtr<Sprite> sprite = spriteOf(items[i]);
        if (!sprite) continue;
        Size size = sprite->contentSize();
        float fit = std::min(
            {kPictureBox / std::max(size.width, 1.0f), kPictureBox / std::max(size.height, 1.0f), 2.0f});
        sprite->setScale(fit);
        int cell = static_cast<int>(i - first);
        sprite->setPosition((cell % kColumns + 0.5f) * kCellWidth,
                            kDesignSize.height - (cell / kColumns + 0.5f) * kCellHeight);
        scene->addChild(sprite);
    }
    return scene;
}

}  // namespace

bool writeContactSheet(const std::string& assetRoot, const std::string& file, Size pageSize) {
    OffscreenBackend backend(pageSize);
    backend.setBackground(kBackdrop);
    Director& director = Director::instance();
    director.fileUtils().setAssetRoot(assetRoot);
    director.spriteFrameCache().addSpriteFramesWithFile(kAtlas);

    std::vector<Item> items = atlasFrames();
    std::vector<Item> files = pictures(assetRoot);
    items.insert(items.end(), files.begin(), files.end());
    if (items.empty()) {
        log("nothing to show under %s", assetRoot.c_str());
        return false;
    }

    constexpr size_t kPerPage = kColumns * kRowsPerPage;
    size_t pages = (items.size() + kPerPage - 1) / kPerPage;
    size_t lastRows = ((items.size() - 1) % kPerPage) / kColumns + 1;
    int pageHeight = static_cast<int>(pageSize.height);
    int height = static_cast<int>((pages - 1) * pageHeight + pageHeight * lastRows / kRowsPerPage);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> sheet(
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(pageSize.width), height, 32,
                                       SDL_PIXELFORMAT_RGB888),
        SDL_FreeSurface);
    if (!sheet) {
        log("cannot make the contact sheet: %s", SDL_GetError());
        return false;
    }
    for (size_t p = 0; p < pages; ++p) {
        director.runWithScene(page(items, p * kPerPage));
        backend.step();
        SDL_Rect at{0, static_cast<int>(p) * pageHeight, 0, 0};
        SDL_BlitSurface(backend.picture(), nullptr, sheet.get(), &at);
    }
    if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) {
        log("cannot write %s: %s", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

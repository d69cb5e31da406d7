#include "app/contact_sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/files/plist.h"
#include "engine/render/renderer.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/layout_loader.h"

using namespace engine;

namespace {

constexpr const char* kAtlas = "map/elements/game_elements.plist";
constexpr const char* kCaptionFont = "fonts/text.fnt";
constexpr int kColumns = 8;
constexpr int kRowsPerPage = 10;
constexpr int kPerPage = kColumns * kRowsPerPage;
constexpr int kFramesPerEffect = 4;
static_assert(kColumns % kFramesPerEffect == 0, "an effect's frames share a row");
constexpr float kCellWidth = kDesignSize.width / kColumns;
constexpr float kCellHeight = kDesignSize.height / kRowsPerPage;
constexpr float kBox = 80;  // the picture's room, above its caption
constexpr SDL_Color kBackdrop{58, 62, 74, 255};

// What a cell shows: an atlas frame, a picture file, a frame of an effect, a screen's layout, or
// nothing.
struct Item {
    enum class Kind { Blank, Frame, Picture, Effect, Layout } kind = Kind::Blank;
    std::string path;  // frame name or asset path
    int frame = 0;     // of an effect
    int step = 0;      // frames between the effect's cells
};

// The rectangle the quads of a subtree cover.
class BoundsRenderer : public Renderer {
public:
    void drawQuad(const Quad& quad) override {
        Rect r = quad.transform.apply(Rect({0, 0}, quad.textureRect.size));
        bounds = empty ? r : bounds.unionWith(r);
        empty = false;
    }
    Rect bounds;
    bool empty = true;
};

// Every file under the root's folder `dir` with one of the extensions, by asset path, sorted.
std::vector<std::string> filesUnder(const std::string& assetRoot, const std::string& dir,
                                    std::initializer_list<const char*> extensions) {
    std::vector<std::string> paths;
    std::filesystem::path res = std::filesystem::path(assetRoot) / "res";
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(res / dir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string extension = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
            paths.push_back(std::filesystem::relative(it->path(), res).generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void startOnANewRow(std::vector<Item>& items) {
    while (items.size() % kColumns) items.push_back({});
}

// The atlas frames, then the pictures, then a few frames of every effect, then the screens and
// dialogs, each on new rows.
std::vector<Item> sheetItems(const std::string& assetRoot) {
    std::vector<Item> items;
    if (std::optional<PlistValue> atlas = loadPlist(Director::instance().fileUtils(), kAtlas)) {
        if (const PlistValue* frames = atlas->find("frames")) {
            for (const auto& [name, record] : frames->asDict()) items.push_back({Item::Kind::Frame, name});
        }
    }
    startOnANewRow(items);
    for (const std::string& path : filesUnder(assetRoot, "", {".png", ".jpg"})) {
        items.push_back({Item::Kind::Picture, path});
    }
    startOnANewRow(items);
    for (const char* dir : {"effect", "effects_res"}) {
        for (const std::string& path : filesUnder(assetRoot, dir, {".json"})) {
            RefPtr<Timeline> timeline = LayoutLoader::instance().loadTimeline(path);
            if (!timeline) continue;
            int step = timeline->duration() / kFramesPerEffect;
            for (int i = 0; i < kFramesPerEffect; ++i)
                items.push_back({Item::Kind::Effect, path, i * step, step});
        }
    }
    startOnANewRow(items);
    for (const std::string& path : filesUnder(assetRoot, "screens", {".json"})) {
        items.push_back({Item::Kind::Layout, path});
    }
    return items;
}

Vec2 cellCentre(int cell) {
    return {(cell % kColumns + 0.5f) * kCellWidth,
            kDesignSize.height - (cell / kColumns + 0.4f) * kCellHeight};
}

// Under a frame or picture, its file name without the extension; under the first frame of an
// effect, across its frames, the effect's name and the frames shown. Nothing under the others.
std::string captionOf(const Item& item) {
    std::string name = std::filesystem::path(item.path).stem().string();
    if (item.kind != Item::Kind::Effect) return name;
    std::string frames;
    for (int i = 0; i < kFramesPerEffect; ++i)
        frames += (i ? ", " : "") + std::to_string(item.frame + i * item.step);
    return name + " (frames " + frames + ")";
}

void addCaption(Node* scene, const Item& item, int cell) {
    if (item.kind == Item::Kind::Effect && item.frame > 0) return;
    RefPtr<Label> caption = Label::createWithBMFont(kCaptionFont, captionOf(item), TextAlignment::Center);
    if (!caption) return;
    int span = item.kind == Item::Kind::Effect ? kFramesPerEffect : 1;
    float width = std::max(caption->contentSize().width, 1.0f);
    caption->setScale(std::min(0.32f, (span * kCellWidth - 6) / width));
    Vec2 under = (cellCentre(cell) + cellCentre(cell + span - 1)) / 2 - Vec2{0, kBox / 2 + 10};
    caption->setPosition(under);
    scene->addChild(caption, 1);
}

// The rectangle the quads of a node cover, in its parent's space; nullopt when it draws nothing.
std::optional<Rect> boundsOf(Node* node) {
    BoundsRenderer quads;
    node->visit(quads, AffineTransform::identity(), 255);
    return quads.empty ? std::nullopt : std::optional<Rect>(quads.bounds);
}

// Scales and moves a node so that `bounds` (of its quads) fills the cell's box, never enlarging
// more than twice.
void fitIntoCell(Node* node, Rect bounds, int cell) {
    Size size = bounds.size;
    float scale = std::min({kBox / std::max(size.width, 1.0f), kBox / std::max(size.height, 1.0f), 2.0f});
    node->setScale(node->scaleX() * scale, node->scaleY() * scale);
    node->setPosition(cellCentre(cell) + (node->position() - Vec2{bounds.midX(), bounds.midY()}) * scale);
}

struct Cell {
    RefPtr<Node> node;
    RefPtr<Timeline> timeline;  // an effect's, shown at the item's frame
    const Item* item;
    int index;
    std::optional<Rect> bounds;
};

RefPtr<Node> contentOf(const Item& item, RefPtr<Timeline>& timeline) {
    switch (item.kind) {
        case Item::Kind::Frame:
            return Sprite::createWithFrameName(item.path);
        case Item::Kind::Picture:
            return Sprite::create(item.path);
        case Item::Kind::Effect: {
            RefPtr<Node> effect = LayoutLoader::instance().loadNode(item.path);
            timeline = effect ? LayoutLoader::instance().loadTimeline(item.path) : nullptr;
            if (timeline) effect->runAction(timeline);
            return timeline ? effect : nullptr;
        }
        case Item::Kind::Layout:
            return LayoutLoader::instance().loadNode(item.path);
        case Item::Kind::Blank:
            break;
    }
    return nullptr;
}

// The frames of one effect share a scale, so that it shows how the effect grows and shrinks.
void shareBoundsAcrossEffects(std::vector<Cell>& cells) {
    for (size_t first = 0, last; first < cells.size(); first = last) {
        for (last = first + 1; last < cells.size() && cells[first].item->kind == Item::Kind::Effect &&
                               cells[last].item->path == cells[first].item->path;
             ++last) {
        }
        std::optional<Rect> group;
        for (size_t i = first; i < last; ++i) {
            if (cells[i].bounds) group = group ? group->unionWith(*cells[i].bounds) : *cells[i].bounds;
        }
        for (size_t i = first; i < last; ++i) cells[i].bounds = group;
    }
}

// Draws one page: the timelines start in a first frame, then every cell is set to its frame,
// fitted and drawn.
void drawPage(OffscreenBackend& backend, const std::vector<Item>& items, size_t first) {
    auto scene = Scene::create();
    std::vector<Cell> cells;
    for (size_t i = first; i < std::min(items.size(), first + kPerPage); ++i) {
        int index = static_cast<int>(i - first);
        RefPtr<Timeline> timeline;
        if (RefPtr<Node> node = contentOf(items[i], timeline)) {
            scene->addChild(node);
            addCaption(scene.get(), items[i], index);
            cells.push_back({node, timeline, &items[i], index, std::nullopt});
        }
    }
    Director::instance().runWithScene(scene);
    backend.step();
    for (Cell& cell : cells) {
        if (cell.timeline) cell.timeline->gotoFrameAndPause(cell.item->frame);
        cell.bounds = boundsOf(cell.node.get());
    }
    shareBoundsAcrossEffects(cells);
    for (Cell& cell : cells) {
        if (cell.bounds) fitIntoCell(cell.node.get(), *cell.bounds, cell.index);
    }
    backend.step();
}

}  // namespace

bool writeContactSheet(const std::string& assetRoot, const std::string& file, Size pageSize) {
    OffscreenBackend backend(pageSize);
    backend.setBackground(kBackdrop);
    Director& director = Director::instance();
    director.fileUtils().setAssetRoot(assetRoot);
    director.spriteFrameCache().addSpriteFramesWithFile(kAtlas);

    std::vector<Item> items = sheetItems(assetRoot);
    if (items.empty()) {
        log("nothing to show under %s", assetRoot.c_str());
        return false;
    }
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
        drawPage(backend, items, p * kPerPage);
        SDL_Rect at{0, static_cast<int>(p) * pageHeight, 0, 0};
        SDL_BlitSurface(backend.picture(), nullptr, sheet.get(), &at);
    }
    if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) {
        log("cannot write %s: %s", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

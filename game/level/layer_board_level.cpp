// Building a board from its level file: the map properties, the four tile layers, the anima
// areas and the random fill.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_map.h"
#include "game/board/layer_board.h"
#include "game/level/level_format.h"
#include "game/level/level_number.h"

namespace {

constexpr int kShownRowsDefault = 9;
constexpr int kDefaultColours = 5;
constexpr int kMaxMoves = 9999;
constexpr int kMaxShownRows = 999;
// A level whose colours cannot avoid a run would otherwise re-draw for ever.
constexpr int kMaxRedraws = 100;
constexpr int kPieceZ = 3;
constexpr int kGlassZ = 1;
constexpr int kCellBackgroundZ = -1;

// No level comes near this many rows or columns; a map that does is broken, not a level.
constexpr int kMaxMapSide = 100;

// The map read, unless it is too large to be a level: nothing then, with the reason.
std::optional<engine::TmxMap> playable(std::optional<engine::TmxMap> map, std::string& reason) {
    if (map && (map->width() > kMaxMapSide || map->height() > kMaxMapSide)) {
        reason = "it is " + std::to_string(map->width()) + " x " + std::to_string(map->height()) +
                 " cells, more than " + std::to_string(kMaxMapSide) + " a side";
        return std::nullopt;
    }
    return map;
}

// What an int property may hold, and what the board uses instead: the nearest bound when it
// clamps, else the fallback; `zeroMeans` is what a 0 stands for, for the log line.
struct IntRange {
    int min = INT_MIN, max = INT_MAX;
    bool clamps = false;
    int fallback = 0;
    int zeroMeans = 0;
};

// A property as the board reads it (missing reads 0); a value that is no whole number, or one
// outside its range, gets one line saying what is used instead.
int intProperty(const engine::TmxProperties& properties, const char* key, std::vector<std::string>& problems,
                IntRange range = {}) {
    std::optional<std::string> text = properties.getString(key);
    if (!text) return 0;
    int value = levelPropertyInt(*text);
    int used = value;
    if (value < range.min || value > range.max)
        used = range.clamps ? std::clamp(value, range.min, range.max) : range.fallback;
    std::string problem = levelIntProblem(*text);
    std::string shown = std::to_string(used == 0 ? range.zeroMeans : used);
    if (!problem.empty()) {
        problems.push_back("\"" + std::string(key) + "\" \"" + levelExcerpt(*text) + "\" " + problem +
                           "; using " + shown);
    } else if (used != value) {
        problems.push_back("\"" + std::string(key) + "\" " + *text + " is outside " +
                           std::to_string(range.min) + "-" + std::to_string(range.max) + "; using " + shown);
    }
    return used;
}

// The nine settings. Values no level can mean are replaced: moves outside 0-9999 are clamped,
// a negative or absurd "row" and a "color_num" outside 0-6 read as missing.
ConfigMapItem readConfig(const engine::TmxProperties& properties, std::vector<std::string>& problems) {
    ConfigMapItem config_;
    config_.moves = intProperty(properties, "moves", problems, {0, kMaxMoves, true});
    config_.score_one = intProperty(properties, "score_one", problems);
    config_.score_two = intProperty(properties, "score_two", problems);
    config_.score_three = intProperty(properties, "score_three", problems);
    config_.score_max = intProperty(properties, "score_max", problems);
    config_.move_type = intProperty(properties, "move_type", problems);
    config_.row = intProperty(properties, "row", problems, {0, kMaxShownRows, false, 0, kShownRowsDefault});
    if (config_.row == 0) config_.row = kShownRowsDefault;
    config_.stars = intProperty(properties, "stars", problems);
    config_.color_num = intProperty(properties, "color_num", problems, {0, 6, false, 0, kDefaultColours});
    return config_;
}

// "num1" to "num13": the targets, in kind order.
std::vector<CollectItem> readCollectItems(const engine::TmxProperties& properties,
                                          std::vector<std::string>& problems) {
    std::vector<CollectItem> items;
    for (int kind = COL_COLOR_1; kind <= COL_LOCK; ++kind) {
        char key[8];
        std::snprintf(key, sizeof key, "num%d", kind);
        int count = intProperty(properties, key, problems);
        if (count > 0) items.push_back({kind, count});
    }
    return items;
}

// Walks every position of the map in the board's order: column by column, each from the top.
template <typename Visit>
void forEachMapPosition(int rows, int columns, Visit visit) {
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) visit(x, y, rows - 1 - y);
    }
}

// Visits every tile of a layer in that order, as a board cell and a gid, and consumes it.
template <typename Visit>
void consumeTiles(engine::TmxMap& map, const char* layerName, int rows, int columns, Visit visit) {
    engine::TmxTileLayer* layer = map.layer(layerName);
    if (!layer) return;
    forEachMapPosition(rows, columns, [&](int x, int y, int row) {
        uint32_t gid = layer->gidAt(x, y);
        if (gid == 0) return;
        layer->removeTile(x, y);
        visit(row, x, static_cast<int>(std::min<uint32_t>(gid, INT_MAX)));
    });
}

}  // namespace

void LayerBoard::createTiledMap(int levelNumber) {
    // A level file given by the caller is a path of the file system, not an asset path.
    std::string path = levelFile_.empty() ? levelFilePath(levelNumber) : levelFile_;
    std::string reason;
    std::optional<engine::TmxMap> map =
        playable(levelFile_.empty() ? openLevelFile(levelNumber, reason)
                                    : engine::TmxMap::loadFile(levelFile_, reason),
                 reason);
    if (!map) {
        engine::log("level: %s cannot be read: %s; falling back to level 1", path.c_str(), reason.c_str());
        fellBackToLevelOne_ = true;
        map = playable(openLevelFile(1, reason), reason);
    }
    if (!map) {
        engine::log("level: map/level1.tmx cannot be read either (%s); the board stays empty",
                    reason.c_str());
        return;
    }

    tiledMap_ = engine::Node::create();
    // Cells are 64 units whatever tile size the file was drawn with.
    if (map->tileWidth() != kCellSize || map->tileHeight() != kCellSize) {
        levelProblem("tiles are " + std::to_string(map->tileWidth()) + " x " +
                     std::to_string(map->tileHeight()) + "; the board reads them as 64 x 64");
    }
    checkTileset(*map);
    tiledMap_->setContentSize({map->width() * kCellSize, map->height() * kCellSize});
    tiledMap_->setAnchorPoint({0.5f, 0});
    tiledMap_->setPosition({winSize_.width * 0.5f, winSize_.height * 5.4f / 20});
    tiledMap_->setTag(kMapNodeTag);
    tiledMap_->setScale(1.2048611f);
    addChild(tiledMap_);

    rows_ = map->height();
    columns_ = map->width();
    setConfigMapValue(*map);
    windowTop_ = rows_;
    windowBottom_ = rows_ - config_.row;
    // The default shows a short map whole without a word; only a height the file asked for is news.
    if (windowBottom_ < 0 && config_.row != kShownRowsDefault) {
        levelProblem("\"row\" " + std::to_string(config_.row) + " exceeds the map height " +
                     std::to_string(rows_) + "; the whole map is shown");
    }
    reSizeVector();
    createSpecilNormalCell(*map);
    drawAround();
}

void LayerBoard::setConfigMapValue(const engine::TmxMap& map) {
    const engine::TmxProperties& properties = map.properties();
    std::vector<std::string> problems;
    config_ = readConfig(properties, problems);
    movesLeft = config_.moves;
    if (config_.color_num != 0) colorCount_ = config_.color_num;
    collectItems_ = readCollectItems(properties, problems);
    std::string elementProb = properties.getString("element_prob").value_or("");
    ElementProb prob = parseElementProb(elementProb);
    if (!prob.faults.empty()) {
        std::string faults;
        for (const std::string& fault : prob.faults) faults += (faults.empty() ? "" : ", ") + fault;
        problems.push_back("\"element_prob\" \"" + levelExcerpt(elementProb) + "\": " + faults);
    }
    for (const std::string& problem : problems) levelProblem(problem);
    std::copy(std::begin(prob.probability), std::end(prob.probability), colorProbability_);
    for (int color : prob.colors) addColorToVector(color);
}

// The gids of our levels count from one tile set at firstgid 1; with another start they are
// read as they stand.
void LayerBoard::checkTileset(const engine::TmxMap& map) {
    for (const std::string& warning : map.warnings()) levelProblem(warning);
    if (map.tilesets().empty() && map.warnings().empty()) {
        levelProblem("it has no tile set; its gids are read as the level format's");
    } else if (map.tilesets()[0].firstGid != 1) {
        levelProblem("its tile set starts at firstgid " + std::to_string(map.tilesets()[0].firstGid) +
                     ", not 1; its gids are read as they stand");
    }
}

// Each layer's tiles whose gid means nothing there: one line a layer, naming the first in the
// walk, and what the board makes of them.
void LayerBoard::checkLayerGids(const engine::TmxMap& map) {
    struct Rule {
        const char* layer;
        bool (*means)(int gid);
        const char* fallback;
    };
    static const Rule kRules[] = {
        {"elements", [](int gid) { return decodeElementGid(gid).kind != ElementKind::None; },
         "left to the random fill"},
        {"bg", [](int gid) { return gid <= gid::kTileCount; }, "still board cells"},
        {"glass", [](int gid) { return glassLayersOfGid(gid) > 0; }, "glass without a layer"},
        {"lock", [](int gid) { return gid == gid::kLock; }, "they lock nothing"},
    };
    for (const Rule& rule : kRules) {
        const engine::TmxTileLayer* layer = map.layer(rule.layer);
        if (!layer) continue;
        int stray = 0;
        std::string first;
        forEachMapPosition(rows_, columns_, [&](int x, int y, int row) {
            int gid = static_cast<int>(std::min<uint32_t>(layer->gidAt(x, y), INT_MAX));
            if (gid == 0 || rule.means(gid) || stray++ > 0) return;
            first = "gid " + std::to_string(gid) + " at row " + std::to_string(row) + " column " +
                    std::to_string(x);
        });
        if (stray == 0) continue;
        levelProblem("layer \"" + std::string(rule.layer) + "\" has " + std::to_string(stray) +
                     " tiles whose gid means nothing there (first " + first + "); " + rule.fallback);
    }
}

void LayerBoard::createSpecilNormalCell(engine::TmxMap& map) {
    checkLayerGids(map);
    consumeTiles(map, "elements", rows_, columns_, [&](int row, int column, int gid) {
        ElementsCell* piece = createElementOnElementsLayer(row, column, gid);
        if (!piece) return;
        presetPositions_.push_back(index(row, column));
        addColorToVector(piece->eleType);
    });
    addCellBackgrounds(map);
    consumeTiles(map, "glass", rows_, columns_, [&](int row, int column, int gid) {
        if (ElementsCell* glass = createSpecilBlock(row, column, SPE_GLASS))
            glass->setGlassType(glassLayersOfGid(gid));
    });
    addAnimaAreas(map);
    setColorItems();
    resetBoard();
    consumeTiles(map, "lock", rows_, columns_, [&](int row, int column, int gid) {
        ElementsCell* piece = safeGetCell(row, column, true);
        if (gid == gid::kLock && piece) piece->setIsLock(true);
    });
}

// A position without a "bg" tile is a hole in the board shape; with one it gets a cell
// background, alternating with the walk so that an odd number of rows gives a checkerboard.
void LayerBoard::addCellBackgrounds(engine::TmxMap& map) {
    engine::TmxTileLayer* bg = map.layer("bg");
    if (!bg) return;
    // The two pictures are looked up once and shared by every cell.
    engine::RefPtr<engine::Sprite> pictures[2] = {
        engine::Sprite::create("games/images_out/game_cell_bg_2.png"),
        engine::Sprite::create("games/images_out/game_cell_bg_1.png")};
    int visited = 0;
    forEachMapPosition(rows_, columns_, [&](int x, int y, int row) {
        const engine::RefPtr<engine::Sprite>& picture = pictures[visited++ % 2];
        if (bg->gidAt(x, y) != 0) {
            bg->removeTile(x, y);
            if (picture) {
                engine::RefPtr<engine::Sprite> cellBg =
                    engine::Sprite::createWithFrame(picture->spriteFrame());
                cellBg->setPosition(getNcellPosition(row, x));
                tiledMap_->addChild(cellBg, kCellBackgroundZ);
            }
            return;
        }
        int i = index(row, x);
        if (ElementsCell* piece = cells_[i].get()) {
            // A piece of the "elements" layer on a hole would be drawn but never played.
            levelProblem("a piece at row " + std::to_string(row) + " column " + std::to_string(x) +
                         " lies on a hole; removed");
            piece->removeFromParent();
        } else {
            presetPositions_.push_back(i);
        }
        createSpecilBlock(row, x, SPE_GAP);
    });
}

// Anima areas are objects of the "object" group with "anima" 1, in map pixels with y down from
// the top; the board's space has y up from the map's bottom-left corner.
void LayerBoard::addAnimaAreas(const engine::TmxMap& map) {
    const engine::TmxObjectGroup* group = map.objectGroup("object");
    if (!group) return;
    std::vector<std::string> problems;
    // Object pixels are tile pixels; a map drawn with other tiles than 64 is scaled to the cells.
    float toCellsX = map.tileWidth() > 0 ? kCellSize / map.tileWidth() : 1;
    float toCellsY = map.tileHeight() > 0 ? kCellSize / map.tileHeight() : 1;
    for (const engine::TmxObject& object : group->objects) {
        if (intProperty(object.properties, "anima", problems) != 1) continue;
        float width = static_cast<float>(object.width) * toCellsX;
        float height = static_cast<float>(object.height) * toCellsY;
        float x = static_cast<float>(object.x) * toCellsX;
        float y = rows_ * kCellSize - static_cast<float>(object.y) * toCellsY - height;
        engine::RefPtr<engine::Sprite> area = engine::Sprite::createWithFrameName(
            width == height ? "special_glass_1.png" : "special_glass_2.png");
        if (!area || area->contentSize().width <= 0 || area->contentSize().height <= 0) {
            engine::log("level %d: anima area at (%g, %g) has no picture; skipped", level_, x, y);
            continue;
        }
        engine::Size size = area->contentSize();
        area->setAnchorPoint({0.5f, 0.5f});
        area->setPosition({x + width / 2, y + height / 2});
        if (height < width) {
            area->setRotation(90);
            area->setScaleX(height / size.width);
            area->setScaleY(width / size.height);
        } else {
            area->setScaleX(width / size.width);
            area->setScaleY(height / size.height);
        }
        tiledMap_->addChild(area);
        animaSprites_.push_back(area);
    }
    for (const std::string& problem : problems) levelProblem("an object's " + problem);
}

ElementsCell* LayerBoard::createElementOnElementsLayer(int row, int column, int gid) {
    if (!cellInBoard(row, column) || !tiledMap_) return nullptr;
    ElementGid element = decodeElementGid(gid);
    ElementsCell* piece = nullptr;
    switch (element.kind) {
        case ElementKind::None:
            return nullptr;
        case ElementKind::Fruit:
            piece = createBlock(row, column, 0);
            if (!piece) return nullptr;
            piece->setElementTexture(element.eleType);
            piece->modifier = element.modifier;
            piece->setNcellRemoveTypeBaseModifer();
            break;
        case ElementKind::SpecialNormal:
            piece = createSpecilBlock(row, column, SPE_SPECIAL_NORMAL);
            break;
        case ElementKind::Cloud:
            if (engine::RefPtr<Diamond> cloud = Diamond::create()) {
                cloud->hasDiamond = element.hasDiamond;
                cloud->setDiamondType(element.level);
                piece = addPieceToMap(cloud, row, column, kPieceZ);
            }
            break;
        case ElementKind::Stone:
            if (engine::RefPtr<Stone> stone = Stone::create()) {
                stone->setStoneType(element.level);
                piece = addPieceToMap(stone, row, column, kPieceZ);
            }
            break;
    }
    if (piece) piece->setPosition(getNcellPosition(row, column));
    return piece;
}

// Registers a new piece at its cell, hands it to the map node and makes the board its delegate.
ElementsCell* LayerBoard::addPieceToMap(engine::RefPtr<ElementsCell> piece, int row, int column, int zOrder) {
    piece->delegate = this;
    setCell(row, column, piece.get());
    tiledMap_->addChild(piece, zOrder);
    return piece.get();
}

ElementsCell* LayerBoard::createBlock(int row, int column, int rowOffset) {
    if (!cellInBoard(row, column) || !tiledMap_) return nullptr;
    engine::RefPtr<ElementsCell> piece = ElementsCell::create(getColorFromColorItems(), kCellSize);
    if (!piece) return nullptr;
    piece->setPosition({getNcellPosition(row, column).x, (rows_ - rowOffset) * kCellSize});
    return addPieceToMap(piece, row, column, kPieceZ);
}

ElementsCell* LayerBoard::createGap2Block(int row, int column) {
    ElementsCell* piece = createBlock(row, column, 0);
    if (piece) piece->setPosition(getNcellPosition(row, column));
    return piece;
}

ElementsCell* LayerBoard::createSpecilBlock(int row, int column, int kind, int /*extra*/) {
    if (!cellInBoard(row, column) || !tiledMap_) return nullptr;
    ElementsCell* piece = nullptr;
    auto plain = [&](int type) -> ElementsCell* {
        engine::RefPtr<ElementsCell> created = ElementsCell::create(type, kCellSize);
        return created ? addPieceToMap(created, row, column, kPieceZ) : nullptr;
    };
    switch (kind) {
        case SPE_GAP:
            if (engine::RefPtr<ElementsCell> gap = ElementsCell::createInvisible(ELE_GAP, kCellSize)) {
                setCell(row, column, gap.get());
                tiledMap_->addChild(gap, kPieceZ);
                piece = gap.get();
            }
            break;
        case SPE_STONE:
        case SPE_CLOUD:
            // Stones and clouds never swap; a plain stone is never crushed either.
            piece = plain(kind == SPE_STONE ? ELE_STONE : ELE_CLOUD);
            if (piece) piece->canSwap = false;
            if (piece && kind == SPE_STONE) piece->canCrush = false;
            break;
        case SPE_RANDOM:
            piece = createBlock(row, column, row - rows_);
            break;
        case SPE_SPECIAL_NORMAL:
            piece = plain(ELE_SPECIAL_NORMAL);
            break;
        case SPE_STAR:
            piece = plain(ELE_STAR);
            break;
        case SPE_GAP2:
            piece = createGap2Block(row, column);
            if (piece) {
                piece->setVisible(false);
                piece->canSwap = false;
                piece->canCrush = false;
                piece->eleType = ELE_GAP2;
            }
            break;
        case SPE_GLASS:
            if (engine::RefPtr<ElementsCell> glass = ElementsCell::create(ELE_GLASS, kCellSize)) {
                setCell(row, column, glass.get());
                tiledMap_->addChild(glass, kGlassZ);
                piece = glass.get();
            }
            break;
        default:
            return nullptr;
    }
    if (piece) piece->setPosition(getNcellPosition(row, column));
    return piece;
}

void LayerBoard::setColorItems() {
    while (static_cast<int>(colorList_.size()) < std::min(colorCount_, 6)) {
        addColorToVector(static_cast<int>(engine::rng().next() % 6) + 1);
    }
    float sum = 0;
    int unweighted = 0;
    for (int color : colorList_) {
        float p = colorProbability_[color - 1];
        if (p != 0)
            sum += p;
        else
            ++unweighted;
    }
    for (int color : colorList_) {
        if (colorProbability_[color - 1] == 0) colorProbability_[color - 1] = (100 - sum) / unweighted;
    }
    buildColorTable(colorProbability_, colorIndexes_, colorCumulative_);
    checkColourShares();
}

// Draws of 0-99 past the table's total give colour 1; draws never reach a share past 100.
void LayerBoard::checkColourShares() {
    float total = colorCumulative_.empty() ? 0 : colorCumulative_.back();
    if (std::abs(total - 100) < 0.01f) return;
    char line[128];
    if (total < 100) {
        std::snprintf(line, sizeof line,
                      "the colour shares add up to %g, not 100; the other %g go to colour 1", total,
                      100 - total);
    } else {
        std::snprintf(line, sizeof line,
                      "the colour shares add up to %g, not 100; the last %g are never drawn", total,
                      total - 100);
    }
    levelProblem(line);
}

std::string LayerBoard::levelName() const {
    if (levelFile_.empty()) return "level " + std::to_string(level_);
    return std::filesystem::path(levelFile_).filename().string();
}

// Logged, and kept for the level check.
void LayerBoard::levelProblem(const std::string& text) {
    engine::log("%s: %s", levelName().c_str(), text.c_str());
    levelProblems_.push_back(text);
}

void LayerBoard::addColorToVector(int type) {
    if (!isColorType(type) || std::find(colorList_.begin(), colorList_.end(), type) != colorList_.end())
        return;
    colorList_.push_back(type);
}

int LayerBoard::getColorFromColorItems() const {
    return colorForDraw(colorIndexes_, colorCumulative_, engine::rng().percent());
}

// Would a piece of `type` at the cell complete a run of three with pieces already on the board?
bool LayerBoard::completesRunAt(int row, int column, int type) const {
    static const int kPairs[6][4] = {{0, -1, 0, -2}, {0, -1, 0, 1}, {0, 1, 0, 2},
                                     {-1, 0, -2, 0}, {1, 0, -1, 0}, {1, 0, 2, 0}};
    for (const auto& pair : kPairs) {
        if (safeGetCellType(row + pair[0], column + pair[1]) == type &&
            safeGetCellType(row + pair[2], column + pair[3]) == type) {
            return true;
        }
    }
    return false;
}

// Draws the fruit's colour again until it completes no run where it stands; false when the
// level's colours could not avoid one.
bool LayerBoard::redrawAwayFromRuns(ElementsCell* piece) {
    int redraws = 0;
    while (completesRunAt(piece->row, piece->col, piece->eleType) && redraws++ < kMaxRedraws) {
        piece->setElementTexture(getColorFromColorItems());
    }
    return redraws <= kMaxRedraws;
}

void LayerBoard::resetBoard() {
    engine::rng().seedFromClock();
    int unavoidable = 0;
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (!comparePos(index(row, column))) continue;
            ElementsCell* piece = createBlock(row, column, 0);
            if (!piece) continue;
            piece->setPosition(getNcellPosition(row, column));
            if (!redrawAwayFromRuns(piece)) ++unavoidable;
        }
    }
    if (unavoidable > 0) {
        levelProblem("the colours cannot avoid a run at " + std::to_string(unavoidable) +
                     " cells; kept the last colour drawn");
    }
    setDataForCreateCellV();
}

bool LayerBoard::comparePos(int cellIndex) {
    auto found = std::find(presetPositions_.begin(), presetPositions_.end(), cellIndex);
    if (found == presetPositions_.end()) return true;
    presetPositions_.erase(found);
    return false;
}

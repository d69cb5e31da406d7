// Building a board from its level file: the map properties, the four tile layers, the anima
// areas and the random fill.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_map.h"
#include "game/board/layer_board.h"
#include "game/level/level_format.h"

namespace {

constexpr int kShownRowsDefault = 9;
constexpr int kMaxMoves = 9999;
constexpr int kMaxShownRows = 999;
// A level whose colours cannot avoid a run would otherwise re-draw for ever.
constexpr int kMaxRedraws = 100;
constexpr int kPieceZ = 3;
constexpr int kGlassZ = 1;
constexpr int kCellBackgroundZ = -1;

std::string levelPath(int level) {
    char path[32];
    std::snprintf(path, sizeof path, "map/level%d.tmx", level);
    return path;
}

// No level comes near this many rows or columns; a map that does is broken, not a level.
constexpr int kMaxMapSide = 100;

// A level by asset path, through the search paths, or by a path of the file system.
std::optional<engine::TmxMap> loadMap(const std::string& path, bool assetPath) {
    std::optional<std::string> full =
        assetPath ? engine::Director::instance().fileUtils().fullPath(path) : path;
    std::optional<engine::TmxMap> map = full ? engine::TmxMap::loadFile(*full) : std::nullopt;
    if (map && (map->width() > kMaxMapSide || map->height() > kMaxMapSide)) {
        engine::log("level: %s is %d x %d cells, more than %d a side", path.c_str(), map->width(),
                    map->height(), kMaxMapSide);
        return std::nullopt;
    }
    return map;
}

int intProperty(const engine::TmxProperties& properties, const char* key) {
    std::optional<std::string> text = properties.getString(key);
    return text ? levelPropertyInt(*text) : 0;
}

// The nine settings. Values no level can mean are replaced, with a log line: moves outside
// 0-9999 are clamped, a negative or absurd "row" and a "color_num" outside 1-6 read as missing.
ConfigMapItem readConfig(const engine::TmxProperties& properties, int level) {
    ConfigMapItem config;
    config.moves = intProperty(properties, "moves");
    if (config.moves < 0 || config.moves > kMaxMoves) {
        int fixed = std::clamp(config.moves, 0, kMaxMoves);
        engine::log("level %d: \"moves\" %d is out of range; using %d", level, config.moves, fixed);
        config.moves = fixed;
    }
    config.score_one = intProperty(properties, "score_one");
    config.score_two = intProperty(properties, "score_two");
    config.score_three = intProperty(properties, "score_three");
    config.score_max = intProperty(properties, "score_max");
    config.move_type = intProperty(properties, "move_type");
    config.row = intProperty(properties, "row");
    if (config.row < 0 || config.row > kMaxShownRows) {
        engine::log("level %d: \"row\" %d is out of range; using %d", level, config.row, kShownRowsDefault);
        config.row = 0;
    }
    if (config.row == 0) config.row = kShownRowsDefault;
    config.stars = intProperty(properties, "stars");
    config.color_num = intProperty(properties, "color_num");
    if (config.color_num < 0 || config.color_num > 6) {
        engine::log("level %d: \"color_num\" %d is outside 1-6; using 5", level, config.color_num);
        config.color_num = 0;
    }
    return config;
}

// "num1" to "num13": the targets, in kind order.
std::vector<CollectItem> readCollectItems(const engine::TmxProperties& properties) {
    std::vector<CollectItem> items;
    for (int kind = COL_COLOR_1; kind <= COL_LOCK; ++kind) {
        char key[8];
        std::snprintf(key, sizeof key, "num%d", kind);
        int count = intProperty(properties, key);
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
    std::string path = levelFile.empty() ? levelPath(levelNumber) : levelFile;
    std::optional<engine::TmxMap> map = loadMap(path, levelFile.empty());
    if (!map) {
        engine::log("level: %s cannot be read; falling back to level 1", path.c_str());
        map = loadMap(levelPath(1), true);
    }
    if (!map) {
        engine::log("level: map/level1.tmx cannot be read either; the board stays empty");
        return;
    }

    tiledMap = engine::Node::create();
    // Cells are 64 units whatever tile size the file was drawn with.
    if (map->tileWidth() != kCellSize || map->tileHeight() != kCellSize) {
        engine::log("level %d: tiles are %d x %d; the board reads them as 64 x 64", level, map->tileWidth(),
                    map->tileHeight());
    }
    tiledMap->setContentSize({map->width() * kCellSize, map->height() * kCellSize});
    tiledMap->setAnchorPoint({0.5f, 0});
    tiledMap->setPosition({winSize.width * 0.5f, winSize.height * 5.4f / 20});
    tiledMap->setTag(kMapNodeTag);
    tiledMap->setScale(1.2048611f);
    addChild(tiledMap);

    rows = map->height();
    columns = map->width();
    setConfigMapValue(*map);
    windowTop = rows;
    windowBottom = rows - config.row;
    if (windowBottom < 0) {
        engine::log("level %d: \"row\" %d exceeds the map height %d; the whole map is shown", level,
                    config.row, rows);
    }
    reSizeVector();
    createSpecilNormalCell(*map);
    drawAround();
}

void LayerBoard::setConfigMapValue(const engine::TmxMap& map) {
    const engine::TmxProperties& properties = map.properties();
    config = readConfig(properties, level);
    movesLeft = config.moves;
    if (config.color_num != 0) colorCount = config.color_num;
    collectItems = readCollectItems(properties);

    ElementProb prob = parseElementProb(properties.getString("element_prob").value_or(""));
    if (prob.ignoredGroups > 0) {
        engine::log("level %d: \"element_prob\" has %d groups that are not digits; ignored", level,
                    prob.ignoredGroups);
    }
    std::copy(std::begin(prob.probability), std::end(prob.probability), colorProbability);
    for (int color : prob.colors) addColorToVector(color);
}

void LayerBoard::createSpecilNormalCell(engine::TmxMap& map) {
    consumeTiles(map, "elements", rows, columns, [&](int row, int column, int gid) {
        ElementsCell* piece = createElementOnElementsLayer(row, column, gid);
        if (!piece) return;
        presetPositions.push_back(index(row, column));
        addColorToVector(piece->eleType);
    });
    addCellBackgrounds(map);
    consumeTiles(map, "glass", rows, columns, [&](int row, int column, int gid) {
        if (ElementsCell* glass = createSpecilBlock(row, column, SPE_GLASS))
            glass->setGlassType(glassLayersOfGid(gid));
    });
    addAnimaAreas(map);
    setColorItems();
    resetBoard();
    consumeTiles(map, "lock", rows, columns, [&](int row, int column, int gid) {
        ElementsCell* piece = safeGetCell(row, column, true);
        if (gid == kLockGid && piece) piece->setIsLock(true);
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
    forEachMapPosition(rows, columns, [&](int x, int y, int row) {
        const engine::RefPtr<engine::Sprite>& picture = pictures[visited++ % 2];
        if (bg->gidAt(x, y) != 0) {
            bg->removeTile(x, y);
            if (picture) {
                engine::RefPtr<engine::Sprite> cellBg =
                    engine::Sprite::createWithFrame(picture->spriteFrame());
                cellBg->setPosition(getNcellPosition(row, x));
                tiledMap->addChild(cellBg, kCellBackgroundZ);
            }
            return;
        }
        int i = index(row, x);
        if (ElementsCell* piece = cells[i].get()) {
            // A piece of the "elements" layer on a hole would be drawn but never played.
            engine::log("level %d: a piece at row %d column %d lies on a hole; removed", level, row, x);
            piece->removeFromParent();
        } else {
            presetPositions.push_back(i);
        }
        createSpecilBlock(row, x, SPE_GAP);
    });
}

// Anima areas are objects of the "object" group with "anima" 1, in map pixels with y down from
// the top; the board's space has y up from the map's bottom-left corner.
void LayerBoard::addAnimaAreas(const engine::TmxMap& map) {
    const engine::TmxObjectGroup* group = map.objectGroup("object");
    if (!group) return;
    // Object pixels are tile pixels; a map drawn with other tiles than 64 is scaled to the cells.
    float toCellsX = map.tileWidth() > 0 ? kCellSize / map.tileWidth() : 1;
    float toCellsY = map.tileHeight() > 0 ? kCellSize / map.tileHeight() : 1;
    for (const engine::TmxObject& object : group->objects) {
        if (intProperty(object.properties, "anima") != 1) continue;
        float width = static_cast<float>(object.width) * toCellsX;
        float height = static_cast<float>(object.height) * toCellsY;
        float x = static_cast<float>(object.x) * toCellsX;
        float y = rows * kCellSize - static_cast<float>(object.y) * toCellsY - height;
        engine::RefPtr<engine::Sprite> area = engine::Sprite::createWithFrameName(
            width == height ? "special_glass_1.png" : "special_glass_2.png");
        if (!area || area->contentSize().width <= 0 || area->contentSize().height <= 0) {
            engine::log("level %d: anima area at (%g, %g) has no picture; skipped", level, x, y);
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
        tiledMap->addChild(area);
        animaSprites.push_back(area);
    }
}

ElementsCell* LayerBoard::createElementOnElementsLayer(int row, int column, int gid) {
    if (!cellInBoard(row, column) || !tiledMap) return nullptr;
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
    tiledMap->addChild(piece, zOrder);
    return piece.get();
}

ElementsCell* LayerBoard::createBlock(int row, int column, int rowOffset) {
    if (!cellInBoard(row, column) || !tiledMap) return nullptr;
    engine::RefPtr<ElementsCell> piece = ElementsCell::create(getColorFromColorItems(), kCellSize);
    if (!piece) return nullptr;
    piece->setPosition({getNcellPosition(row, column).x, (rows - rowOffset) * kCellSize});
    return addPieceToMap(piece, row, column, kPieceZ);
}

ElementsCell* LayerBoard::createGap2Block(int row, int column) {
    ElementsCell* piece = createBlock(row, column, 0);
    if (piece) piece->setPosition(getNcellPosition(row, column));
    return piece;
}

ElementsCell* LayerBoard::createSpecilBlock(int row, int column, int kind, int /*extra*/) {
    if (!cellInBoard(row, column) || !tiledMap) return nullptr;
    ElementsCell* piece = nullptr;
    auto plain = [&](int type) -> ElementsCell* {
        engine::RefPtr<ElementsCell> created = ElementsCell::create(type, kCellSize);
        return created ? addPieceToMap(created, row, column, kPieceZ) : nullptr;
    };
    switch (kind) {
        case SPE_GAP:
            if (engine::RefPtr<ElementsCell> gap = ElementsCell::createInvisible(ELE_GAP, kCellSize)) {
                setCell(row, column, gap.get());
                tiledMap->addChild(gap, kPieceZ);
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
            piece = createBlock(row, column, row - rows);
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
                tiledMap->addChild(glass, kGlassZ);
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
    while (static_cast<int>(colorList.size()) < std::min(colorCount, 6)) {
        addColorToVector(static_cast<int>(engine::rng().next() % 6) + 1);
    }
    float sum = 0;
    int unweighted = 0;
    for (int color : colorList) {
        float p = colorProbability[color - 1];
        if (p != 0)
            sum += p;
        else
            ++unweighted;
    }
    for (int color : colorList) {
        if (colorProbability[color - 1] == 0) colorProbability[color - 1] = (100 - sum) / unweighted;
    }
    buildColorTable(colorProbability, colorIndexes, colorCumulative);
}

void LayerBoard::addColorToVector(int type) {
    if (!isColorType(type) || std::find(colorList.begin(), colorList.end(), type) != colorList.end()) return;
    colorList.push_back(type);
}

int LayerBoard::getColorFromColorItems() const {
    return colorForDraw(colorIndexes, colorCumulative, engine::rng().percent());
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
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (!comparePos(index(row, column))) continue;
            ElementsCell* piece = createBlock(row, column, 0);
            if (!piece) continue;
            piece->setPosition(getNcellPosition(row, column));
            if (!redrawAwayFromRuns(piece)) ++unavoidable;
        }
    }
    if (unavoidable > 0) {
        engine::log("level %d: the colours cannot avoid a run at %d cells; kept the last colour drawn", level,
                    unavoidable);
    }
    setDataForCreateCellV();
}

bool LayerBoard::comparePos(int cellIndex) {
    auto found = std::find(presetPositions.begin(), presetPositions.end(), cellIndex);
    if (found == presetPositions.end()) return true;
    presetPositions.erase(found);
    return false;
}

// The board frame: strips along every outer side of the playable cells and corners where the
// outline turns, around the board's border and around every hole. Built once at setup; the
// tiles are children of the map node, so they move and scale with the board.
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

// How a strip's ends are trimmed where corners meet it, and how it is sized and shifted.
struct LayerBoard::FrameStripShape {
    int startTrim, startPlain;  // added to the start, with or without a corner there
    int endTrim;                // taken off the end when a corner is there
    int lengthTerm;             // length = end - start + lengthTerm
    double shift;               // added to the centre along the line
    double scaleAdjust;         // added to the scale along the line
};

// One border line. Holes on it give the corner `nextCorner` to the next cell (increasing
// column or row) and `prevCorner` to the previous one; those are also the corners at which the
// line's strips start and end.
struct LayerBoard::FrameBorderLine {
    bool alongX;  // a row (along x) or a column (along y)
    int stripTile;
    int nextCorner, prevCorner;
    double across;  // offset of the strip from the cell centre, across the line
};

// The strip on the neighbour N of a hole H, along N's side facing H. The start (end) is trimmed
// when N carries `startOnN` (`endOnN`) or H carries `startOnH` (`endOnH`).
struct LayerBoard::FrameHoleSide {
    int dRow, dColumn;  // from H to N
    int stripTile;
    bool alongX;
    double across;
    const FrameStripShape& shape;
    int startOnN, startOnH, endOnN, endOnH;
};

// A hole's corner towards one diagonal: S1 is its horizontal neighbour, S2 its vertical one and
// D the diagonal one. S1 and S2 solid: the inner corner on the hole; both open and D solid: the
// outer corner on D.
struct LayerBoard::FrameHoleCorner {
    int dColumn, dRow;
    int innerTile, outerTile;
};

namespace {

constexpr int kBorderZ = 201;
constexpr int kHoleCornerZ = 200;
constexpr double kStripAcrossScale = 0.3;
constexpr double kStripOffset = 22.4;

using Shape = LayerBoard::FrameStripShape;
constexpr Shape kBorderStrip{9, 1, 8, 16, 0, 0};
constexpr Shape kHoleUpStrip{9, 1, 8, 14, 3, 0};
constexpr Shape kHoleDownStrip{8, 0, 8, 12, 3, 0};
constexpr Shape kHoleSideStrip{8, 0, 8, 12, 0, -0.5};

using Line = LayerBoard::FrameBorderLine;
constexpr Line kTopLine{true, 2, 6, 7, kStripOffset + 1.5};
constexpr Line kBottomLine{true, 3, 8, 9, -kStripOffset - 1.0};
constexpr Line kLeftLine{false, 4, 8, 6, -kStripOffset - 1.0};
constexpr Line kRightLine{false, 5, 9, 7, kStripOffset + 1.0};

using Side = LayerBoard::FrameHoleSide;
const Side kHoleUp{1, 0, 3, true, -kStripOffset - 1.5, kHoleUpStrip, 8, 10, 9, 11};
const Side kHoleDown{-1, 0, 2, true, kStripOffset + 1.5, kHoleDownStrip, 6, 12, 7, 13};
const Side kHoleLeft{0, -1, 5, false, kStripOffset + 1.5, kHoleSideStrip, 9, 12, 7, 10};
const Side kHoleRight{0, 1, 4, false, -kStripOffset - 1.5, kHoleSideStrip, 8, 13, 6, 11};

using Corner = LayerBoard::FrameHoleCorner;
constexpr Corner kLeftUp{-1, 1, 10, 9};
constexpr Corner kRightUp{1, 1, 11, 8};
constexpr Corner kLeftDown{-1, -1, 12, 7};
constexpr Corner kRightDown{1, -1, 13, 6};

std::string tilePath(int tile) {
    return "mapframe/" + std::to_string(tile) + ".png";
}

}  // namespace

int LayerBoard::frameCornerTag(int tile, int cellIndex) {
    static const int kBases[] = {3000, 5000, 4000, 6000, 7000, 9000, 8000, 10000};  // tiles 6 to 13
    return tile >= 6 && tile <= 13 ? cellIndex + kBases[tile - 6] : engine::Node::kNoTag;
}

void LayerBoard::drawAround() {
    if (!tiledMap_ || rows_ <= 0 || columns_ <= 0) return;
    int missing = 0;
    for (int tile = kFirstFrameTile; tile <= kLastFrameTile; ++tile) {
        std::string path = tilePath(tile);
        engine::RefPtr<engine::Sprite> picture;
        if (engine::Director::instance().fileUtils().exists(path)) picture = engine::Sprite::create(path);
        frameTiles[tile - kFirstFrameTile] = picture ? picture->spriteFrame() : nullptr;
        missing += !picture;
    }
    if (missing > 0)
        engine::log("frame: %d of the tiles mapframe/2.png to 13.png are missing; drawn without them",
                    missing);
    drawAroundCorner();
    drawAroundDown();
    drawAroundUp();
    drawAroundLeft();
    drawAroundRight();
    drawGapCell();
    for (engine::RefPtr<engine::SpriteFrame>& frame : frameTiles) frame = nullptr;
}

void LayerBoard::drawAroundCorner() {
    int top = windowTop_ - 1, right = columns_ - 1;
    if (!isFrameOpen(0, 0)) addFrameCorner(8, 0, 0, kBorderZ);
    if (!isFrameOpen(0, right)) addFrameCorner(9, 0, right, kBorderZ);
    if (!isFrameOpen(top, 0)) addFrameCorner(6, top, 0, kBorderZ);
    if (!isFrameOpen(top, right)) addFrameCorner(7, top, right, kBorderZ);
}

void LayerBoard::drawAroundDown() {
    drawBorderLine(kTopLine, windowTop_ - 1);
}
void LayerBoard::drawAroundUp() {
    drawBorderLine(kBottomLine, 0);
}
void LayerBoard::drawAroundLeft() {
    drawBorderLine(kLeftLine, 0);
}
void LayerBoard::drawAroundRight() {
    drawBorderLine(kRightLine, columns_ - 1);
}

// The corners first, so that every strip of the line sees the corners it must stop at.
void LayerBoard::drawBorderLine(const FrameBorderLine& line, int fixed) {
    int length = line.alongX ? columns_ : windowTop_;
    auto rowOf = [&](int i) { return line.alongX ? fixed : i; };
    auto columnOf = [&](int i) { return line.alongX ? i : fixed; };
    auto solid = [&](int i) { return i >= 0 && i < length && !isFrameOpen(rowOf(i), columnOf(i)); };
    for (int i = 0; i < length; ++i) {
        if (safeGetCellType(rowOf(i), columnOf(i)) != ELE_GAP) continue;
        if (solid(i + 1)) addFrameCorner(line.nextCorner, rowOf(i + 1), columnOf(i + 1), kBorderZ);
        if (solid(i - 1)) addFrameCorner(line.prevCorner, rowOf(i - 1), columnOf(i - 1), kBorderZ);
    }
    for (int i = 0; i < length; ++i) {
        int row = rowOf(i), column = columnOf(i);
        if (!solid(i)) continue;
        addFrameStrip(line.stripTile, row, column, line.alongX, line.across, kBorderStrip,
                      hasFrameCorner(line.nextCorner, row, column),
                      hasFrameCorner(line.prevCorner, row, column));
    }
}

void LayerBoard::drawGapCell() {
    forEachHole([this](int row, int column) {
        drawGapCellLeftUp(row, column);
        drawGapCellRightUp(row, column);
        drawGapCellLeftDown(row, column);
        drawGapCellRightDown(row, column);
    });
    forEachHole([this](int row, int column) {
        drawGapCellLineUp(row, column);
        drawGapCellLineDown(row, column);
        drawGapCellLineLeft(row, column);
        drawGapCellLineRight(row, column);
    });
}

void LayerBoard::drawGapCellLeftUp(int row, int column) {
    drawHoleCorner(kLeftUp, row, column);
}
void LayerBoard::drawGapCellRightUp(int row, int column) {
    drawHoleCorner(kRightUp, row, column);
}
void LayerBoard::drawGapCellLeftDown(int row, int column) {
    drawHoleCorner(kLeftDown, row, column);
}
void LayerBoard::drawGapCellRightDown(int row, int column) {
    drawHoleCorner(kRightDown, row, column);
}
void LayerBoard::drawGapCellLineUp(int row, int column) {
    drawHoleStrip(kHoleUp, row, column);
}
void LayerBoard::drawGapCellLineDown(int row, int column) {
    drawHoleStrip(kHoleDown, row, column);
}
void LayerBoard::drawGapCellLineLeft(int row, int column) {
    drawHoleStrip(kHoleLeft, row, column);
}
void LayerBoard::drawGapCellLineRight(int row, int column) {
    drawHoleStrip(kHoleRight, row, column);
}

// ---------------------------------------------------------------- helpers

void LayerBoard::forEachHole(const std::function<void(int, int)>& visit) {
    for (int row = 0; row < windowTop_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (safeGetCellType(row, column) == ELE_GAP) visit(row, column);
        }
    }
}

// Open: outside the board, empty or a hole; the outline runs between open and solid cells.
bool LayerBoard::isFrameOpen(int row, int column) const {
    int type = safeGetCellType(row, column);
    return type == ELE_NONE || type == ELE_GAP;
}

bool LayerBoard::hasFrameCorner(int tile, int row, int column) const {
    return cellInBoard(row, column) && tiledMap_->getChildByTag(frameCornerTag(tile, index(row, column)));
}

void LayerBoard::drawHoleCorner(const FrameHoleCorner& corner, int row, int column) {
    bool sideOpen = isFrameOpen(row, column + corner.dColumn);
    bool upOrDownOpen = isFrameOpen(row + corner.dRow, column);
    if (!sideOpen && !upOrDownOpen) {
        addFrameCorner(corner.innerTile, row, column, kHoleCornerZ);
    } else if (sideOpen && upOrDownOpen && !isFrameOpen(row + corner.dRow, column + corner.dColumn)) {
        addFrameCorner(corner.outerTile, row + corner.dRow, column + corner.dColumn, kHoleCornerZ);
    }
}

void LayerBoard::drawHoleStrip(const FrameHoleSide& side, int row, int column) {
    int nRow = row + side.dRow, nColumn = column + side.dColumn;
    if (isFrameOpen(nRow, nColumn)) return;
    bool startTrimmed =
        hasFrameCorner(side.startOnN, nRow, nColumn) || hasFrameCorner(side.startOnH, row, column);
    bool endTrimmed = hasFrameCorner(side.endOnN, nRow, nColumn) || hasFrameCorner(side.endOnH, row, column);
    addFrameStrip(side.stripTile, nRow, nColumn, side.alongX, side.across, side.shape, startTrimmed,
                  endTrimmed);
}

// A corner sits on the centre of its cell, tagged so that later steps can find it; a cell gets
// each corner once.
void LayerBoard::addFrameCorner(int tile, int row, int column, int zOrder) {
    engine::SpriteFrame* picture = frameTiles[tile - kFirstFrameTile].get();
    if (!picture || hasFrameCorner(tile, row, column)) return;
    engine::RefPtr<engine::Sprite> corner = engine::Sprite::createWithFrame(picture);
    corner->setPosition(getNcellPosition(row, column));
    tiledMap_->addChild(corner, zOrder, frameCornerTag(tile, index(row, column)));
}

// The strip runs along one side of a cell, from a little inside the cell's start to its end,
// shortened where a corner already closes the outline; the picture is stretched to the length.
void LayerBoard::addFrameStrip(int tile, int row, int column, bool alongX, double across,
                               const FrameStripShape& shape, bool startTrimmed, bool endTrimmed) {
    engine::SpriteFrame* picture = frameTiles[tile - kFirstFrameTile].get();
    if (!picture) return;
    engine::Vec2 centre = getNcellPosition(row, column);
    double along = alongX ? centre.x : centre.y;
    double start = std::trunc(along - kCellSize / 2) + (startTrimmed ? shape.startTrim : shape.startPlain);
    double end = std::trunc(along + kCellSize / 2) - (endTrimmed ? shape.endTrim : 0);
    double length = end - start + shape.lengthTerm;
    double middle = start + 0.35 * length + shape.shift;
    double acrossAt = (alongX ? centre.y : centre.x) + across;

    engine::RefPtr<engine::Sprite> strip = engine::Sprite::createWithFrame(picture);
    engine::Size size = strip->contentSize();
    double alongScale = length / (alongX ? size.width : size.height) + shape.scaleAdjust;
    if (alongX) {
        strip->setPosition(static_cast<float>(middle), static_cast<float>(acrossAt));
        strip->setScaleX(static_cast<float>(alongScale));
        strip->setScaleY(static_cast<float>(kStripAcrossScale));
    } else {
        strip->setPosition(static_cast<float>(acrossAt), static_cast<float>(middle));
        strip->setScaleX(static_cast<float>(kStripAcrossScale));
        strip->setScaleY(static_cast<float>(alongScale));
    }
    tiledMap_->addChild(strip, kBorderZ);
}

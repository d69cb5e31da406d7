/*
 * Builds a self-contained scene with a nine-by-nine board of piece sprites that pulse and hop but
 * follow no game rules. The atlas is loaded first, because the pieces and covers are looked up in
 * it by frame name. Backgrounds, glass, pieces and locks are all children of one board node and
 * are layered by z-order. Each piece carries its cell's index as its child tag, and the touch
 * listener computes the same index from a tap to find the piece again. Cell positions are in
 * unscaled board units, and the board node's own scale fits them to the screen.
 */
#include "app/demo_scene.h"

#include <cstdio>
#include <string>

#include "engine/action/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

using namespace engine;

namespace {

constexpr int kSide = 9;
constexpr float kCell = 64;
// Marks the hop among a node's actions. Action tags are separate from child tags, so this does not
// clash with the piece at row 0, column 1, whose child tag is also 1.
constexpr int kHopTag = 1;

struct Placed {
    int row, column;
    const char* frame;  // "%d" takes the fruit's colour
};

// A few of every look, scattered over a board of plain fruits.
constexpr Placed kSpecials[] = {
    {1, 2, "game_special_hor%d.png"}, {2, 6, "game_special_vec%d.png"}, {5, 1, "game_special_range%d.png"},
    {6, 7, "game_special_hor%d.png"}, {7, 3, "game_special_vec%d.png"}, {3, 5, "game_special_range%d.png"},
    {4, 4, "special_cell_color.png"}, {8, 4, "special_cell_fall.png"},  {0, 4, "special_cell_normall.png"},
    {0, 0, "special_stone_1.png"},    {0, 8, "special_stone_3.png"},    {1, 0, "special_stone_5.png"},
    {8, 0, "special_hide_top1.png"},  {8, 8, "special_hide_top2.png"},  {7, 8, "special_hide_top3.png"},
};
constexpr Placed kCovers[] = {
    {1, 3, "special_glass_1.png"},   {1, 4, "special_glass_2.png"},   {1, 5, "special_glass_3.png"},
    {2, 2, "special_cell_lock.png"}, {6, 5, "special_cell_lock.png"},
};

// Rows count upwards from the bottom, as y does: row 2, column 3 gives (224, 160).
Vec2 cellCentre(int row, int column) {
    return {column * kCell + kCell / 2, row * kCell + kCell / 2};
}

// A pattern without "%d" comes out unchanged, since snprintf ignores the spare argument. A name
// longer than 63 characters would be cut.
std::string frameName(const char* pattern, int colour) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, colour);
    return name;
}

// A sprite of the atlas scaled to one cell, or nullptr (the atlas logs what is missing).
RefPtr<Sprite> cellSprite(const std::string& frame, int row, int column) {
    RefPtr<Sprite> sprite = Sprite::createWithFrameName(frame);
    if (!sprite) return nullptr;
    // One factor, taken from the width, serves both axes, so a frame that is not square keeps its
    // proportions and its height may differ from the cell's.
    sprite->setScale(kCell / sprite->contentSize().width);
    sprite->setPosition(cellCentre(row, column));
    return sprite;
}

// ScaleTo aims at absolute scales, so the resting scale is read once here and each 1.2-second
// cycle ends on it.
void pulseForever(Node* node) {
    float scale = node->scale();
    node->runAction(
        RepeatForever::create(Sequence::create(EaseSineInOut::create(ScaleTo::create(0.6f, scale * 1.1f)),
                                               EaseSineInOut::create(ScaleTo::create(0.6f, scale)))));
}

void hop(Node* piece) {
    // A tap during a hop is ignored. Otherwise the enlarged scale of that moment would be taken as
    // the resting one and the piece would stay too big.
    if (piece->getActionByTag(kHopTag)) return;
    float scale = piece->scale();
    auto action = Sequence::create(ScaleTo::create(0.08f, scale * 1.3f),
                                   EaseSineOut::create(ScaleTo::create(0.2f, scale)));
    action->setTag(kHopTag);
    piece->runAction(action);
}

void addCellBackgrounds(Node* board) {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            bool even = (row + column) % 2 == 0;
            RefPtr<Sprite> cell = Sprite::create(even ? "games/images_out/game_cell_bg_2.png"
                                                      : "games/images_out/game_cell_bg_1.png");
            // One missing picture ends the whole loop, not just this cell; the pieces do not
            // depend on the backgrounds.
            if (!cell) return;
            cell->setScale(kCell / cell->contentSize().width);
            cell->setPosition(cellCentre(row, column));
            board->addChild(cell, -1);
        }
    }
}

// The first entry for a cell wins; a cell without an entry gets the plain fruit pattern, whose
// colour is filled in later.
const char* lookAt(int row, int column) {
    for (const Placed& p : kSpecials) {
        if (p.row == row && p.column == column) return p.frame;
    }
    return "game_normal_%d.png";
}

void addPieces(Node* board) {
    Random random;
    // The fixed seed gives the same board on every run.
    random.seed(7);
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const char* look = lookAt(row, column);
            // A colour is drawn even for looks that have no "%d", so swapping one such look for
            // another does not shift the colours of the cells after it.
            RefPtr<Sprite> piece = cellSprite(frameName(look, 1 + random.below(6)), row, column);
            if (!piece) continue;
            if (std::string(look).find("game_special") == 0 ||
                std::string(look) == "special_cell_color.png") {
                pulseForever(piece.get());
            }
            // The tag runs from 0 to 80 and must match the index computed in listenForTaps.
            board->addChild(piece, 1, row * kSide + column);
        }
    }
    for (const Placed& cover : kCovers) {
        // Glass goes at 0, between the backgrounds at -1 and the pieces at 1; locks go at 2, over
        // the pieces. Covers get no cell tag, so a tap on one still finds the piece of that cell.
        bool glass = std::string(cover.frame).find("glass") != std::string::npos;
        if (RefPtr<Sprite> sprite = cellSprite(cover.frame, cover.row, cover.column))
            board->addChild(sprite, glass ? 0 : 2);
    }
}

// The callback holds a plain pointer to the board, so the board must live as long as the listener;
// here it is a child of the layer the listener is bound to.
void listenForTaps(Node* layer, Node* board) {
    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [board](const Touch& t) {
        // This undoes the board's position and scale, so a cell is again 64 units wide: (200, 130)
        // falls in column 3, row 2, tag 21.
        Vec2 p = board->convertToNodeSpace(t.location);
        int row = static_cast<int>(p.y / kCell), column = static_cast<int>(p.x / kCell);
        // The sign is tested on the coordinates because the cast rounds towards zero: -10 / 64
        // would become column 0.
        if (p.x < 0 || p.y < 0 || row >= kSide || column >= kSide) return false;
        if (Node* piece = board->getChildByTag(row * kSide + column)) {
            hop(piece);
            audio().playEffect("ogg/3_btn_click.ogg");
        }
        return true;
    };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touch, layer);
}

}  // namespace

RefPtr<Scene> demoScene() {
    Director::instance().spriteFrameCache().addSpriteFramesWithFile("map/elements/game_elements.plist");
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);

    if (RefPtr<Sprite> background = Sprite::create("games/images_out/game_bg.jpg")) {
        background->setScale(kDesignSize.width / background->contentSize().width,
                             kDesignSize.height / background->contentSize().height);
        background->setPosition(kDesignSize.width / 2, kDesignSize.height / 2);
        layer->addChild(background, -10);
    }
    if (RefPtr<Sprite> title = Sprite::create("games/images_out/loading1_t.png")) {
        title->setScale(0.8f);
        title->setPosition(kDesignSize.width / 2, 1120);
        layer->addChild(title, 5);
    }

    auto board = Node::create();
    // Leaves 20 units free on either side of the board.
    float scale = (kDesignSize.width - 40) / (kSide * kCell);
    board->setScale(scale);
    // The position is the board's lower left corner, chosen so that its middle lies at height 560.
    // At scale 1 the board is 576 high and would start at 272.
    board->setPosition(20, 560 - kSide * kCell * scale / 2);
    layer->addChild(board);
    addCellBackgrounds(board.get());
    addPieces(board.get());
    listenForTaps(layer.get(), board.get());
    audio().playMusic("ogg/1_home_sound.ogg", true);
    return scene;
}

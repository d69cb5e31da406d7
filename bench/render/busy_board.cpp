#include "bench/render/busy_board.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/text/bmfont.h"

using namespace engine;

namespace {

constexpr int kSide = 9;
constexpr float kCell = 64;

Vec2 cellCentre(int row, int column) {
    return {column * kCell + kCell / 2, row * kCell + kCell / 2};
}

RefPtr<Sprite> add(Node* parent, RefPtr<Sprite> sprite, Vec2 position, float width, int z) {
    if (!sprite) return nullptr;
    sprite->setScale(width / sprite->contentSize().width);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

RefPtr<Sprite> frame(const std::string& name) {
    return Sprite::createWithFrameName(name);
}

// The looping look of a line special, as its particle effect draws it: sparks running out along
// the line and fading, four at a time.
void addLoopingLook(Node* board, Vec2 centre) {
    for (int spark = 0; spark < 4; ++spark) {
        RefPtr<Sprite> sprite = add(board, Sprite::create("games/images_out/map_star1.png"), centre, 18, 3);
        if (!sprite) return;
        float direction = spark % 2 ? 1.0f : -1.0f;
        auto run = Spawn::create(MoveBy::create(0.8f, {direction * 40, 0}), FadeTo::create(0.8f, 0));
        auto back = Spawn::create(MoveBy::create(0, {-direction * 40, 0}), FadeTo::create(0, 255));
        float lead = 0.2f * spark;
        sprite->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(lead), run, back, DelayTime::create(0.6f - lead))));
    }
}

// The colour bomb's look: a turning ring.
void addTurningRing(Node* board, Vec2 centre) {
    if (RefPtr<Sprite> ring = add(board, Sprite::create("games/images_out/targeted.png"), centre, 80, 2)) {
        ring->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    }
}

void addPieces(Node* board) {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            int index = row * kSide + column;
            std::string cell =
                index % 2 ? "games/images_out/game_cell_bg_1.png" : "games/images_out/game_cell_bg_2.png";
            add(board, Sprite::create(cell), cellCentre(row, column), kCell, -1);
            int colour = 1 + (row * 7 + column * 3) % 6;
            bool special = index % 7 == 3;
            bool bomb = index == 40;
            std::string look = bomb      ? "special_cell_color.png"
                               : special ? "game_special_hor" + std::to_string(colour) + ".png"
                                         : "game_normal_" + std::to_string(colour) + ".png";
            add(board, frame(look), cellCentre(row, column), kCell, 1);
            if (special) addLoopingLook(board, cellCentre(row, column));
            if (bomb) addTurningRing(board, cellCentre(row, column));
            if (index % 9 == 4) add(board, frame("special_glass_2.png"), cellCentre(row, column), kCell, 0);
            if (index % 13 == 6)
                add(board, frame("special_cell_lock.png"), cellCentre(row, column), kCell, 4);
        }
    }
}

// One strip along every border cell and a corner on each corner cell, as the board frame lays
// them out: stretched along the line, a third as thick across it.
void addFrame(Node* board) {
    constexpr int kLast = kSide - 1;
    constexpr float kAcross = 23.5f;
    for (int i = 0; i < kSide; ++i) {
        struct Strip {
            const char* tile;
            Vec2 centre;
            bool alongX;
        };
        const Strip strips[] = {{"mapframe/2.png", cellCentre(kLast, i) + Vec2{0, kAcross}, true},
                                {"mapframe/3.png", cellCentre(0, i) - Vec2{0, kAcross}, true},
                                {"mapframe/4.png", cellCentre(i, 0) - Vec2{kAcross, 0}, false},
                                {"mapframe/5.png", cellCentre(i, kLast) + Vec2{kAcross, 0}, false}};
        for (const Strip& strip : strips) {
            RefPtr<Sprite> sprite = Sprite::create(strip.tile);
            if (!sprite) return;
            Size size = sprite->contentSize();
            strip.alongX ? sprite->setScale(72 / size.width, 0.3f) : sprite->setScale(0.3f, 72 / size.height);
            sprite->setPosition(strip.centre);
            board->addChild(sprite, 201);
        }
    }
    const std::pair<const char*, Vec2> corners[] = {{"mapframe/8.png", cellCentre(0, 0)},
                                                    {"mapframe/9.png", cellCentre(0, kLast)},
                                                    {"mapframe/6.png", cellCentre(kLast, 0)},
                                                    {"mapframe/7.png", cellCentre(kLast, kLast)}};
    for (const auto& [tile, centre] : corners) add(board, Sprite::create(tile), centre, kCell, 201);
}

// Score, moves and three target counts in the number font: about thirty glyphs.
void addCounters(Node* layer) {
    std::optional<std::string> text = Director::instance().fileUtils().readText("number/play_num.fnt");
    std::optional<BMFont> font = text ? parseBMFont(*text, "play_num.fnt") : std::nullopt;
    if (!font || font->pages.empty()) return;
    const std::pair<const char*, Vec2> counters[] = {{"128450", {40, 1200}},
                                                     {"25", {600, 1200}},
                                                     {"12/40", {60, 1100}},
                                                     {"3/9", {300, 1100}},
                                                     {"0/15", {520, 1100}}};
    for (const auto& [digits, origin] : counters) {
        float pen = origin.x;
        for (const char* c = digits; *c; ++c) {
            const BMFontGlyph* glyph = font->glyph(static_cast<char32_t>(*c));
            RefPtr<Sprite> sprite = glyph ? Sprite::create("number/" + font->pages[0]) : nullptr;
            if (!sprite) continue;
            sprite->setTextureRect(Rect(glyph->x, glyph->y, glyph->width, glyph->height));
            sprite->setAnchorPoint({0, 1});
            sprite->setScale(0.6f);
            sprite->setPosition(pen + glyph->xoffset * 0.6f, origin.y - glyph->yoffset * 0.6f);
            layer->addChild(sprite, 10);
            pen += glyph->xadvance * 0.6f;
        }
    }
}

}  // namespace

RefPtr<Scene> busyBoard() {
    Director::instance().spriteFrameCache().addSpriteFramesWithFile("map/elements/game_elements.plist");
    RefPtr<Sprite> background = Sprite::create("games/images_out/game_bg.jpg");
    if (!background) return nullptr;
    auto scene = Scene::create();
    background->setScale(kDesignSize.width / background->contentSize().width,
                         kDesignSize.height / background->contentSize().height);
    background->setPosition(kDesignSize.width / 2, kDesignSize.height / 2);
    scene->addChild(background, -10);
    if (RefPtr<Sprite> top = Sprite::create("games/images_out/black_bg.png")) {
        top->setAnchorPoint({0, 1});
        top->setPosition(0, kDesignSize.height);
        scene->addChild(top, -5);
    }

    auto board = Node::create();
    float scale = (kDesignSize.width * 0.5f - 20) / (kSide * kCell * 0.5f);
    board->setScale(scale);
    board->setPosition(20, 260);
    scene->addChild(board);
    addPieces(board.get());
    addFrame(board.get());
    addCounters(scene.get());
    return scene;
}

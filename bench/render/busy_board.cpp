/*
 * Builds a repeatable scene in three layers, background, board and counters, and returns it not
 * yet running, so the caller must run it and step its frames.
 */
#include "bench/render/busy_board.h"

#include <utility>

#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/text/label.h"
#include "game/board/layer_board.h"

using namespace engine;

namespace {

// Score, moves and three target counts, about thirty glyphs.
void addCounters(Node* scene) {
    const std::pair<const char*, Vec2> counters[] = {{"128450", {140, 1200}},
                                                     {"25", {600, 1200}},
                                                     {"12/40", {150, 1100}},
                                                     {"3/9", {360, 1100}},
                                                     {"0/15", {570, 1100}}};
    for (const auto& [text, position] : counters) {
        RefPtr<Label> label = Label::createWithBMFont("number/play_num.fnt", text, TextAlignment::Center);
        // A font that fails to load ends the loop: the scene is still returned, only without the
        // remaining counters.
        if (!label) return;
        label->setScale(0.6f);
        label->setPosition(position);
        scene->addChild(label, 10);
    }
}

}  // namespace

RefPtr<Scene> busyBoard(const char* levelFile) {
    // Seeded before the board is created, so what it draws from rng() repeats between runs.
    rng().setReplaySeed(1);
    RefPtr<LayerBoard> board = LayerBoard::createLayer(1, levelFile);
    RefPtr<Sprite> background = Sprite::create("games/images_out/game_bg.jpg");
    if (!board || !background) return nullptr;
    auto scene = Scene::create();
    background->setAnchorPoint({0, 0});
    // Each axis scales on its own, so the picture fills the design size whatever its proportions:
    // one half as wide gets an x scale of 2.
    background->setScale(kDesignSize.width / background->contentSize().width,
                         kDesignSize.height / background->contentSize().height);
    scene->addChild(background, 0);
    scene->addChild(board, 1);
    addCounters(scene.get());
    board->start();
    return scene;
}

/*
 * Turns key releases into focus moves, taps and board moves. Focus and cursor keys look up the
 * running scene afresh each time, and focusRoot settles who gets them: a shown dialog supplies the
 * buttons and leaves boardInPlay with no board. Two rings hold the visible state, one on the
 * focused node and one on the cell in cell_, which has meaning only for the board remembered in
 * board_.
 */
#include "game/shell/keyboard_play.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"
#include "game/board/layer_board.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"

namespace {

constexpr const char* kRing = "images_res/ui/focus_ring.png";
constexpr float kRingPicture = 144;  // the ring picture's side
constexpr int kRingZ = 10000;
// After the screens' own listeners: the back key stays theirs.
constexpr int kListenerPriority = 1;

// One hidden ancestor is enough to hide a node, whatever its own flag says.
bool isShown(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->parent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

// Shown nodes in drawing order: children below zero, the node, the other children.
void forEachShown(engine::Node& node, const std::function<void(engine::Node&)>& visit) {
    if (!node.isVisible()) return;
    const auto& children = node.children();
    size_t i = 0;
    // The scan stops at the first child at zero or above, so it relies on children being sorted by
    // z order.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) forEachShown(*children[i], visit);
    visit(node);
    for (; i < children.size(); ++i) forEachShown(*children[i], visit);
}

engine::Vec2 centreOf(const engine::Node& node) {
    engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool onScreen(engine::Vec2 point) {
    engine::Size screen = engine::Director::instance().winSize();
    return point.x >= 0 && point.y >= 0 && point.x <= screen.width && point.y <= screen.height;
}

// A map's level that the player may open: "level%d" up to the next level.
bool isOpenLevel(const engine::Node& node) {
    const std::string& name = node.name();
    if (!name.starts_with("level")) return false;
    int level = 0;
    // The rest of the name after the five letters must be one whole number: "level12" gives 12,
    // while "level", "level3x" and a number too large for an int are refused.
    auto [end, status] = std::from_chars(name.data() + 5, name.data() + name.size(), level);
    return status == std::errc() && end == name.data() + name.size() && level >= 1 &&
           level <= std::max(1, UserData::getInstance().getNextLevel());
}

// The highest shown dialog of the scene, else the scene itself.
engine::Node* focusRoot(engine::Scene& scene) {
    engine::Node* root = &scene;
    forEachShown(scene, [&](engine::Node& node) {
        // Nodes are visited in drawing order, so the last dialog met is the one on top and
        // replaces those found before.
        if (dynamic_cast<BaseLayer*>(&node)) root = &node;
    });
    return root;
}

// A dialog's backdrop, and its panel over a backdrop that closes it, only take taps around the
// buttons: Escape closes the dialog, Tab skips them.
bool takesTapsOnly(const engine::Node& node) {
    return node.tag() == BaseLayer::kBackdropTag || node.name() == BaseLayer::kPanelName;
}

// What Tab goes through, in drawing order: the buttons a finger could press now.
std::vector<engine::Node*> focusable(engine::Node& root) {
    std::vector<engine::Node*> nodes;
    forEachShown(root, [&](engine::Node& node) {
        auto* widget = dynamic_cast<engine::Widget*>(&node);
        bool pressable = (widget && widget->isTouchEnabled() && !takesTapsOnly(node)) || isOpenLevel(node);
        // The centre is where pressFocused taps, so a button whose middle is off the screen is
        // left out.
        if (pressable && onScreen(centreOf(node))) nodes.push_back(&node);
    });
    return nodes;
}

// The board of a play scene with no dialog over it.
LayerBoard* boardInPlay(engine::Scene& scene) {
    if (focusRoot(scene) != &scene) return nullptr;
    // Looks only at the scene's direct children, where sceneOf puts a screen's layer.
    for (const engine::RefPtr<engine::Node>& child : scene.children()) {
        if (auto* play = dynamic_cast<GameFightScene*>(child.get())) return play->layerBoard;
    }
    return nullptr;
}

int directionOf(int keyCode) {
    switch (keyCode) {
        case engine::KEY_UP_ARROW:
            return DRAG_UP;
        case engine::KEY_DOWN_ARROW:
            return DRAG_DOWN;
        case engine::KEY_LEFT_ARROW:
            return DRAG_LEFT;
        case engine::KEY_RIGHT_ARROW:
            return DRAG_RIGHT;
        default:
            return DRAG_NONE;
    }
}

engine::RefPtr<engine::Node> createRing() {
    engine::RefPtr<engine::Sprite> ring = engine::Sprite::create(kRing);
    if (ring) ring->setName("keyboard_focus");
    return ring;
}

}  // namespace

void KeyboardPlay::install() {
    KeyboardPlay& play = instance();
    // Cleared before the early return below, so a repeated launch also starts without focus, and
    // the next arrow starts the cursor afresh.
    play.showRing(nullptr);
    play.board_ = nullptr;
    // A second listener would make each key act twice, so a new one is made only when the old one
    // is no longer registered.
    if (play.listener_ && play.listener_->isRegistered()) return;
    play.listener_ = engine::EventListenerKeyboard::create();
    play.listener_->onKeyReleased = [](int keyCode) { instance().onKeyReleased(keyCode); };
    engine::Director::instance().eventDispatcher().addEventListenerWithFixedPriority(play.listener_,
                                                                                     kListenerPriority);
}

KeyboardPlay& KeyboardPlay::instance() {
    static KeyboardPlay play;
    return play;
}

std::optional<CellPosition> KeyboardPlay::cursor() const {
    // cell_ keeps its last value after the board has gone, so it is reported only while its ring
    // is attached and shown.
    if (!cursorRing_ || !cursorRing_->parent() || !isShown(*cursorRing_)) return std::nullopt;
    return cell_;
}

void KeyboardPlay::onKeyReleased(int keyCode) {
    switch (keyCode) {
        case engine::KEY_TAB:
            return moveFocus(1);
        case engine::KEY_BACK_TAB:
            return moveFocus(-1);
        case engine::KEY_ENTER:
        case engine::KEY_SPACE:
            // focused_ can outlive its screen, since the reference keeps the node alive; without a
            // parent it no longer counts and Enter goes to the board. Space goes to the board even
            // when a button has the focus.
            if (keyCode == engine::KEY_ENTER && focused_ && focused_->parent()) return pressFocused();
            return chooseUnderCursor();
        default:
            moveCursor(keyCode);
    }
}

void KeyboardPlay::moveFocus(int step) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return;
    std::vector<engine::Node*> nodes = focusable(*focusRoot(*scene));
    if (nodes.empty()) return showRing(nullptr);
    int at = -1;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i] == focused_.get()) at = static_cast<int>(i);
    }
    int count = static_cast<int>(nodes.size());
    // With nothing focused, or a focused node no longer in the list, Tab starts at the first and
    // Shift+Tab at the last. Otherwise it wraps: of 5 nodes, 4 forward is (4 + 1 + 5) % 5 = 0, and
    // 0 backward is 4. Adding count keeps the remainder from going negative.
    int next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    showRing(nodes[next]);
}

// A tap at its middle: the press goes the way a finger's does.
void KeyboardPlay::pressFocused() {
    // Held locally because showRing(nullptr) clears focused_, and the press itself may remove the
    // button.
    engine::RefPtr<engine::Node> node = focused_;
    showRing(nullptr);
    if (!isShown(*node)) return;
    engine::Vec2 centre = centreOf(*node);
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    events.dispatchTouchBegan(centre);
    events.dispatchTouchEnded(centre);
}

void KeyboardPlay::showRing(engine::Node* on) {
    if (ring_) ring_->removeFromParent();
    // Set before the ring is made, so Tab and Enter still work when the ring's picture cannot be
    // loaded.
    focused_ = on;
    if (!on) return;
    if (!ring_) ring_ = createRing();
    if (!ring_) return;
    engine::Size size = on->contentSize();
    ring_->setPosition(size.width / 2, size.height / 2);
    // The ring reaches 8 units past each side, in the node's own units: a width of 128 gives 144 /
    // 144, a scale of 1. As a child of the node it moves along with it.
    ring_->setScaleX((size.width + 16) / kRingPicture);
    ring_->setScaleY((size.height + 16) / kRingPicture);
    on->addChild(ring_, kRingZ);
}

bool KeyboardPlay::moveCursor(int keyCode) {
    int direction = directionOf(keyCode);
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Keys other than the arrows give DRAG_NONE and end here without touching the focus ring.
    LayerBoard* board = scene && direction != DRAG_NONE ? boardInPlay(*scene) : nullptr;
    if (!board) return false;
    showRing(nullptr);
    if (board != board_) {
        // The first arrow on a board shows the cursor in its middle.
        board_ = board;
        // The end row is exclusive and the division rounds down: rows 4 to 13 and 9 columns give
        // row 8, column 4. This arrow only shows the cursor; it neither moves it nor swaps.
        cell_ = {(board->shownRowBegin() + board->shownRowEnd()) / 2, board->columns() / 2};
        showCursor(*board);
        return true;
    }
    if (std::optional<CellPosition> chosen = board->chosenCell()) {
        // An arrow swaps the chosen piece that way; the cursor goes along.
        cell_ = *chosen;
        board->swapChosen(direction);
    }
    // Each comparison counts as 0 or 1, so up adds a row and right adds a column. A step off the
    // shown rows or the columns leaves the cell as it was: left from column 0 gives -1 and is
    // dropped.
    int row = cell_.row + (direction == DRAG_UP) - (direction == DRAG_DOWN);
    int column = cell_.column + (direction == DRAG_RIGHT) - (direction == DRAG_LEFT);
    if (row >= board->shownRowBegin() && row < board->shownRowEnd() && column >= 0 &&
        column < board->columns())
        cell_ = {row, column};
    showCursor(*board);
    return true;
}

void KeyboardPlay::chooseUnderCursor() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    LayerBoard* board = scene ? boardInPlay(*scene) : nullptr;
    // The cursor has not been shown on this board yet, so there is no cell to choose.
    if (!board || board != board_) return;
    // With no piece chosen the optional is empty and never equals cell_, so the piece is chosen.
    if (board->chosenCell() == cell_) {
        board->clearChoice();
    } else {
        board->chooseCell(cell_.row, cell_.column);
    }
    showCursor(*board);
}

void KeyboardPlay::showCursor(LayerBoard& board) {
    if (!cursorRing_) cursorRing_ = createRing();
    if (!cursorRing_ || !board.tiledMap()) return;
    // On a new board the ring moves to that board's map, since a node has one parent at a time and
    // the cell positions set below are used as the map's own coordinates.
    if (cursorRing_->parent() != board.tiledMap()) {
        cursorRing_->removeFromParent();
        board.tiledMap()->addChild(cursorRing_, kRingZ);
    }
    cursorRing_->setScale(72 / kRingPicture);
    cursorRing_->setPosition(board.getNcellPosition(cell_.row, cell_.column));
}

#pragma once

#include <optional>

#include "engine/base/ref.h"
#include "engine/input/event_listener.h"
#include "engine/scene/node.h"
#include "game/board/layer_board.h"

// Playing without a mouse. Tab and Shift+Tab move a focus ring through the buttons of the
// highest shown dialog, else of the screen (on the map, its open levels too); Enter presses the
// focused one with a tap at its middle, as a finger would. On a board that is on screen with no
// dialog over it, the arrows move a cursor over the cells; Space or Enter chooses the piece under
// it (the two-tap swap's choice, shown with its ring) or lets it go, and an arrow then swaps it
// that way. The back key stays the screens' own.
//
// One listener of fixed priority, after the screens' own, so the host's overlay (which alone
// hears keys while it shows) keeps it out. Key codes: engine/input/event_listener.h.
class KeyboardPlay {
public:
    // At every launch: no focus, no cursor, and the listener registered once.
    static void install();
    static KeyboardPlay& instance();

    // What the focus ring is on and where the board's cursor is, for the driver's dump.
    engine::Node* focused() const { return focused_.get(); }
    std::optional<CellPosition> cursor() const;

    void onKeyReleased(int keyCode);

private:
    void moveFocus(int step);
    void pressFocused();
    bool moveCursor(int keyCode);
    void chooseUnderCursor();
    void showRing(engine::Node* on);
    void showCursor(LayerBoard& board);

    engine::RefPtr<engine::EventListenerKeyboard> listener_;
    engine::RefPtr<engine::Node> focused_;
    engine::RefPtr<engine::Node> ring_;
    engine::RefPtr<engine::Node> cursorRing_;
    LayerBoard* board_ = nullptr;  // the board the cursor was last on; compared, never followed
    CellPosition cell_{0, 0};
};

#pragma once

#include "engine/base/ref.h"
#include "game/host/host_dialog_delegates.h"
#include "game/shell/base_layer.h"

// The notice that the host did not deliver (a failed or cancelled purchase, no video to show).
// Both its buttons only dismiss it; every notice open hears the back key, so one press
// dismisses a stack of them.
class NoConnect : public BaseLayer {
public:
    static constexpr int kTag = 65808;
    // Its drawing order over the map and the level-start dialog, and in the play scene.
    static constexpr int kMapZ = 1011;
    static constexpr int kPlayZ = 1001;

    static engine::RefPtr<NoConnect> create() { return createDialog<NoConnect>(); }
    // Creates a notice and adds it over the screen with its tag.
    static NoConnect* showOver(engine::Node* screen, int z, NoConnectDelegate* delegate);

    bool init() override;
    void onKeyReleased(int keyCode) override;

    NoConnectDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    engine::Node* root_ = nullptr;
};

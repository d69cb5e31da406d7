#pragma once

#include "engine/base/ref.h"
#include "game/host/host_dialog_delegates.h"
#include "game/shell/base_layer.h"

namespace engine {
class Text;
}

// The coin store: six coin packs and a close button. It only hands the chosen product to its
// delegate, which asks the host to buy it; the answer comes back later as "checkpay" and the
// screen that listens credits it (purchase_answer.h) and refreshes this label.
//
// Openers set the delegate, tag it and add it: the map and the level-start dialog as
// kMapStoreTag at z 1000, the play scene as playtag::kStore at z 100 (mode 1 when another
// dialog already darkens the screen).
class StoreLayer : public BaseLayer {
public:
    static constexpr int kMapStoreTag = 69905;
    // With this mode the store has no backdrop of its own.
    static constexpr int kNoBackdropMode = 1;

    static engine::RefPtr<StoreLayer> createLayer(int mode = 0);
    explicit StoreLayer(int mode) : mode_(mode) {}

    bool init() override;
    void onKeyReleased(int keyCode) override;

    // Shows the profile's coins.
    void updateCoinsNum();
    // Slides away and goes without a word to the delegate; the backdrop stays on (a level ended).
    void RunMoveEndAction();

    StoreLayerDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void close();

    int mode_;
    engine::Node* root_ = nullptr;
    engine::Text* coinsText_ = nullptr;
};

#pragma once

#include "engine/base/ref.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"

// An in-game prop as the purchase dialog offers it: three for the price.
struct PropOffer {
    int id;
    const char* name;
    const char* description;
    int price;
    const char* picture;
};

// The offer of a prop 1001-1004; nullptr for any other id.
const PropOffer* findPropOffer(int propId);

// Three of a prop for coins. The play scene opens it only when the coins cover the price, so
// buying does not check them; "buy coins" opens the store over it.
class ConfirmBuyProp : public BaseLayer {
public:
    static constexpr int kPropsBought = 3;

    static engine::RefPtr<ConfirmBuyProp> createLayer(int propId);
    explicit ConfirmBuyProp(int prop) : propId(prop) {}

    bool init() override;
    void onKeyReleased(int keyCode) override;

    // Shows the profile's coins (after a purchase in the store opened over it).
    void updateCoins();
    // Slides out and goes without a report (the level ended).
    void RunMoveEndAction();

    ConfirmBuyPropDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void showOffer(const PropOffer& offer);
    void buy();
    void close();

    int propId;
    engine::Node* layoutRoot = nullptr;
};

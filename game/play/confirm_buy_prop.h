#pragma once

#include "engine/base/ref.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/item_purchase_layer.h"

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

// Three of a prop for coins; "buy coins" opens the store over it.
class ConfirmBuyProp : public ItemPurchaseLayer {
public:
    static constexpr int kPropsBought = kItemsBought;

    static engine::RefPtr<ConfirmBuyProp> createLayer(int propId);
    explicit ConfirmBuyProp(int prop) : propId(prop) {}

    bool init() override;

    // Slides out and goes without a report (the level ended).
    void RunMoveEndAction();

    ConfirmBuyPropDelegate* delegate = nullptr;

protected:
    bool sells() const override;
    void addBought() override;
    void reportBought() override;
    void reportClosed() override;
    void reportNoCoins() override;

private:
    int propId;
};

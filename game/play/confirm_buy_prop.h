#pragma once

#include "engine/base/ref.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/item_purchase_layer.h"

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

#pragma once

#include "engine/base/ref.h"
#include "game/shell/item_purchase_layer.h"

// How the booster purchase dialog reports to the level-start dialog.
class ConfirmBuyOutPropDelegate {
public:
    // Three were bought; the stock changed.
    virtual void onConfirmBuyOutPropBuy() {}
    virtual void onConfirmBuyOutPropClose() {}
    // "Buy coins": the store opens over the purchase dialog.
    virtual void onLayerPropsNotEoughCoins() = 0;

protected:
    ~ConfirmBuyOutPropDelegate() = default;
};

// Three of a pre-level booster for coins.
class ConfirmBuyOutProp : public ItemPurchaseLayer {
public:
    static engine::RefPtr<ConfirmBuyOutProp> createLayer(int boosterId);
    explicit ConfirmBuyOutProp(int boosterId) : boosterId_(boosterId) {}

    bool init() override;

    ConfirmBuyOutPropDelegate* delegate = nullptr;

protected:
    bool sells() const override;
    void addBought() override;
    void reportBought() override;
    void reportClosed() override;
    void reportNoCoins() override;

private:
    int boosterId_;
};

#pragma once

#include "engine/base/ref.h"
#include "game/shell/base_layer.h"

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

// Three of a pre-level booster for coins. The level-start dialog opens it only when the coins
// cover the price, so buying does not compare them again.
class ConfirmBuyOutProp : public BaseLayer {
public:
    static engine::RefPtr<ConfirmBuyOutProp> createLayer(int boosterId);
    explicit ConfirmBuyOutProp(int boosterId) : boosterId_(boosterId) {}

    bool init() override;
    void onKeyReleased(int keyCode) override;

    // Shows the profile's coins (after a purchase in the store opened over it).
    void updateCoinsNum();

    ConfirmBuyOutPropDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void buy();
    void close();

    int boosterId_;
    engine::Node* root_ = nullptr;
};

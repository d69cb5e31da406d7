#pragma once

#include "game/shell/base_layer.h"

// What a purchase of three of an item shows.
struct PurchaseItem {
    const char* name;
    const char* description;
    int price;
    const char* picture;
};

// The dialog that sells three of an item for coins: the level-start dialog's booster purchase
// and a level's prop purchase. Its opener opens it only when the coins cover the price, so
// buying does not compare them again. Buttons: buy (9), buy coins (320: the opener's store opens
// over it) and close (7); the back key closes it as close does, once nothing is open over it.
class ItemPurchaseLayer : public BaseLayer {
public:
    static constexpr int kItemsBought = 3;

    void onKeyReleased(int keyCode) override;
    // Shows the profile's coins (after a purchase in the store opened over it).
    void updateCoins();

protected:
    // The backdrop, the layout with its panel sliding in from the top, the buttons, the item's
    // picture and texts (the description in a 540 x 250 area, 100 lower) and the coins.
    bool initPurchase(const char* layoutPath, const PurchaseItem& item);
    void onButtonClick(int tag) override;

    // Whether buying charges and gives: someone listens and the item is one on sale.
    virtual bool sells() const = 0;
    // Adds the three bought, in the commit that charges them.
    virtual void addBought() = 0;
    virtual void reportBought() = 0;
    virtual void reportClosed() = 0;
    virtual void reportNoCoins() = 0;

private:
    void buy();
    void close();

    int price_ = 0;
    engine::Node* root_ = nullptr;
};

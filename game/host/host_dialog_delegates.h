#pragma once

// How the coin store and the no-connection notice report to the screen that opened them (the map,
// the level-start dialog, the play scene).

class StoreLayerDelegate {
public:
    // Declared for the screens; the store never calls it.
    virtual void onStoreLayerBuyBtnClick() {}
    virtual void onStoreLayerCloseBtnClick() {}
    // The full product id of the pack the player chose; the screen asks the host to buy it.
    virtual void onStoreLayerBuyItem(const char* productId) = 0;

protected:
    ~StoreLayerDelegate() = default;
};

// The notice reports nothing back.
class NoConnectDelegate {
protected:
    ~NoConnectDelegate() = default;
};

#pragma once

#include "game/play/out_of_moves_offer.h"
#include "game/play/play_dialog_delegates.h"

// The pre-buy: five more moves and a hammer for 120 coins, offered at every game over of a level
// after the first.
class NextBuyLayer : public OutOfMovesOffer {
public:
    static constexpr int kPrice = 120;
    static constexpr int kPreBuyBackdropTag = 0x1010101;

    NextBuyLayer();

    NextBuyLayerDelegate* delegate = nullptr;

private:
    void reportAccept() override;
    void reportDecline() override;
    void reportNotEnoughCoins() override;
};

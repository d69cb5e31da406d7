#pragma once

#include "game/play/out_of_moves_offer.h"
#include "game/play/play_dialog_delegates.h"

// Five more moves for 80 coins, offered at the first game over of a level. Declining it by its
// button counts towards the video offer.
class LayerOutMoves : public OutOfMovesOffer {
public:
    static constexpr int kPrice = 80;

    LayerOutMoves();

    LayerOutMovesDelegate* delegate = nullptr;

private:
    void reportAccept() override;
    void reportDecline() override;
    void reportNotEnoughCoins() override;
    void onDeclineButton() override;
};

#pragma once

#include "game/play/out_of_moves_offer.h"
#include "game/play/play_dialog_delegates.h"

// Five more moves for watching a rewarded video, offered at the first game over once the coin
// offer was declined three times since the last video.
class WatchRadioLayer : public OutOfMovesOffer {
public:
    WatchRadioLayer();

    WatchRadioLayerDelegate* delegate = nullptr;

private:
    void reportAccept() override;
    void reportDecline() override;
};

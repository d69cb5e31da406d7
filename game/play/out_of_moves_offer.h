#pragma once

#include <vector>

#include "game/board/board_types.h"
#include "game/shell/base_layer.h"

namespace engine {
class Text;
}

// What the three out-of-moves offers share: the layout with "btn_playon" (accept) and
// "btn_giveup" (decline), for the coin offers a coin count with a "buy coins" button, the coin
// check on accept, and the ways out. Accepting slides the offer out and then reports; declining
// (and the back key) reports first, then slides out; the play scene charges, credits and resumes.
class OutOfMovesOffer : public BaseLayer {
public:
    bool init() override;
    void onKeyReleased(int keyCode) override;

    // Shows the profile's coins (the coin offers; the scene calls it when its store closes).
    void updateCoins();
    // What the level still asks for: the targets with a count left, in a row.
    void showTargetsLeft(const std::vector<CollectItem>& targets);
    // Slides out and goes without a report (the scene credited a store purchase of moves).
    void RunMoveEndAction();

protected:
    struct Look {
        const char* layout;
        int backdropTag;
        // Accepting needs at least this many coins; 0 for the video offer.
        int price;
        // The tag of "coin_top"/"btn_add"; -1 when the offer has no coin count.
        int buyCoinsTag;
        // Logged on the back key; may be null.
        const char* backLogLine;
    };
    explicit OutOfMovesOffer(const Look& look) : look_(look) {}

    void onButtonClick(int tag) override;

    // The reports to the concrete offer's delegate.
    virtual void reportAccept() = 0;
    virtual void reportDecline() = 0;
    virtual void reportNotEnoughCoins() {}
    // Declining by the button (never by the back key).
    virtual void onDeclineButton() {}

    engine::Node* layoutRoot = nullptr;
    engine::Text* coinsText = nullptr;

private:
    void accept();
    void decline();

    Look look_;
};

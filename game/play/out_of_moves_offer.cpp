/*
 * Runs an offer from the values in its Look and leaves the outcome to the virtual report methods.
 * The accept button goes through the coin check, while the decline button and the back key share
 * decline.
 */
#include "game/play/out_of_moves_offer.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/ui/text.h"
#include "game/profile/user_data.h"

namespace {
constexpr int kAcceptTag = 10;
constexpr int kDeclineTag = 263;
}  // namespace

bool OutOfMovesOffer::init() {
    if (!BaseLayer::init()) return false;
    if (engine::Node* backdrop = addBackdrop()) backdrop->setTag(look_.backdropTag);
    layoutRoot = addLayout(look_.layout);
    if (!layoutRoot) return true;
    engine::Node* panel = layoutRoot->getChildByName("bg");
    slideInFromTop(panel);
    bindButtons(panel, {"btn_playon", "btn_giveup"});
    // Without a coin button coinsText stays null, and updateCoins then does nothing.
    if (look_.buyCoinsTag >= 0) {
        engine::Node* coinTop = panel ? panel->getChildByName("coin_top") : nullptr;
        bindButtons(coinTop, {"btn_add"});
        coinsText = engine::findWidget<engine::Text>(coinTop, "text_gems_num");
        updateCoins();
    }
    return true;
}

void OutOfMovesOffer::updateCoins() {
    if (coinsText) coinsText->setString(std::to_string(UserData::getInstance().getUserCoins()));
}

void OutOfMovesOffer::RunMoveEndAction() {
    runSlideOut();
}

void OutOfMovesOffer::onButtonClick(int tag) {
    if (tag == kAcceptTag) {
        accept();
    } else if (tag == kDeclineTag) {
        // Called here and not in decline, which the back key also uses.
        onDeclineButton();
        decline();
    } else if (tag == look_.buyCoinsTag) {
        reportNotEnoughCoins();
    }
}

void OutOfMovesOffer::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK || hasDialogAbove(this)) return;
    if (look_.backLogLine) engine::log("%s", look_.backLogLine);
    decline();
}

void OutOfMovesOffer::accept() {
    // With a price of 120, 119 coins report the shortage and leave the offer open, while exactly
    // 120 are enough. No coins are taken here.
    if (UserData::getInstance().getUserCoins() < look_.price) return reportNotEnoughCoins();
    runSlideOut(kSlideSeconds, [this] { reportAccept(); });
}

void OutOfMovesOffer::decline() {
    // The backdrop goes at once, before the close sequence starts.
    removeChildByTag(look_.backdropTag);
    runCloseSequence([this] { reportDecline(); });
}

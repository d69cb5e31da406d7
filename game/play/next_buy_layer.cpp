/*
 * Gives the shared out-of-moves offer its layout, price and coin button tag for the pre-buy, and
 * passes the three outcomes to the delegate if one is set.
 */
#include "game/play/next_buy_layer.h"

namespace {
constexpr int kPaymentWithCoins = 1;
}  // namespace

NextBuyLayer::NextBuyLayer()
    : OutOfMovesOffer({"screens/pre_buy.csb", kPreBuyBackdropTag, kPrice, 334, "next buy layer"}) {}

void NextBuyLayer::reportAccept() {
    if (delegate) delegate->onNextBuyLayerBuyBtnClick(kPaymentWithCoins);
}

void NextBuyLayer::reportDecline() {
    if (delegate) delegate->onNextBuyLayerCloseBtnClick();
}

void NextBuyLayer::reportNotEnoughCoins() {
    if (delegate) delegate->onNextBuyLayerNotEnoughCoins();
}

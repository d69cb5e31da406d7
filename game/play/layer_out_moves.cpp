/*
 * Supplies the price and layout of the coin offer to the shared offer base and passes its outcomes
 * on to the delegate, if one is set.
 */
#include "game/play/layer_out_moves.h"

#include "game/profile/user_data.h"

namespace {
constexpr int kPaymentWithCoins = 1;
}  // namespace

LayerOutMoves::LayerOutMoves()
    : OutOfMovesOffer({"screens/outof_moves.csb", kBackdropTag, kPrice, 331, nullptr}) {}

void LayerOutMoves::reportAccept() {
    if (delegate) delegate->onLayerOutMovesBuyBtnClick(kPaymentWithCoins);
}

void LayerOutMoves::reportDecline() {
    if (delegate) delegate->onLayerOutMovesCloseBtnClick();
}

void LayerOutMoves::reportNotEnoughCoins() {
    if (delegate) delegate->onLayerOutMovesNotEoughCoins();
}

// Touches only the profile's counter, raised by one through addCapped; the delegate hears of the
// refusal from reportDecline.
void LayerOutMoves::onDeclineButton() {
    UserData& profile = UserData::getInstance();
    profile.setdeleteAdd5MovesTimes(UserData::addCapped(profile.getdeleteAdd5MovesTimes(), 1));
}

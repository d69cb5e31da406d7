/*
 * Sets up the shared out-of-moves offer with the video layout and passes its outcome to an
 * optional delegate.
 */
#include "game/play/watch_radio_layer.h"

WatchRadioLayer::WatchRadioLayer()
    : OutOfMovesOffer({"screens/outofmoves_video.csb", kBackdropTag, 0, -1, nullptr}) {}

void WatchRadioLayer::reportAccept() {
    if (delegate) delegate->onRadioLayerBuyBtnClick();
}

void WatchRadioLayer::reportDecline() {
    if (delegate) delegate->onRadioLayerCloseBtnClick();
}

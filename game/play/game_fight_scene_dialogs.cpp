// How the scene opens, closes and refreshes the dialogs of a level built in their own files:
// pause, the three out-of-moves offers, the prop purchase, the coin store and the level-start
// dialog, each with the scene as its delegate.
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/host/store_layer.h"
#include "game/map/play_level_layer.h"
#include "game/play/confirm_buy_prop.h"
#include "game/play/game_fight_scene.h"
#include "game/play/layer_out_moves.h"
#include "game/play/layer_pause.h"
#include "game/play/next_buy_layer.h"
#include "game/play/watch_radio_layer.h"
#include "game/shell/loading_scene.h"

namespace {

template <class Dialog, class Delegate>
engine::RefPtr<Dialog> withDelegate(engine::RefPtr<Dialog> dialog, Delegate* delegate) {
    if (dialog) dialog->delegate = delegate;
    return dialog;
}

template <class Dialog>
Dialog* childAs(const engine::Node* scene, int tag) {
    return dynamic_cast<Dialog*>(scene->getChildByTag(tag));
}

}  // namespace

// An out-of-moves offer shows what the level still asks for.
template <class Offer>
static engine::RefPtr<Offer> withTargetsLeft(engine::RefPtr<Offer> offer, const LayerBoard& board) {
    if (offer) offer->showTargetsLeft(board.collectItems());
    return offer;
}

void GameFightScene::openPause() {
    addDialog(withDelegate(LayerPause::create(0), static_cast<LayerPauseDelegate*>(this)), playtag::kPause,
              playz::kPause);
}

void GameFightScene::openOutMovesOffer() {
    addDialog(withDelegate(withTargetsLeft(createDialog<LayerOutMoves>(), *layerBoard),
                           static_cast<LayerOutMovesDelegate*>(this)),
              playtag::kOutMoves, playz::kDialog);
}

void GameFightScene::openNextBuyOffer() {
    addDialog(withDelegate(withTargetsLeft(createDialog<NextBuyLayer>(), *layerBoard),
                           static_cast<NextBuyLayerDelegate*>(this)),
              playtag::kNextBuy, playz::kDialog);
}

void GameFightScene::openVideoOffer() {
    addDialog(withDelegate(withTargetsLeft(createDialog<WatchRadioLayer>(), *layerBoard),
                           static_cast<WatchRadioLayerDelegate*>(this)),
              playtag::kWatchRadio, playz::kDialog);
}

void GameFightScene::openPropPurchase(int propId) {
    addDialog(withDelegate(ConfirmBuyProp::createLayer(propId), static_cast<ConfirmBuyPropDelegate*>(this)),
              playtag::kConfirmBuyProp, playz::kDialog);
}

// Mode 1 when the dialog under the store already darkens the screen.
void GameFightScene::showStoreLayer(int mode) {
    addDialog(withDelegate(StoreLayer::createLayer(mode), static_cast<StoreLayerDelegate*>(this)),
              playtag::kStore, playz::kDialog);
}

// The level-start dialog slides down over the scene, which stays beneath until it starts a new
// one. Should it not be made, the level starts at once rather than leave the player stuck.
void GameFightScene::openLevelStart(int levelToStart) {
    if (PlayLevelLayer::slideInOver(this, levelToStart, playz::kTopDialog)) return;
    engine::log("level start: no dialog for level %d; starting it", levelToStart);
    engine::Director::instance().replaceScene(LoadingScene::createScene(levelToStart));
}

// The prop purchase and the store slide out, the pause dialog loses its backdrop.
void GameFightScene::closeDialogsAtLevelEnd() {
    if (auto* purchase = childAs<ConfirmBuyProp>(this, playtag::kConfirmBuyProp))
        purchase->RunMoveEndAction();
    if (auto* store = childAs<StoreLayer>(this, playtag::kStore)) store->RunMoveEndAction();
    if (auto* pause = childAs<LayerPause>(this, playtag::kPause)) pause->removeBg();
}

// The coins shown by the offers and the prop purchase (the store's label is the crediting
// step's).
void GameFightScene::refreshCoinCounts() {
    for (int tag : {playtag::kOutMoves, playtag::kNextBuy}) {
        if (auto* offer = childAs<OutOfMovesOffer>(this, tag)) offer->updateCoins();
    }
    if (auto* purchase = childAs<ConfirmBuyProp>(this, playtag::kConfirmBuyProp)) purchase->updateCoins();
}

void GameFightScene::slideOutMovesOffers() {
    for (int tag : {playtag::kOutMoves, playtag::kNextBuy}) {
        if (auto* offer = childAs<OutOfMovesOffer>(this, tag)) offer->RunMoveEndAction();
    }
}

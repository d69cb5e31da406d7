// How the scene opens, closes and refreshes the dialogs of a level that are built in their own
// files: pause (tag playtag::kPause, z playz::kPause), the three out-of-moves offers, the prop
// purchase, the coin store (each z playz::kDialog), the no-connection notice and the level-start
// dialog (z playz::kTopDialog), each with the scene as its delegate. Until a dialog exists, its
// opener does the least that lets the level go on or end.
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/play/game_fight_scene.h"
#include "game/shell/loading_scene.h"

void GameFightScene::openPause() {
    engine::log("pause: the pause dialog is not built yet");
}

void GameFightScene::openOutMovesOffer() {
    openLoseDialog();
}

void GameFightScene::openNextBuyOffer() {
    openLoseDialog();
}

void GameFightScene::openVideoOffer() {
    openLoseDialog();
}

void GameFightScene::openPropPurchase(int propId) {
    engine::log("prop %d: the purchase dialog is not built yet", propId);
    layerPlay->updatePropNum();
}

void GameFightScene::showStoreLayer(int mode) {
    engine::log("store (mode %d): the coin store is not built yet", mode);
    layerPlay->updatePropNum();
}

void GameFightScene::openNoConnect() {
    engine::log("add NoConnect layer");
}

// Straight to the level until the level-start dialog exists.
void GameFightScene::openLevelStart(int levelToStart) {
    engine::Director::instance().replaceScene(LoadingScene::createScene(levelToStart));
}

// The prop purchase and the store slide out, the pause dialog loses its backdrop.
void GameFightScene::closeDialogsAtLevelEnd() {}

// The store's label and the coins shown in the offers and the prop purchase.
void GameFightScene::refreshCoinCounts() {}

void GameFightScene::slideOutMovesOffers() {}

// The host's answers in a level: purchases ("checkpay") and videos ("watchvedio").
#include <string>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/host/host.h"
#include "game/host/host_bridge.h"
#include "game/host/products.h"
#include "game/host/purchase_desk.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"

// Bound to the scene, the listeners go with it and take no one else's along. A purchase that
// arrived while no screen listened is credited here, once.
void GameFightScene::listenForHostAnswers() {
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    events.addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(hostcallback::kVideoEvent,
                                            [this](const std::string& payload) { onVideoResult(payload); }),
        this);
    events.addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            hostcallback::kPurchaseEvent, [this](const std::string& payload) { onPurchaseResult(payload); }),
        this);
    if (PurchaseDesk::instance().creditOwed() > 0) {
        refreshCoinCounts();
        onCionsDidFinish();
    }
}

// Only the first screen to claim an answer acts on it; every screen refreshes what it shows.
void GameFightScene::onPurchaseResult(const std::string& payload) {
    PurchaseDesk& desk = PurchaseDesk::instance();
    if (coinsOfProduct(payload) > 0) {
        if (desk.claim() && desk.creditOwed() > 0) onCionsDidFinish();
    } else if (payload == productId(kMovesSuffix)) {
        if (desk.claim()) {
            engine::log("add 5moves");
            creditMoveProduct(false);
        }
    } else if (payload == productId(kPreMovesSuffix)) {
        if (desk.claim()) creditMoveProduct(true);
    } else if (payload == hostcallback::kFailed) {
        if (desk.claim()) openNoConnect();
    }
    refreshCoinCounts();
}

// An offer still open would end the level after the moves were granted: it goes first.
void GameFightScene::creditMoveProduct(bool withHammer) {
    slideOutMovesOffers();
    if (withHammer) {
        UserData& profile = UserData::getInstance();
        profile.updatePropInfo(kHammer, profile.getOnePropInfo(kHammer) + 1);
        layerPlay->updatePropNum();
    }
    onMovesDidFinish();
}

// Only the video this scene asked for counts: a late or repeated answer changes nothing.
void GameFightScene::onVideoResult(const std::string& payload) {
    bool watched = payload == hostcallback::kVideoWatched;
    if (!watched && payload != hostcallback::kFailed) return;
    if (!waitingForVideo) {
        engine::log("video result \"%s\": no video was asked for in this level; ignored", payload.c_str());
        return;
    }
    waitingForVideo = false;
    if (watched) {
        onMovesDidFinish();
    } else {
        onLayerOutMovesCloseBtnClick();
    }
}

// The host's answers in a level: purchases ("checkpay") and videos ("watchvedio").
#include <string>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "game/host/host.h"
#include "game/host/host_bridge.h"
#include "game/host/products.h"
#include "game/host/purchase_answer.h"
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
    creditOwedPurchases(purchaseScreen());
}

// Over an open pause dialog the notice could not slide in (the engine is paused) and would take
// every touch from the pause's buttons: it waits under the pause dialog until play resumes.
PurchaseScreen GameFightScene::purchaseScreen() {
    return {this,
            playtag::kStore,
            getChildByTag(playtag::kPause) ? playz::kDialog : playz::kTopDialog,
            this,
            [this] { onCionsDidFinish(); },
            [this] { refreshCoinCounts(); }};
}

// The move products are the scene's own; coins and failures go through the crediting step
// every selling screen shares, unless the level-start dialog over the scene answers them where
// the player looks.
void GameFightScene::onPurchaseResult(const std::string& payload) {
    bool moves = payload == productId(kMovesSuffix);
    bool preBuy = payload == productId(kPreMovesSuffix);
    if ((moves || preBuy) && PurchaseDesk::instance().claim()) {
        if (moves) engine::log("add 5moves");
        creditMoveProduct(preBuy);
    }
    if (getChildByTag(playtag::kPlayLevel)) {
        refreshCoinCounts();
        return;
    }
    creditPurchaseAnswer(purchaseScreen(), payload);
}

// An offer still open would end the level after the moves were granted: it goes first.
void GameFightScene::creditMoveProduct(bool withHammer) {
    slideOutMovesOffers();
    if (withHammer) {
        UserData& profile = UserData::getInstance();
        profile.addPropInfo(item::kHammer, 1);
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

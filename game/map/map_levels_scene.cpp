/*
 * Runs the level map screen: it lays the fixed frame over the scrolling map, opens the dialogs,
 * and passes purchases and video rewards on to the profile. init() builds the view and the back
 * key; the listeners for the host's answers are added only when the entering transition has ended.
 * A video goes through two flags: waitingForVideo_ from the request to the answer, then
 * videoRewardPending_ from the answer to the grant. The coin counter does not follow the profile
 * by itself, so the paths that change coins call refreshCoins().
 */
#include "game/map/map_levels_scene.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "game/host/host_bridge.h"
#include "game/host/no_connect.h"
#include "game/host/purchase_answer.h"
#include "game/host/store_layer.h"
#include "game/map/map_widgets.h"
#include "game/map/play_level_layer.h"
#include "game/map/reward_animation.h"
#include "game/profile/day_test.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "game/shell/main_home_scene.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr int kVideoTag = 30;
constexpr int kCoinsTag = 72;
constexpr int kSettingsTag = 119;
constexpr float kDesignHeight = 1280;

constexpr const char* kMusic = "ogg/1_home_sound.ogg";
constexpr const char* kVideoAttention = "screens/video_action.csb";
constexpr const char* kVideoRewardLayout = "screens/get_video_coins.csb";

}  // namespace

engine::RefPtr<engine::Scene> MapLevelsScene::createScene() {
    auto layer = engine::make<MapLevelsScene>();
    if (!layer->init()) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool MapLevelsScene::init() {
    engine::Director& director = engine::Director::instance();
    W = director.winSize().width;
    H = director.winSize().height;
    SoundManager::getInstance().playBackgroundMuisc(kMusic, true);

    if (engine::RefPtr<iScrollView> view = iScrollView::create()) {
        view->delegate = this;
        // The member is a plain pointer; the child list holds the reference that keeps the view
        // alive. The same goes for root_ and the nodes found below it.
        scrollView_ = view.get();
        addChild(view, 1);
    }
    if (engine::RefPtr<engine::Node> root =
            engine::LayoutLoader::instance().loadNode("screens/map_frame.csb")) {
        root_ = root.get();
        root_->setPosition(0, 0);
        // Both scales follow the height, so the frame keeps its proportions: on a 1600-unit screen
        // each is multiplied by 1.25.
        root_->setScale(root_->scaleX() * H / kDesignHeight, root_->scaleY() * H / kDesignHeight);
        addChild(root, kFrameZ);
        bindFrameButtons();
        refreshCoins();
        videoButton_ = engine::findWidget(root_, "btn_ads");
        videoAttention_ = seekNodeByName(root_, "ads_act");
        if (engine::RefPtr<engine::Timeline> attention =
                engine::LayoutLoader::instance().loadTimeline(kVideoAttention);
            attention && videoAttention_) {
            videoAttention_->runAction(attention);
            attention->gotoFrameAndPlay(0, true);
        }
        // The offer starts hidden when the last reward was granted today.
        showVideoOffer(!base::hasLoggedInToday(UserData::getInstance().getVideoLoginTime()));
    }

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode) {
        // With a dialog open the map ignores the key, so that one press does not also leave the
        // map underneath.
        if (keyCode == engine::KEY_BACK && !hasDialogOpen()) onBackBtnClick();
    };
    director.eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MapLevelsScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    events.addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(hostcallback::kVideoEvent,
                                            [this](const std::string& result) { onVideoAnswer(result); }),
        this);
    events.addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create(
            hostcallback::kPurchaseEvent,
            [this](const std::string& payload) { creditPurchaseAnswer(purchaseScreen(), payload); }),
        this);
    creditOwedPurchases(purchaseScreen());
}

// A reward the player watched a video for is not lost when the map goes before its animation
// ends.
void MapLevelsScene::onExit() {
    // Does nothing unless a reward is pending, so an ordinary exit grants no coins.
    grantVideoReward();
    engine::Layer::onExit();
}

void MapLevelsScene::bindFrameButtons() {
    for (const char* name : {"btn_add", "btn_setting", "btn_ads"}) {
        engine::Widget* button = engine::findWidget(root_, name);
        // A button the layout lacks is skipped, and the others still work.
        if (!button) continue;
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](engine::Widget* pressed, engine::Widget::TouchEventType type) {
            onFrameButton(pressed, type);
        });
    }
}

void MapLevelsScene::onFrameButton(engine::Widget* button, engine::Widget::TouchEventType type) {
    // The action starts on the press, not the release; the later events of the same touch are
    // ignored. Buttons are bound by name but told apart here by tag, so a layout change must keep
    // both.
    if (type != engine::Widget::TouchEventType::Began) return;
    SoundManager::getInstance().playEffect(BaseLayer::kClickSound);
    if (button->tag() == kVideoTag) {
        askForVideo();
    } else if (button->tag() == kCoinsTag) {
        if (engine::RefPtr<StoreLayer> store = StoreLayer::createLayer(0)) {
            store->delegate = this;
            addChild(store, kStoreZ, StoreLayer::kMapStoreTag);
        }
    } else if (button->tag() == kSettingsTag) {
        if (engine::RefPtr<SettingLayer> settings = SettingLayer::create()) {
            settings->delegate = this;
            addChild(settings, SettingLayer::kZ, SettingLayer::kTag);
        }
    }
}

void MapLevelsScene::askForVideo() {
    if (!isCanShowVedioAd()) {
        NoConnect::showOver(this, NoConnect::kMapZ, this);
        return;
    }
    // Set before the host is called, so that an answer arriving during the call is already
    // accepted.
    waitingForVideo_ = true;
    showVedioAD();
}

void MapLevelsScene::showVideoOffer(bool offered) {
    if (videoButton_) {
        videoButton_->setBright(offered);
        videoButton_->setVisible(offered);
    }
    if (videoAttention_) videoAttention_->setVisible(offered);
}

void MapLevelsScene::refreshCoins() {
    setWidgetText(root_, "text_coins", std::to_string(UserData::getInstance().getUserCoins()));
}

bool MapLevelsScene::hasDialogOpen() const {
    // These tags must match the ones the dialogs are added with. A new dialog on this screen has
    // to be listed here, or the back key will leave the map while it is open.
    return hasChildWithTag(
        this, {PlayLevelLayer::kTag, StoreLayer::kMapStoreTag, NoConnect::kTag, SettingLayer::kTag});
}

void MapLevelsScene::oniScrollViewItemClick(int level) {
    SoundManager::getInstance().playEffect(BaseLayer::kClickSound);
    // The dialog may spend coins while the map stays on screen behind it, so it gets a way to
    // renew the map's counter.
    if (PlayLevelLayer* dialog = PlayLevelLayer::slideInOver(this, level))
        dialog->coinsChanged = [this] { refreshCoins(); };
}

void MapLevelsScene::onBackBtnClick() {
    engine::Director::instance().replaceScene(MainHomeScene::createScene());
}

void MapLevelsScene::onStoreLayerBuyItem(const char* productId) {
    buyItem(productId);
}

void MapLevelsScene::onStoreLayerCloseBtnClick() {
    refreshCoins();
}

int MapLevelsScene::getTimeSecondsNow() {
    std::time_t now = engine::wallClock();
    if (now == static_cast<std::time_t>(-1)) {
        engine::log("error in gettimeofday");
        return 0;
    }
    return static_cast<int>(now);
}

engine::Node* MapLevelsScene::seekNodeByName(engine::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (const engine::RefPtr<engine::Node>& child : node->children()) {
        // The search stops at the first match, so with duplicate names the earlier child's subtree
        // wins.
        if (engine::Node* found = seekNodeByName(child.get(), name)) return found;
    }
    return nullptr;
}

// Only the video this map asked for is rewarded; a late or repeated answer is not.
void MapLevelsScene::onVideoAnswer(const std::string& result) {
    if (!waitingForVideo_) {
        engine::log("map: video result \"%s\" that the map did not ask for; ignored", result.c_str());
        return;
    }
    // Cleared before the result is looked at: an answer other than "watched" also ends the wait,
    // and a second answer to the same request is ignored.
    waitingForVideo_ = false;
    if (result != hostcallback::kVideoWatched) return;
    // The offer goes at once, though the coins come only at the end of the animation; this keeps
    // the player from asking for another video meanwhile.
    showVideoOffer(false);
    refreshCoins();
    onVideoDidFinish();
}

void MapLevelsScene::onCionsDidFinish() {
    runCoinsAnimation(this, kRewardZ);
}

void MapLevelsScene::onVideoDidFinish() {
    // Set before the animation starts, so that onExit() can still grant the reward if the map goes
    // early.
    videoRewardPending_ = true;
    runRewardAnimation(this, kRewardZ, kVideoRewardLayout, {W / 2, H / 2}, {W / 2, H / 2 + 100},
                       [this] { grantVideoReward(); });
}

// The reward's time is when it is granted.
void MapLevelsScene::grantVideoReward() {
    if (!videoRewardPending_) return;
    // Cleared before granting: the end of the animation and onExit() both come here, and whichever
    // is second finds nothing pending. The coins are therefore added once per watched video.
    videoRewardPending_ = false;
    UserData& profile = UserData::getInstance();
    // The coins and the time belong together: the time is what init() checks to hide the offer for
    // the rest of the day. The counter is refreshed after both are set.
    profile.batch([&] {
        profile.addUserCoins(kVideoReward);
        profile.setVideoLoginTime(getTimeSecondsNow());
    });
    refreshCoins();
}

PurchaseScreen MapLevelsScene::purchaseScreen() {
    // The callbacks hold a plain pointer to this map, so the value must not be used after the map
    // is gone. The tag and the height given here are those of the map's own store and connection
    // dialogs.
    return {this, StoreLayer::kMapStoreTag,       NoConnect::kMapZ,
            this, [this] { onCionsDidFinish(); }, [this] { refreshCoins(); }};
}

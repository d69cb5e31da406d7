#pragma once

#include <ctime>
#include <string>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "game/host/host_dialog_delegates.h"
#include "game/map/i_scroll_view.h"
#include "game/map/setting_layer.h"

struct PurchaseScreen;

// The level map: the scrolling column of level buttons under a fixed frame with the coin counter
// (it opens the coin store), the settings button and the rewarded-video button. A tap on an open
// level opens the level-start dialog. While it is on screen it credits bought coins and grants
// the video reward: 5 coins, at most once in a while.
class MapLevelsScene : public engine::Layer,
                       public iScrollViewDelegate,
                       public StoreLayerDelegate,
                       public SettingLayerDelegate,
                       public NoConnectDelegate {
public:
    static constexpr int kStoreZ = 1000;
    static constexpr int kFrameZ = 999;
    static constexpr int kRewardZ = 1110;
    static constexpr int kVideoReward = 5;

    static engine::RefPtr<engine::Scene> createScene();

    bool init();
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void oniScrollViewItemClick(int level) override;
    // The back key with no dialog open, and the settings dialog's "back": the home screen.
    void onBackBtnClick() override;
    void onStoreLayerBuyItem(const char* productId) override;
    void onStoreLayerCloseBtnClick() override;

    // Seconds since the epoch; 0, with a log line, when the clock cannot be read.
    static int getTimeSecondsNow();
    // The node itself when it has the name, else the first match below it, depth first.
    static engine::Node* seekNodeByName(engine::Node* node, const std::string& name);

    // The coins animation, and the video reward's, which grants the reward at its end.
    void onCionsDidFinish();
    void onVideoDidFinish();

    iScrollView* scrollView() const { return scrollView_; }

private:
    void bindFrameButtons();
    void onFrameButton(engine::Widget* button, engine::Widget::TouchEventType type);
    void askForVideo();
    void showVideoOffer(bool offered);
    void refreshCoins();
    bool hasDialogOpen() const;
    void onVideoAnswer(const std::string& result);
    PurchaseScreen purchaseScreen();
    void grantVideoReward();

    float W = 0;
    float H = 0;
    engine::Node* root_ = nullptr;
    iScrollView* scrollView_ = nullptr;
    engine::Widget* videoButton_ = nullptr;
    engine::Node* videoAttention_ = nullptr;
    // The map asked the host for a video and has not had the answer.
    bool waitingForVideo_ = false;
    // A video was watched and its reward's animation runs.
    bool videoRewardPending_ = false;
};

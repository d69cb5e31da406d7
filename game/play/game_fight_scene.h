#pragma once

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/board/layer_board.h"
#include "game/host/host_dialog_delegates.h"
#include "game/host/purchase_answer.h"
#include "game/play/layer_play.h"
#include "game/play/play_dialog_delegates.h"

// The scene that runs one level, from its intro until the player leaves it: the board, the
// display over it and the intro; the board's reports turned into display updates, flights, words
// and dialogs; the coins, moves and props charged and credited; the level's start, failure and
// finish reported to the host.
class GameFightScene : public engine::Layer,
                       public LayerPlayDelegate,
                       public LayerBoardDelegate,
                       public LayerWinDelegate,
                       public LayerPauseDelegate,
                       public LayerLoseDelegate,
                       public LayerOutMovesDelegate,
                       public ReadyGoLayerDelegate,
                       public StoreLayerDelegate,
                       public ConfirmBuyPropDelegate,
                       public NextBuyLayerDelegate,
                       public WatchRadioLayerDelegate,
                       public NoConnectDelegate {
public:
    // nullptr when the level cannot be built. `levelFile`, when given, is the board's level file
    // (a path of the file system, as the simulator and the tests open them).
    static engine::RefPtr<GameFightScene> create(int level, const std::string& levelFile = {});
    // A fresh scene holding the layer.
    static engine::RefPtr<engine::Scene> createScene(int level, const std::string& levelFile = {});

    GameFightScene(int level, std::string levelFile) : level(level), levelFile_(std::move(levelFile)) {}
    bool init();
    void onEnterTransitionDidFinish() override;

    virtual void onCionsDidFinish();
    virtual void onMovesDidFinish();
    void showStoreLayer(int mode);

    // LayerBoardDelegate
    void onLayerBoardGameOver(int score) override;
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override;
    void onUpdateMoves() override;
    void onUpdateScores(int score) override;
    void onLayerBoardGameWin(int score, int stars) override;
    void onCreateComboEffect(int count) override;
    void onLayerBoardUpdateProps(int propId) override;
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) override;

    // LayerPlayDelegate
    void onLayerPlayPauseButtonClick() override;
    void onPropItemOnClick(int propId, bool cancel) override;
    // ReadyGoLayerDelegate
    void onReadyGoLayerMoveEnd() override;
    // LayerWinDelegate
    void onLayerWinRetryCopy() override;
    void onLayerWinNextCopy(int level) override;
    // LayerPauseDelegate
    void onLayerPauseRetryCopy() override;
    void onLayerPauseHomeCopy() override;
    // LayerLoseDelegate
    void onLayerLoseRetryCopy() override;
    void onLoseLyaerExitCopy() override;
    // LayerOutMovesDelegate
    void onLayerOutMovesBuyBtnClick(int kind) override;
    void onLayerOutMovesNotEoughCoins() override;
    void onLayerOutMovesCloseBtnClick() override;
    // NextBuyLayerDelegate
    void onNextBuyLayerBuyBtnClick(int kind) override;
    void onNextBuyLayerCloseBtnClick() override;
    void onNextBuyLayerNotEnoughCoins() override;
    // WatchRadioLayerDelegate
    void onRadioLayerBuyBtnClick() override;
    void onRadioLayerCloseBtnClick() override;
    // ConfirmBuyPropDelegate
    void onConfirmBuyPropBuy() override;
    void onConfirmBuyPropClose() override;
    void onLayerPropsNotEoughCoins() override;
    // StoreLayerDelegate
    void onStoreLayerBuyItem(const char* productId) override;
    void onStoreLayerCloseBtnClick() override;

    LayerPlay* layerPlay = nullptr;
    int level = 0;
    engine::Size winSize;
    LayerBoard* layerBoard = nullptr;
    int gameOverScore = 0;
    bool outOfMovesOffered = false;
    bool boostersCharged = false;
    // Between the request of a video this scene made and its result.
    bool waitingForVideo = false;

private:
    void addBackground();
    bool addBoard();
    void addDisplay();
    void addIntro();
    void listenForBackKey();
    void onBackKey();
    bool hasOpenDialog() const;
    void chargeBoosters();
    void openLoseDialog();
    void leaveToMap();
    void openLevelStartOver(int level);
    void onFlightArrived();
    void addDialog(engine::RefPtr<engine::Node> dialog, int tag, int z);

    // Host answers (game_fight_scene_host.cpp).
    void listenForHostAnswers();
    PurchaseScreen purchaseScreen();
    void onPurchaseResult(const std::string& payload);
    void onVideoResult(const std::string& payload);
    void creditMoveProduct(bool withHammer);

    // The dialogs of the level built elsewhere (game_fight_scene_dialogs.cpp).
    void openPause();
    void openOutMovesOffer();
    void openNextBuyOffer();
    void openVideoOffer();
    void openPropPurchase(int propId);
    void openLevelStart(int level);
    void closeDialogsAtLevelEnd();
    void refreshCoinCounts();
    void slideOutMovesOffers();

    std::string levelFile_;
    std::vector<int> boostersOnBoard_;  // selected when the board started
};

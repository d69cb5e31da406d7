#include "game/play/game_fight_scene.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/host/host_bridge.h"
#include "game/map/play_level_layer.h"
#include "game/play/collect_flight.h"
#include "game/play/combo_word.h"
#include "game/play/confirm_buy_prop.h"
#include "game/play/layer_lose.h"
#include "game/play/layer_out_moves.h"
#include "game/play/layer_win.h"
#include "game/play/next_buy_layer.h"
#include "game/play/ready_go_layer.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "game/shell/reward_journey.h"
#include "game/shell/scene_of.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr const char* kMusic = "ogg/2_game_sound.ogg";
constexpr const char* kBackground = "games/images_out/game_bg.jpg";
constexpr const char* kCoinsReward = "screens/get_coins.csb";
constexpr const char* kMovesReward = "screens/get_moves.csb";
constexpr const char* kArrivedSound = "ogg/23_targets_arrived.ogg";
constexpr int kLastLevel = 215;
constexpr int kExtraMoves = 5;
constexpr int kDeclinesBeforeVideo = 2;
constexpr int kBoosters[] = {item::kRowAndColumnBooster, item::kBombBooster, item::kColourBombBooster};

// Every dialog of the scene: while one is open the back key is its, not the scene's.
constexpr int kDialogTags[] = {playtag::kConfirmBuyProp, playtag::kLose,       playtag::kWin,
                               playtag::kOutMoves,       playtag::kNextBuy,    playtag::kPause,
                               playtag::kStore,          playtag::kWatchRadio, playtag::kNoConnect,
                               playtag::kPlayLevel};

int propPrice(int propId) {
    return item::isProp(propId) ? findItem(propId)->price : 0;
}

}  // namespace

engine::RefPtr<GameFightScene> GameFightScene::create(int level, const std::string& levelFile) {
    auto layer = engine::make<GameFightScene>(level, levelFile);
    return layer->init() ? layer : nullptr;
}

engine::RefPtr<engine::Scene> GameFightScene::createScene(int level, const std::string& levelFile) {
    return sceneOf<GameFightScene>(level, levelFile);
}

bool GameFightScene::init() {
    SoundManager::getInstance().playBackgroundMuisc(kMusic, true);
    winSize = engine::Director::instance().winSize();
    addBackground();
    if (!addBoard()) return false;
    addDisplay();
    addIntro();
    listenForBackKey();
    startLevel(level);
    return true;
}

void GameFightScene::addBackground() {
    engine::RefPtr<engine::Sprite> background = engine::Sprite::create(kBackground);
    if (!background || background->contentSize().width <= 0 || background->contentSize().height <= 0) return;
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setScale(winSize.width / background->contentSize().width,
                         winSize.height / background->contentSize().height);
    addChild(background, playz::kBackground);
}

bool GameFightScene::addBoard() {
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(level, levelFile_);
    if (!board) return false;
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    board->delegate = this;
    addChild(board, playz::kBoard, playtag::kBoard);
    layerBoard = board.get();
    return true;
}

void GameFightScene::addDisplay() {
    engine::RefPtr<LayerPlay> display = LayerPlay::createLayer(layerBoard->config(), level);
    display->setAnchorPoint({0, 0});
    display->setPosition(0, 0);
    display->delegate = this;
    display->setMovesNum(layerBoard->movesLeft);
    display->updateCollectNum(layerBoard->collectItems());
    addChild(display, playz::kDisplay);
    layerPlay = display.get();
}

// The board starts when the intro ends.
void GameFightScene::addIntro() {
    engine::RefPtr<ReadyGoLayer> intro = ReadyGoLayer::createLayer(layerBoard->collectItems());
    intro->delegate = this;
    addChild(intro, playz::kIntro);
}

void GameFightScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    listenForHostAnswers();
}

// The board places the boosters selected now; they, and no others, are paid for at the first move.
void GameFightScene::onReadyGoLayerMoveEnd() {
    for (int booster : kBoosters) {
        if (UserData::getInstance().isOutPropsSelected(booster)) boostersOnBoard_.push_back(booster);
    }
    layerBoard->start();
}

// ---------------------------------------------------------------- the back key

void GameFightScene::listenForBackKey() {
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode) {
        if (keyCode == engine::KEY_BACK) onBackKey();
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

// One press closes what is on top and nothing more: the pause opens only over the bare level.
void GameFightScene::onBackKey() {
    if (!hasOpenDialog()) openPause();
}

bool GameFightScene::hasOpenDialog() const {
    return std::any_of(std::begin(kDialogTags), std::end(kDialogTags),
                       [this](int tag) { return getChildByTag(tag) != nullptr; });
}

void GameFightScene::addDialog(engine::RefPtr<engine::Node> dialog, int tag, int z) {
    if (dialog) addChild(dialog, z, tag);
}

// ---------------------------------------------------------------- the board's reports

void GameFightScene::onUpdateCollectItemsNum(std::vector<CollectItem> items) {
    layerPlay->updateCollectNum(items);
}

void GameFightScene::onUpdateScores(int score) {
    layerPlay->setScoresNum(score);
}

void GameFightScene::onUpdateMoves() {
    int left = layerPlay->moves - 1;
    if (left >= 0) layerPlay->setMovesNum(left);
    if (!boostersCharged) chargeBoosters();
}

// The boosters the board started with are paid for by the first move, once per scene; a choice
// made later in a level-start dialog that was closed again belongs to no board. One commit: a kill
// in between would leave a booster paid for and still chosen.
void GameFightScene::chargeBoosters() {
    UserData& profile = UserData::getInstance();
    profile.batch([&] {
        for (int booster : boostersOnBoard_) {
            int count = profile.getOneOutPropInfo(booster);
            // A booster on the board with none left to pay for it is a fault elsewhere; the count
            // must still never go below 0.
            if (count <= 0) engine::log("booster %d was on the board with none left to pay for it", booster);
            profile.updateOutPropInfo(booster, std::max(count - 1, 0));
        }
        for (int booster : kBoosters) profile.setOutPropsSelected(booster, false);
    });
    boostersCharged = true;
    // A level-start dialog over the level (a retry from the pause) shows the counts as they are now.
    if (auto* start = dynamic_cast<PlayLevelLayer*>(getChildByTag(playtag::kPlayLevel)))
        start->updateOutPropNum();
}

void GameFightScene::onLayerBoardUpdateProps(int propId) {
    UserData& profile = UserData::getInstance();
    profile.updatePropInfo(propId, profile.getOnePropInfo(propId) - 1);
    layerPlay->updatePropNum();
}

void GameFightScene::onCreateComboEffect(int count) {
    showComboWord(this, count);
}

void GameFightScene::onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) {
    auto landed = [this] { onFlightArrived(); };
    if (kind == COL_ANIMA) {
        flyFreedAnima(this, point, sprite, landed);
    } else {
        flyCollectedPiece(this, point, kind, landed);
    }
}

void GameFightScene::onFlightArrived() {
    SoundManager::getInstance().playEffect(kArrivedSound);
    onUpdateCollectItemsNum(layerBoard->collectItems());
    layerBoard->isTargetFlightArrived = true;
}

// ---------------------------------------------------------------- the end of the level

void GameFightScene::onLayerBoardGameWin(int score, int stars) {
    SoundManager::getInstance().playEffect("ogg/25_game_win.ogg");
    engine::RefPtr<LayerWin> win = LayerWin::create(score, level, stars);
    if (win) win->delegate = this;
    addDialog(win, playtag::kWin, playz::kEndDialog);
    closeDialogsAtLevelEnd();
}

// The first game over offers moves for coins (or a video, once the coin offer was declined
// often enough); every later one the pre-buy.
void GameFightScene::onLayerBoardGameOver(int score) {
    gameOverScore = score;
    failLevel(level);
    if (outOfMovesOffered) {
        openNextBuyOffer();
    } else {
        int declines = UserData::getInstance().getdeleteAdd5MovesTimes();
        bool video = isCanShowVedioAd();
        if (declines > kDeclinesBeforeVideo && video) {
            openVideoOffer();
        } else {
            openOutMovesOffer();
        }
        outOfMovesOffered = true;
    }
    closeDialogsAtLevelEnd();
}

// At most one: a stray second report must not stack another.
void GameFightScene::openLoseDialog() {
    if (getChildByTag(playtag::kLose)) {
        engine::log("lose dialog: already open");
        return;
    }
    int remaining[4] = {};
    const std::vector<CollectItem>& items = layerBoard->collectItems();
    for (size_t i = 0; i < std::min<size_t>(items.size(), 4); ++i) remaining[i] = items[i].count;
    engine::RefPtr<LayerLose> lose =
        LayerLose::create(gameOverScore, remaining[0], remaining[1], remaining[2], remaining[3], level);
    if (lose) lose->delegate = this;
    addDialog(lose, playtag::kLose, playz::kEndDialog);
}

// ---------------------------------------------------------------- rewards

void GameFightScene::onCionsDidFinish() {
    float x = winSize.width / 2, y = winSize.height / 2;
    runRewardJourney(this, playz::kReward, kCoinsReward, {x, y + 150}, {x, y - 100},
                     [] { SoundManager::getInstance().playEffect("ogg/34_game_coins.ogg"); });
}

// Five more moves, and the board plays on.
void GameFightScene::onMovesDidFinish() {
    float x = winSize.width / 2, y = winSize.height / 2;
    runRewardJourney(this, playz::kReward, kMovesReward, {x, y}, {x, y + 100}, [this] {
        SoundManager::getInstance().playEffect(kArrivedSound);
        int moves = layerPlay->moves + kExtraMoves;
        layerPlay->setMovesNum(moves);
        layerBoard->movesLeft = moves;
        layerBoard->setResumeGameFromGameLose();
    });
}

// ---------------------------------------------------------------- props and pause

void GameFightScene::onPropItemOnClick(int propId, bool cancel) {
    if (getChildByTag(playtag::kWin) || getChildByTag(playtag::kLose)) return;
    UserData& profile = UserData::getInstance();
    if (profile.getOnePropInfo(propId) > 0 || cancel) {
        layerBoard->clearChoice();
        layerBoard->armedProp = propId;
        layerBoard->isPropArmed = !cancel;
        layerPlay->showArmedProp(cancel ? 0 : propId);
        return;
    }
    // The display has let go of the prop armed before: so does the board.
    layerBoard->isPropArmed = false;
    layerPlay->showArmedProp(0);
    if (propPrice(propId) > profile.getUserCoins()) {
        showStoreLayer(0);
    } else {
        openPropPurchase(propId);
    }
}

void GameFightScene::onLayerPlayPauseButtonClick() {
    openPause();
}

// ---------------------------------------------------------------- leaving

void GameFightScene::leaveToMap() {
    engine::Director::instance().replaceScene(LoadingScene::createScene(0));
}

void GameFightScene::onLayerWinRetryCopy() {
    leaveToMap();
}

// Decided on the level the dialog was won on, so a second press after the start dialog of the
// next level was closed does the same as the first.
void GameFightScene::onLayerWinNextCopy(int wonLevel) {
    if (wonLevel >= kLastLevel) {
        leaveToMap();
        return;
    }
    level = wonLevel + 1;
    openLevelStart(level);
}

void GameFightScene::onLayerPauseRetryCopy() {
    openLevelStart(level);
}

void GameFightScene::onLayerPauseHomeCopy() {
    leaveToMap();
}

void GameFightScene::onLayerLoseRetryCopy() {
    openLevelStart(level);
}

void GameFightScene::onLoseLyaerExitCopy() {
    leaveToMap();
}

// ---------------------------------------------------------------- the dialogs' choices

void GameFightScene::onLayerOutMovesBuyBtnClick(int) {
    UserData& profile = UserData::getInstance();
    profile.setUserCoins(profile.getUserCoins() - LayerOutMoves::kPrice);
    refreshCoinCounts();
    onMovesDidFinish();
}

void GameFightScene::onLayerOutMovesNotEoughCoins() {
    showStoreLayer(1);
}

void GameFightScene::onLayerOutMovesCloseBtnClick() {
    openLoseDialog();
}

void GameFightScene::onNextBuyLayerBuyBtnClick(int) {
    UserData& profile = UserData::getInstance();
    profile.batch([&] {
        profile.addPropInfo(item::kHammer, 1);
        profile.setUserCoins(profile.getUserCoins() - NextBuyLayer::kPrice);
    });
    layerPlay->updatePropNum();
    refreshCoinCounts();
    onMovesDidFinish();
}

void GameFightScene::onNextBuyLayerCloseBtnClick() {
    openLoseDialog();
}

void GameFightScene::onNextBuyLayerNotEnoughCoins() {
    showStoreLayer(1);
}

// With no video to show, the level ends as a failed video ends it.
void GameFightScene::onRadioLayerBuyBtnClick() {
    if (!isCanShowVedioAd()) {
        engine::log("video offer: the host has no video; the level is lost");
        openLoseDialog();
        return;
    }
    waitingForVideo = true;
    showVedioAD();
}

void GameFightScene::onRadioLayerCloseBtnClick() {
    openLoseDialog();
}

void GameFightScene::onConfirmBuyPropBuy() {
    layerPlay->updatePropNum();
    refreshCoinCounts();
}

void GameFightScene::onConfirmBuyPropClose() {
    layerPlay->updatePropNum();
}

void GameFightScene::onLayerPropsNotEoughCoins() {
    showStoreLayer(1);
}

void GameFightScene::onStoreLayerBuyItem(const char* productId) {
    buyItem(productId);
}

void GameFightScene::onStoreLayerCloseBtnClick() {
    layerPlay->updatePropNum();
    refreshCoinCounts();
}

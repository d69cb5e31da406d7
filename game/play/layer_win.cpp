/*
 * Presents a won level and saves it while the dialog is being set up, so the result does not
 * depend on which way the player leaves. init builds the screen, writes the profile, reports the
 * finish and clears the count of losses, in that order. Afterwards the buttons call the delegate
 * directly, while the back key first slides the dialog down and then reports the same exit as the
 * close button. leaving_ marks that slide and shuts out further input.
 */
#include "game/play/layer_win.h"

#include <string>

#include "engine/base/random.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/host/host_bridge.h"
#include "game/play/play_dialog_style.h"
#include "game/profile/user_data.h"
#include "game/shell/layout_fit.h"
#include "game/shell/sound_manager.h"

namespace {
constexpr float kBackdropScaleY = 1.0f;
constexpr const char* kStarSounds[3] = {"ogg/26_1_starshow.ogg", "ogg/26_2_starshow.ogg",
                                        "ogg/26_3_starshow.ogg"};
}  // namespace

engine::RefPtr<LayerWin> LayerWin::create(int score, int level, int stars) {
    return createDialog<LayerWin>(score, level, stars);
}

bool LayerWin::init() {
    if (!BaseLayer::init()) return false;
    styleBackdrop(addBackdrop(), kWinBackdropTag, kBackdropScaleY);
    advancePauseTimes(true);
    // A missing layout only ends showLayout early; the steps below still run, so the win is saved
    // without a screen.
    showLayout();
    // The check also keeps the index inside the array: 2 stars play the second sound, and 0 play
    // none.
    if (stars >= 1 && stars <= 3) SoundManager::getInstance().playEffect(kStarSounds[stars - 1]);
    recordResult();
    finishLevel(level);
    UserData::getInstance().setLoseTimes(0);
    return true;
}

// The stars earned are lit; the layout's timeline brings them in.
void LayerWin::showLayout() {
    engine::Node* root = addLayout(kLayout);
    if (!root) return;
    engine::Node* panel = root->getChildByName("bg");
    dropPanelIn(panel, H);
    if (auto* levelText = engine::findWidget<engine::Text>(panel, "win_level_num")) {
        // The caption lookup can use panel without a test, because levelText was found under it.
        levelText->setString(std::to_string(level));
        joinOnOneLine(panel->findDescendant("win_level_caption"), levelText);
    }
    if (auto* scoreText = engine::findWidget<engine::Text>(panel, "text_scores"))
        scoreText->setString(std::to_string(score));
    for (int i = 1; i <= 3; ++i) {
        if (engine::Node* star = root->findDescendant("win_star_" + std::to_string(i)))
            star->setVisible(i <= stars);
    }
    // Both rate and share are bound before one of them is hidden, so the one that stays always
    // works.
    bindButtons(panel, {"btn_next", "btn_close", "btn_rate", "btn_share"});
    offerRateOrShare(panel);
    if (engine::RefPtr<engine::Timeline> timeline = engine::LayoutLoader::instance().loadTimeline(kLayout)) {
        root->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

// One of the two, with even odds.
void LayerWin::offerRateOrShare(engine::Node* panel) {
    bool rateOffered = engine::rng().next() % 2 == 0;
    auto* rateButton = engine::findWidget(panel, "btn_rate");
    auto* shareButton = engine::findWidget(panel, "btn_share");
    if (rateButton) {
        rateButton->setBright(rateOffered);
        rateButton->setVisible(rateOffered);
    }
    if (shareButton) {
        shareButton->setBright(!rateOffered);
        shareButton->setVisible(!rateOffered);
    }
}

// Stars are never lowered by a replay. One commit: a kill in between would leave a won level
// that opens nothing.
void LayerWin::recordResult() {
    UserData& profile = UserData::getInstance();
    profile.batch([&] {
        // A replay with 2 stars of a level that holds 3 leaves the 3.
        if (profile.getLevelStar(level) < stars) profile.setLevelStar(level, stars);
        profile.setLevelOpen(level, true);
        // Only a win that finds the following level closed moves the next level on. Winning level
        // 5 again with 6 already open leaves it where it is.
        if (!profile.getLevelIsOpen(level + 1)) profile.setNextLevel(level + 1);
    });
}

void LayerWin::onButtonClick(int tag) {
    // After the back key the slide will report the exit itself; a tap during it would report a
    // second one.
    if (leaving_) return;
    switch (tag) {
        case kNextTag:
            if (delegate) delegate->onLayerWinNextCopy(level);
            break;
        case kCloseTag:
            if (delegate) delegate->onLayerWinRetryCopy();
            break;
        case kRateTag:
            rate();
            break;
        case kShareTag:
            share();
            break;
        default:
            break;
    }
}

void LayerWin::onKeyReleased(int keyCode) {
    // With another dialog on top, the key is not for this one.
    if (keyCode != engine::KEY_BACK || leaving_ || hasDialogAbove(this)) return;
    leaving_ = true;
    slideDialogDown(this, H, [this] { onMoveEndCallBack(); });
}

void LayerWin::onMoveEndCallBack() {
    // The delegate may drop the last reference to this dialog, and removeFromParent still needs it
    // afterwards.
    engine::RefPtr<LayerWin> keep(this);
    if (delegate) delegate->onLayerWinRetryCopy();
    removeFromParent();
}

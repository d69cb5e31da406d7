/*
 * Builds an offer from the Look its subclass supplies and routes the player's answer to that
 * subclass's report methods. Accepting passes a coin check that only reads the balance; no coins
 * are taken here. If the coins fall short the offer stays open, so the player can accept again
 * once the balance has grown. Declining by button or by key runs the same closing path, except
 * that the button first calls an extra hook.
 */
#include "game/play/out_of_moves_offer.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/scene/sprite.h"
#include "engine/ui/text.h"
#include "game/play/target_picture.h"
#include "game/profile/user_data.h"
#include "game/shell/layout_fit.h"

namespace {
constexpr int kAcceptTag = 10;
constexpr int kDeclineTag = 263;
// The row of targets left: its width in the panel, and each target's picture and count.
constexpr float kTargetsLeftWidth = 560;
constexpr float kTargetLeftScale = 0.45f;
constexpr float kTargetLeftGap = 26;
constexpr float kTargetLeftFontSize = 32;
}  // namespace

bool OutOfMovesOffer::init() {
    if (!BaseLayer::init()) return false;
    // decline finds the backdrop again by this tag.
    if (engine::Node* backdrop = addBackdrop()) backdrop->setTag(look_.backdropTag);
    layoutRoot = addLayout(look_.layout);
    // Still a success: without its layout the offer has no buttons, but the back key can decline
    // it.
    if (!layoutRoot) return true;
    engine::Node* panel = layoutRoot->getChildByName("bg");
    slideInFromTop(panel);
    bindButtons(panel, {"btn_playon", "btn_giveup"});
    // Only coin offers look for the count. Otherwise coinsText stays null and updateCoins does
    // nothing.
    if (look_.buyCoinsTag >= 0) {
        engine::Node* coinTop = panel ? panel->getChildByName("coin_top") : nullptr;
        bindButtons(coinTop, {"btn_add"});
        coinsText = engine::findWidget<engine::Text>(coinTop, "text_gems_num");
        updateCoins();
    }
    if (engine::Node* price = panel ? panel->getChildByName("price") : nullptr)
        joinOnOneLine(price->getChildByName("coin"), price->getChildByName("price_num"));
    return true;
}

// A row of the targets still open, each picture with its count beside it ("left_count_N").
void OutOfMovesOffer::showTargetsLeft(const std::vector<CollectItem>& targets) {
    engine::Node* row = layoutRoot ? layoutRoot->findDescendant("targets_left") : nullptr;
    if (!row) return;
    std::vector<CollectItem> open;
    for (const CollectItem& item : targets) {
        if (item.count > 0) open.push_back(item);
    }
    // The extra 1 leaves a margin at both ends and avoids a division by zero when nothing is open.
    // Three open targets give a step of 140 and centres at -140, 0 and 140; a single one sits at
    // 0. Each call adds to the row and removes nothing.
    float step = kTargetsLeftWidth / static_cast<float>(open.size() + 1);
    for (size_t i = 0; i < open.size(); ++i) {
        float x = step * static_cast<float>(i + 1) - kTargetsLeftWidth / 2;
        engine::RefPtr<engine::Sprite> picture =
            engine::Sprite::createWithFrameName(targetPicture(open[i].kind));
        if (picture) {
            picture->setScale(kTargetLeftScale);
            picture->setPosition(x - kTargetLeftGap, 0);
            row->addChild(picture);
        }
        // The count is added even if its picture could not be made. Its name follows the position
        // among the open targets, not in the list passed in.
        engine::RefPtr<engine::Text> count = engine::Text::create(
            std::to_string(open[i].count), engine::Text::kDefaultFont, kTargetLeftFontSize);
        count->setName("left_count_" + std::to_string(i + 1));
        count->setPosition(x + kTargetLeftGap, 0);
        row->addChild(count);
    }
}

void OutOfMovesOffer::updateCoins() {
    if (coinsText) coinsText->setString(std::to_string(UserData::getInstance().getUserCoins()));
}

void OutOfMovesOffer::RunMoveEndAction() {
    runSlideOut();
}

void OutOfMovesOffer::onButtonClick(int tag) {
    if (tag == kAcceptTag) {
        accept();
    } else if (tag == kDeclineTag) {
        onDeclineButton();
        decline();
    } else if (tag == look_.buyCoinsTag) {
        // The same report as accepting with too few coins.
        reportNotEnoughCoins();
    }
}

void OutOfMovesOffer::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK || hasDialogAbove(this)) return;
    // Passed as an argument, so a percent sign in the line is not read as a format.
    if (look_.backLogLine) engine::log("%s", look_.backLogLine);
    decline();
}

void OutOfMovesOffer::accept() {
    // Having exactly the price is enough: at 120, 119 coins are turned away and 120 go through.
    if (UserData::getInstance().getUserCoins() < look_.price) return reportNotEnoughCoins();
    // The report waits for the end of the slide, so the offer is out of view when the delegate
    // acts.
    runSlideOut(kSlideSeconds, [this] { reportAccept(); });
}

void OutOfMovesOffer::decline() {
    // The backdrop goes at once instead of staying for the closing sequence.
    removeChildByTag(look_.backdropTag);
    runCloseSequence([this] { reportDecline(); });
}

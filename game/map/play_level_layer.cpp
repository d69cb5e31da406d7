/*
 * Builds the dialog that comes before a level: it reads the level's targets, lets boosters be
 * chosen or bought, and hands over to the loading scene. init() clears earlier booster choices
 * before the buttons are bound, so the dialog starts with none chosen. A booster press goes from
 * onButtonClick to onOutPropItemOnClick, which writes the choice to the profile or opens an offer
 * or the store. updateOutPropNum and showChosenLooks then redraw from the profile, the state they
 * all share. Purchase answers arrive as a host event once the dialog has entered, and are credited
 * through what purchaseScreen() describes.
 */
#include "game/map/play_level_layer.h"

#include <cstdio>
#include <optional>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/tilemap/tmx_map.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/board/layer_board.h"
#include "game/host/host_bridge.h"
#include "game/host/no_connect.h"
#include "game/host/purchase_answer.h"
#include "game/host/store_layer.h"
#include "game/level/level_format.h"
#include "game/level/level_number.h"
#include "game/map/boosters.h"
#include "game/map/map_widgets.h"
#include "game/map/reward_animation.h"
#include "game/profile/user_data.h"
#include "game/shell/layout_fit.h"
#include "game/shell/loading_scene.h"

namespace {

constexpr int kPlayTag = 10;
constexpr int kCloseTag = 6;
// Above the store at kStoreZ, so coins credited while the store is open fall in front of it.
constexpr int kRewardZ = 1110;
// Above the purchase offer at kConfirmZ (100), because the store can be opened from that offer.
constexpr int kStoreZ = 1000;
constexpr float kTargetScale = 0.6f;
// A target's place in the panel: m * width / (n + 1) - kTargetLeft, height / 2 - kTargetDrop.
constexpr float kTargetLeft = 80;
constexpr float kTargetDrop = 330;
constexpr float kTargetCountSize = 30;
constexpr float kTargetCountDrop = 50;
// A chosen booster stands out: raised, full colours and a glow behind.
constexpr float kChosenScale = 1.08f;
constexpr int kGlowZ = -1;
constexpr const char* kGlowPicture = "images_res/map/booster_glow.png";

}  // namespace

engine::RefPtr<PlayLevelLayer> PlayLevelLayer::createLayer(int level) {
    return createDialog<PlayLevelLayer>(level);
}

PlayLevelLayer* PlayLevelLayer::slideInOver(engine::Node* screen, int level, int z) {
    engine::RefPtr<PlayLevelLayer> dialog = screen ? createLayer(level) : nullptr;
    if (!dialog) return nullptr;
    screen->addChild(dialog, z, kTag);
    dialog->runAction(engine::slideInFrom(*dialog, {0, dialog->H}, kSlideSeconds));
    // The caller does not own the result: the screen's child list keeps the dialog alive once the
    // local reference ends, so the pointer is good only while the dialog stays on the screen.
    return dialog.get();
}

bool PlayLevelLayer::init() {
    if (!BaseLayer::init()) return false;
    // The target icons are made from frames of this atlas, so it has to be loaded before
    // showTargets() runs.
    engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile(LayerBoard::kPieceAtlas);
    addBackdrop();
    UserData& profile = UserData::getInstance();
    // Has to come before bindBoosters(), which hides the chosen marks without asking and then
    // draws the buttons from the profile.
    for (const Booster& booster : kBoosters) profile.setOutPropsSelected(booster.id, false);
    engine::RefPtr<engine::Node> root = engine::LayoutLoader::instance().loadNode("screens/layer_play.csb");
    // Without the layout the dialog still opens with its backdrop; root_ and the booster buttons
    // stay null, and the methods that redraw the buttons skip null ones.
    if (!root) return true;
    root_ = root.get();
    addChild(root, 1, kLayoutTag);
    setWidgetText(root_, "play_txt_level", std::to_string(level_));
    joinOnOneLine(root_->findDescendant("title"), root_->findDescendant("play_txt_level"));
    bindButtons(root_, {"btn_play", "btn_close"});
    if (!showTargets()) showUnplayable();
    bindBoosters();
    return true;
}

void PlayLevelLayer::onEnterTransitionDidFinish() {
    BaseLayer::onEnterTransitionDidFinish();
    auto listener = engine::EventListenerCustom::create(
        hostcallback::kPurchaseEvent, [this](const std::string& payload) { onPurchaseAnswer(payload); });
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    creditOwedPurchases(purchaseScreen());
}

std::vector<CollectItem> PlayLevelLayer::getConfigMapValue(const engine::TmxMap* map) {
    std::vector<CollectItem> targets;
    if (!map) return targets;
    // The property name is built from the kind's number, so kind 5 is read from "num5"; a missing,
    // zero or negative count leaves the kind out. The buffer of 8 holds "num", up to four digits
    // and the ending zero; snprintf would cut a longer number short and the wrong property would
    // be read.
    for (int kind = COL_COLOR_1; kind <= COL_LOCK; ++kind) {
        char key[8];
        std::snprintf(key, sizeof key, "num%d", kind);
        std::optional<std::string> text = map->properties().getString(key);
        int count = text ? levelPropertyInt(*text) : 0;
        if (count > 0) targets.push_back({kind, count});
    }
    return targets;
}

std::string PlayLevelLayer::getTypeImage(int kind) {
    const char* frame = collectKindFrame(kind);
    // A kind without a frame of its own has to come back as an empty string, not as null, since
    // the first character is read unchecked.
    return *frame ? frame : "special_cell_fall.png";
}

bool PlayLevelLayer::showTargets() {
    std::string reason;
    std::optional<engine::TmxMap> map = openLevelFile(level_, reason);
    // When level 1's file is used, the targets shown are level 1's while the title keeps the
    // number in level_.
    if (!map) map = openLevelFile(1, reason);
    if (!map) return false;
    std::vector<CollectItem> targets = getConfigMapValue(&*map);
    engine::Node* panel = root_->findDescendant("targets_panel");
    engine::Node* bg = root_->getChildByName("bg");
    // A level without targets, or a layout without the panel, still counts as playable: false is
    // kept for unreadable files, because it makes init() take the play button away.
    if (targets.empty() || !panel || !bg) return true;
    engine::Size size = bg->contentSize();
    float slots = static_cast<float>(targets.size() + 1);
    // Example: two targets and a bg 600 wide and 800 high give 3 slots, so the icons stand at x =
    // 120 and 320, y = 70, and their counts at y = 20.
    for (size_t m = 1; m <= targets.size(); ++m) {
        engine::RefPtr<engine::Sprite> icon =
            engine::Sprite::createWithFrameName(getTypeImage(targets[m - 1].kind));
        // The place comes from m, so a target whose picture is missing leaves its slot empty and
        // the others do not move up.
        if (!icon) continue;
        engine::Vec2 at{static_cast<float>(m) * size.width / slots - kTargetLeft,
                        size.height / 2 - kTargetDrop};
        icon->setPosition(at);
        icon->setScale(icon->scaleX() * kTargetScale, icon->scaleY() * kTargetScale);
        panel->addChild(icon);
        // How many to collect, as the play display counts them down.
        engine::RefPtr<engine::Text> count = engine::Text::create(
            std::to_string(targets[m - 1].count), engine::Text::kDefaultFont, kTargetCountSize);
        count->setName("target_count_" + std::to_string(m));
        count->setPosition(at.x, at.y - kTargetCountDrop);
        panel->addChild(count);
    }
    return true;
}

// Neither the level's file nor level 1's, which the board would fall back to, can be read: the
// dialog says so and offers no play button, so nothing is started, charged or reported.
void PlayLevelLayer::showUnplayable() {
    engine::log("level start: level %d cannot be played: no level file can be read", level_);
    setWidgetText(root_, "targets_caption", kUnplayableText);
    if (engine::Node* play = engine::findWidget(root_, "btn_play")) play->setVisible(false);
}

void PlayLevelLayer::bindBoosters() {
    // boosters_ runs parallel to kBoosters: entry i of one belongs to entry i of the other, and
    // boosters_ has room for three. A part the layout lacks stays null, so whoever uses it has to
    // check.
    for (size_t i = 0; i < std::size(kBoosters); ++i) {
        BoosterButton& parts = boosters_[i];
        parts.button = engine::findWidget(root_, kBoosters[i].buttonName);
        if (!parts.button) continue;
        bindButton(parts.button);
        parts.count = dynamic_cast<engine::Text*>(parts.button->getChildByName("tools_num"));
        parts.buy = parts.button->getChildByName("tool_pop");
        parts.selected = parts.button->getChildByName("seleted");
        parts.countBg = parts.button->getChildByName("bg");
        if (parts.selected) parts.selected->setVisible(false);
        addGlow(parts);
    }
    hint_ = engine::findWidget<engine::Text>(root_, "boosters_hint");
    // Taken before updateOutPropNum(), which ends in showChosenLooks() and overwrites the hint;
    // afterwards the layout's own words would be gone.
    if (hint_) defaultHint_ = hint_->string();
    updateOutPropNum();
}

void PlayLevelLayer::addGlow(BoosterButton& parts) {
    engine::RefPtr<engine::Sprite> glow = engine::Sprite::create(kGlowPicture);
    if (!glow) return;
    engine::Size size = parts.button->contentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setVisible(false);
    parts.button->addChild(glow, kGlowZ);
    // A plain pointer is enough, as the button holds the glow as its child.
    parts.glow = glow.get();
}

// The look of every booster from the profile; the hint names the last one chosen.
void PlayLevelLayer::showChosenLooks(int lastChosen) {
    UserData& profile = UserData::getInstance();
    const char* caption = nullptr;
    for (size_t i = 0; i < std::size(kBoosters); ++i) {
        BoosterButton& parts = boosters_[i];
        bool chosen = profile.isOutPropsSelected(kBoosters[i].id);
        // The first chosen booster supplies the caption, and lastChosen replaces it if it is
        // itself chosen. With the first and third chosen and the third pressed last, the hint is
        // the third's; once the third is let go, it falls back to the first's.
        if (chosen && (!caption || kBoosters[i].id == lastChosen)) caption = kBoosters[i].item().caption;
        if (!parts.button) continue;
        // The rules keep a chosen button dim; it is drawn bright all the same.
        if (chosen) parts.button->setBrightness(1);
        parts.button->setScale(chosen ? kChosenScale : 1);
        if (parts.glow) parts.glow->setVisible(chosen);
    }
    if (hint_) hint_->setString(caption ? caption : defaultHint_);
}

// Owned and not chosen: bright with the count; chosen: dim with the mark; none: dim with "buy".
void PlayLevelLayer::updateOutPropNum() {
    UserData& profile = UserData::getInstance();
    for (size_t i = 0; i < std::size(kBoosters); ++i) {
        BoosterButton& parts = boosters_[i];
        if (!parts.button) continue;
        int count = profile.getOneOutPropInfo(kBoosters[i].id);
        // At 0 the old number stays in the text, and the buy mark shown below speaks for the
        // button.
        if (count != 0 && parts.count) parts.count->setString(std::to_string(count));
        if (parts.buy) parts.buy->setVisible(count == 0);
        // Brightness doubles as state: onButtonClick reads it back as the new choice, so bright
        // has to mean owned and not yet chosen.
        parts.button->setBright(count != 0 && !profile.isOutPropsSelected(kBoosters[i].id));
    }
    // 0 stands for no recent press, so the first chosen booster gives the hint. This runs last
    // because it brightens the chosen buttons that the loop has just dimmed.
    showChosenLooks(0);
}

void PlayLevelLayer::onOutPropItemOnClick(int boosterId, bool select) {
    const Booster* booster = findBooster(boosterId);
    if (!booster) return;
    UserData& profile = UserData::getInstance();
    // The profile decides, not the button: a level played under this dialog may have used the
    // last one up since the button was drawn, and a booster with none left is never chosen.
    if (profile.getOneOutPropInfo(boosterId) < 1 && !profile.isOutPropsSelected(boosterId)) {
        // Having exactly the price is enough for the offer; one coin less leads straight to the
        // store.
        if (profile.getUserCoins() < booster->item().price) return showStoreLayer(0);
        engine::RefPtr<ConfirmBuyOutProp> offer = ConfirmBuyOutProp::createLayer(boosterId);
        if (!offer) return;
        offer->delegate = this;
        addChild(offer, kConfirmZ, kConfirmTag);
        return;
    }
    // The distance from the start of kBoosters is the index into boosters_, which requires
    // findBooster() to return a pointer into that array and not to a copy.
    showSelection(boosters_[booster - kBoosters], select);
    profile.refreshOutPropsSelectedState(boosterId, select);
}

void PlayLevelLayer::showSelection(BoosterButton& parts, bool select) {
    if (parts.selected) parts.selected->setVisible(select);
    if (parts.count) parts.count->setVisible(!select);
    if (parts.countBg) parts.countBg->setVisible(!select);
}

// The argument is ignored: the 0 and the 1 that callers pass open the same store.
void PlayLevelLayer::showStoreLayer(int) {
    engine::RefPtr<StoreLayer> store = StoreLayer::createLayer(0);
    if (!store) return;
    store->delegate = this;
    addChild(store, kStoreZ, StoreLayer::kMapStoreTag);
}

void PlayLevelLayer::onButtonClick(int tag) {
    if (tag == kPlayTag) {
        engine::Director::instance().replaceScene(LoadingScene::createScene(level_));
        return;
    }
    if (tag == kCloseTag) return runSlideOut();
    for (size_t i = 0; i < std::size(kBoosters); ++i) {
        engine::Widget* button = boosters_[i].button;
        if (tag != kBoosters[i].buttonTag || !button) continue;
        // Read before the press is handled, because the choice depends on how the button looked
        // when pressed. The flip below also follows a press that only opened the offer or the
        // store; updateOutPropNum() sets the button from the stock again when either reports back.
        bool bright = button->isBright();
        onOutPropItemOnClick(kBoosters[i].id, bright);
        button->setBright(!bright);
        showChosenLooks(kBoosters[i].id);
    }
}

void PlayLevelLayer::onKeyReleased(int keyCode) {
    // With a dialog open above, the key is left to that one; otherwise the same press would slide
    // this dialog away too.
    if (keyCode == engine::KEY_BACK && !hasDialogAbove(this)) runSlideOut();
}

void PlayLevelLayer::onStoreLayerBuyBtnClick() {
    updateOutPropNum();
}

void PlayLevelLayer::onStoreLayerCloseBtnClick() {
    updateOutPropNum();
}

void PlayLevelLayer::onStoreLayerBuyItem(const char* productId) {
    // Credits nothing itself; that happens when the answer reaches onPurchaseAnswer().
    buyItem(productId);
}

void PlayLevelLayer::onConfirmBuyOutPropBuy() {
    updateOutPropNum();
    if (coinsChanged) coinsChanged();
}

void PlayLevelLayer::onConfirmBuyOutPropClose() {
    updateOutPropNum();
}

void PlayLevelLayer::onLayerPropsNotEoughCoins() {
    showStoreLayer(1);
}

// The purchase dialog's count and the screen's under it are refreshed with the store's label.
PurchaseScreen PlayLevelLayer::purchaseScreen() {
    // The offer is looked up by its tag on each run instead of being captured, since it may have
    // been closed or opened between the request and the credit.
    auto refresh = [this] {
        if (auto* offer = dynamic_cast<ConfirmBuyOutProp*>(getChildByTag(kConfirmTag))) offer->updateCoins();
        if (coinsChanged) coinsChanged();
    };
    // The values are positional and must keep the order that PurchaseScreen expects.
    return {this,
            StoreLayer::kMapStoreTag,
            NoConnect::kMapZ,
            this,
            [this] { runCoinsAnimation(this, kRewardZ); },
            refresh};
}

void PlayLevelLayer::onPurchaseAnswer(const std::string& payload) {
    creditPurchaseAnswer(purchaseScreen(), payload);
}

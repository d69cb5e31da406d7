/*
 * Builds the dialog for a lost level, and building it is also what records the loss. The factory
 * packs the four remaining counts into an array, and init lays out the panel, draws the targets,
 * then reports the failure and updates the profile. Target kinds are read again from the level
 * file, while the counts come from the caller, so the two are matched purely by index. Leaving
 * goes through the delegate, at once from a button or after a slide from the back key.
 */
#include "game/play/layer_lose.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/tilemap/tmx_map.h"
#include "engine/ui/text.h"
#include "game/host/host_bridge.h"
#include "game/level/level_format.h"
#include "game/level/level_number.h"
#include "game/play/play_dialog_style.h"
#include "game/play/target_picture.h"
#include "game/profile/user_data.h"
#include "game/shell/layout_fit.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr float kBackdropScaleY = 1.0f;
constexpr float kTargetY = 250;
constexpr float kTargetScale = 0.52f;
constexpr float kMarkScale = 1.23f;
constexpr engine::Vec2 kMarkPosition{100, 0};
// Losses on earlier levels leave the profile's count alone: level 10 adds nothing, level 11 adds
// one.
constexpr int kCountedFromLevel = 11;
constexpr const char* kMetMark = "games/images_out/play_targets_ok.png";
constexpr const char* kMissedMark = "games/images_out/play_targets_no.png";

// Where the pictures of N targets go along the panel; 0 sets no position. Five or more targets
// use the last row.
constexpr float kTargetX[5][LayerLose::kShownTargets] = {
    {343, 0, 0, 0}, {297, 391, 0, 0}, {248, 337, 431, 0}, {212, 301, 395, 486}, {343, 0, 0, 486},
};

}  // namespace

engine::RefPtr<LayerLose> LayerLose::create(int score, int remaining1, int remaining2, int remaining3,
                                            int remaining4, int level) {
    const int remaining[kShownTargets] = {remaining1, remaining2, remaining3, remaining4};
    return createDialog<LayerLose>(score, remaining, level);
}

LayerLose::LayerLose(int score, const int (&counts)[kShownTargets], int level) : score(score), level(level) {
    std::copy(std::begin(counts), std::end(counts), remaining);
}

bool LayerLose::init() {
    if (!BaseLayer::init()) return false;
    styleBackdrop(addBackdrop(), kLoseBackdropTag, kBackdropScaleY);
    advancePauseTimes(false);
    layoutRoot = addLayout(kLayout);
    engine::Node* panel = layoutRoot ? layoutRoot->getChildByName("bg") : nullptr;
    dropPanelIn(panel, H);
    bindButtons(panel, {"btn_retry", "btn_close"});
    if (auto* levelText = engine::findWidget<engine::Text>(panel, "lose_level_num")) {
        levelText->setString(std::to_string(level));
        joinOnOneLine(panel->findDescendant("lose_level_caption"), levelText);
    }
    if (panel) showTargets(panel);
    // From here on the loss is recorded even if the layout gave no panel, so each dialog
    // initialised counts as one loss; create it once per lost level.
    failLevel(level);
    UserData& profile = UserData::getInstance();
    if (level >= kCountedFromLevel) profile.setLoseTimes(UserData::addCapped(profile.getLoseTimes(), 1));
    SoundManager::getInstance().playEffect("ogg/27_game_lose.ogg");
    return true;
}

std::string LayerLose::getTypeImage(int kind) {
    return targetPicture(kind);
}

std::vector<CollectItem> LayerLose::getConfigMapValue(const engine::TmxMap& map) {
    std::vector<CollectItem> items;
    // Ascending kinds fix the order that remaining[] relies on. A missing or non-positive property
    // gives no entry: num2 = 10 and num5 = 3 alone yield {2, 10} and {5, 3}.
    for (int kind = COL_COLOR_1; kind <= COL_LOCK; ++kind) {
        std::optional<std::string> text = map.properties().getString("num" + std::to_string(kind));
        int count = text ? levelPropertyInt(*text) : 0;
        if (count > 0) items.push_back({kind, count});
    }
    return items;
}

// Each target's picture, with a mark: met (nothing remains) or not.
void LayerLose::showTargets(engine::Node* panel) {
    std::string reason;
    std::optional<engine::TmxMap> map = openLevelFile(level, reason);
    if (!map) {
        engine::log("lose dialog: map/level%d.tmx cannot be read; showing the targets of level 1", level);
        map = openLevelFile(1, reason);
    }
    if (!map) return;
    std::vector<CollectItem> targets = getConfigMapValue(*map);
    int count = static_cast<int>(targets.size());
    if (count == 0) return;
    // Three targets pick row 2, so x is 248, 337 and 431. Six pick row 4, and the loop still stops
    // after four pictures.
    const float* row = kTargetX[std::min(count, 5) - 1];
    for (int i = 0; i < std::min(count, kShownTargets); ++i) {
        engine::RefPtr<engine::Sprite> picture =
            engine::Sprite::createWithFrameName(getTypeImage(targets[i].kind));
        // A picture that cannot be made leaves a gap; later targets keep their own index, hence
        // their position and mark.
        if (!picture) continue;
        if (row[i] != 0) picture->setPosition(row[i], kTargetY);
        picture->setScale(kTargetScale);
        panel->addChild(picture);
        if (engine::RefPtr<engine::Sprite> mark =
                engine::Sprite::create(remaining[i] <= 0 ? kMetMark : kMissedMark)) {
            mark->setScale(kMarkScale);
            mark->setPosition(kMarkPosition);
            // As a child of the picture the mark shares its scale, so it appears at 1.23 * 0.52,
            // about 0.64.
            picture->addChild(mark);
        }
    }
}

void LayerLose::onButtonClick(int tag) {
    if (leaving_ || !delegate) return;
    if (tag == kRetryTag) delegate->onLayerLoseRetryCopy();
    if (tag == kCloseTag) delegate->onLoseLyaerExitCopy();
}

void LayerLose::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK || leaving_ || hasDialogAbove(this)) return;
    // Set before the slide starts, so a second back key or a button pressed during it cannot
    // report the exit again.
    leaving_ = true;
    slideDialogDown(this, H, [this] { onActionEndCallBack(); });
}

void LayerLose::onActionEndCallBack() {
    // The delegate may drop the dialog while handling the exit; this reference keeps it alive
    // through removeFromParent.
    engine::RefPtr<LayerLose> keep(this);
    removeChildByTag(kLoseBackdropTag);
    if (delegate) delegate->onLoseLyaerExitCopy();
    removeFromParent();
}

/*
 * Draws the panel above the board with the level's title, the moves left, the score and the
 * targets, and the line shown when the level ends. LevelHud::create builds all the nodes once and
 * keeps the labels and target slots that change. The show methods then only update those nodes,
 * apart from showEnd, which adds new ones. A picture or font that fails to load leaves a null
 * pointer that later updates skip, so the rest of the display still works.
 */
#include "app/level_hud.h"

#include <algorithm>

#include "engine/scene/director.h"
#include "engine/scene/sprite.h"

namespace {

constexpr const char* kCaptionFont = "fonts/text.fnt";
constexpr const char* kValueFont = "number/play_num.fnt";
// The band above the board, in design units.
constexpr float kBandBottom = 1040;
constexpr float kBandTop = 1272;
// Captions, values and targets form three rows from top to bottom, all of which must stay between
// kBandBottom and kBandTop.
constexpr float kCaptionY = 1236;
constexpr float kValueY = 1190;
constexpr float kTargetsY = 1095;
constexpr float kTargetIconSize = 64;
constexpr float kTargetSlotWidth = 150;
// Where the end line sits: over the middle of the board.
constexpr float kEndLineY = 690;

engine::RefPtr<engine::Label> addLabel(engine::Node& parent, const char* font, const std::string& text,
                                       engine::Vec2 position, float scale) {
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithBMFont(font, text, engine::TextAlignment::Center);
    // Callers may keep the null result, as setText accepts it.
    if (!label) return nullptr;
    label->setPosition(position);
    label->setScale(scale);
    parent.addChild(label, 1);
    return label;
}

void setText(const engine::RefPtr<engine::Label>& label, const std::string& text) {
    if (label) label->setString(text);
}

// A picture stretched or shrunk to a size; nullptr when it is missing (the load logs it).
engine::RefPtr<engine::Sprite> sizedSprite(engine::RefPtr<engine::Sprite> sprite, float width, float height) {
    if (!sprite) return nullptr;
    engine::Size size = sprite->contentSize();
    // Each axis has its own factor, so the picture may be distorted to fill the size. An empty
    // picture keeps its scale, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0) sprite->setScale(width / size.width, height / size.height);
    return sprite;
}

}  // namespace

std::string levelCompleteLine(int stars) {
    return "Level complete: " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
}

engine::RefPtr<LevelHud> LevelHud::create(const std::string& title, int moves,
                                          const std::vector<CollectItem>& targets) {
    auto hud = engine::make<LevelHud>();
    hud->addPanel();
    float width = engine::kDesignSize.width;
    // The three columns are centred in equal thirds of the width. The title's label is not kept,
    // as it does not change during a level.
    hud->addColumn(width / 6, "Level", title);
    hud->moves_ = hud->addColumn(width / 2, "Moves", std::to_string(moves));
    hud->score_ = hud->addColumn(width * 5 / 6, "Score", "0");
    hud->addTargets(targets);
    return hud;
}

void LevelHud::addPanel() {
    auto panel = sizedSprite(engine::Sprite::create("images_res/ui/panel_inset.png"),
                             engine::kDesignSize.width - 24, kBandTop - kBandBottom);
    if (!panel) return;
    // The panel is 232 units high, so its centre lies at 1156.
    panel->setPosition(engine::kDesignSize.width / 2, (kBandTop + kBandBottom) / 2);
    panel->setOpacity(200);
    addChild(panel, 0);
}

engine::RefPtr<engine::Label> LevelHud::addColumn(float x, const std::string& caption,
                                                  const std::string& value) {
    addLabel(*this, kCaptionFont, caption, {x, kCaptionY}, 0.75f);
    return addLabel(*this, kValueFont, value, {x, kValueY}, 0.6f);
}

// The targets side by side, centred, each picture with its count to the right; a level with more
// targets than fit gets smaller slots.
void LevelHud::addTargets(const std::vector<CollectItem>& targets) {
    // The lower bound of 1 avoids dividing by zero when a level has no targets; the loop below
    // then adds nothing.
    float slotWidth =
        std::min(kTargetSlotWidth, (engine::kDesignSize.width - 40) / std::max<size_t>(targets.size(), 1));
    // Icon, count and tick all shrink by this factor: a slot 75 wide gives 0.5, so an icon 32
    // units across and a tick of 24.
    float fit = slotWidth / kTargetSlotWidth;
    // The centre of the first slot. Two full slots of 150 put the centres 75 to the left and 75 to
    // the right of the middle.
    float x = (engine::kDesignSize.width - slotWidth * targets.size()) / 2 + slotWidth / 2;
    for (const CollectItem& target : targets) {
        TargetSlot slot{target.kind, nullptr, nullptr};
        float iconX = x - slotWidth * 0.22f, countX = x + slotWidth * 0.24f;
        if (auto icon = engine::Sprite::createWithFrameName(collectKindFrame(target.kind))) {
            engine::Size size = icon->contentSize();
            // Scaling by the longer side keeps the proportions: at full fit, a 128 by 96 frame
            // becomes 64 by 48.
            icon->setScale(fit * kTargetIconSize / std::max({size.width, size.height, 1.0f}));
            icon->setPosition(iconX, kTargetsY);
            addChild(icon, 1);
        }
        // The count starts empty and shares its place with the tick; showTargets decides which of
        // them is seen.
        slot.count = addLabel(*this, kValueFont, "", {countX, kTargetsY}, 0.5f * fit);
        slot.tick =
            sizedSprite(engine::Sprite::create("games/images_out/play_targets_ok.png"), 48 * fit, 48 * fit);
        if (slot.tick) {
            slot.tick->setPosition(countX, kTargetsY);
            addChild(slot.tick, 1);
        }
        slots_.push_back(slot);
        x += slotWidth;
    }
    // Must follow the loop, since it fills in the slots made there.
    showTargets(targets);
}

void LevelHud::showMoves(int moves) {
    setText(moves_, std::to_string(moves));
}

void LevelHud::showScore(int score) {
    setText(score_, std::to_string(score));
}

// Slots are matched by kind, not by position, so the list may come in another order. A kind
// missing from the list counts as done, and a count below zero as zero. With 3 left the slot shows
// "3" and hides the tick; with 0 it shows the tick alone.
void LevelHud::showTargets(const std::vector<CollectItem>& targets) {
    for (TargetSlot& slot : slots_) {
        auto target = std::find_if(targets.begin(), targets.end(),
                                   [&slot](const CollectItem& item) { return item.kind == slot.kind; });
        int left = target == targets.end() ? 0 : std::max(target->count, 0);
        setText(slot.count, left > 0 ? std::to_string(left) : "");
        if (slot.count) slot.count->setVisible(left > 0);
        if (slot.tick) slot.tick->setVisible(left == 0);
    }
}

// Each call adds another banner and label and removes none. The line appears even when the banner
// picture is missing.
void LevelHud::showEnd(const std::string& line) {
    float width = engine::kDesignSize.width;
    if (auto banner = sizedSprite(engine::Sprite::create("images_res/ui/banner.png"), width - 40, 130)) {
        banner->setPosition(width / 2, kEndLineY);
        addChild(banner, 2);
    }
    // addLabel places the label at 1, which is under the banner at 2, so it has to be raised.
    if (auto label = addLabel(*this, kCaptionFont, line, {width / 2, kEndLineY + 4}, 1.0f))
        label->setLocalZOrder(3);
}

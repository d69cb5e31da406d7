/*
 * Fills the level's display from a loaded layout and turns touches on its buttons into delegate
 * calls. init looks the widgets up by name and keeps plain pointers to them, null where the layout
 * lacks one, so that the updates skip what is missing. After that the owner pushes values in, and
 * the setters compare them with what the previous call left to choose between a plain update, a
 * pulse, a star or a count-down. The pulses end in callbacks that read the kept state instead of a
 * captured number, so a change that arrives meanwhile is picked up.
 */
#include "game/play/layer_play.h"

#include <algorithm>
#include <string>

#include "engine/action/actions.h"
#include "engine/base/motion.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "game/play/target_picture.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "game/shell/layout_fit.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr const char* kStarEffect = "screens/play_effect_get_star.csb";
constexpr const char* kStarSounds[3] = {"ogg/26_1_starshow.ogg", "ogg/26_2_starshow.ogg",
                                        "ogg/26_3_starshow.ogg"};
constexpr const char* kTargetDonePicture = "games/images_out/play_targets_ok.png";
constexpr int kStarEffectZ = 6;
constexpr float kTargetIconScale = 0.5f;
constexpr float kSlotY = 100;
constexpr float kMovePulseScale = 1.2f;
constexpr float kMovePulseSeconds = 0.2f;
constexpr float kCountPulseScale = 1.2f;
constexpr float kCountPulseSeconds = 0.15f;

// Where the slots of N targets go along the bar; 0 keeps the layout's position. Five or more
// targets use the last row.
constexpr float kSlotX[5][LayerPlay::kShownTargets] = {
    {303.29f, 0, 0, 0},   {233.71f, 359.64f, 0, 0}, {168.3f, 296.73f, 425.17f, 0},
    {124, 235, 346, 457}, {303.29f, 0, 0, 457},
};

std::string number(int n) {
    return std::to_string(n);
}

// The fraction of the level's top score, compared as the level file's unsigned values.
float shareOfMax(int value, int max) {
    // A top score of 0 would divide by zero, so every share is then 0. The result is not capped:
    // 1500 of 1000 gives 1.5.
    if (static_cast<unsigned>(max) == 0) return 0;
    return static_cast<float>(static_cast<unsigned>(value)) / static_cast<float>(static_cast<unsigned>(max));
}

// True only for the step that reaches the threshold: with 1000, going from 900 to 1000 crosses it
// and going on from 1000 does not. A threshold of 0 is never crossed, since no unsigned value lies
// below it.
bool crosses(int before, int threshold, int after) {
    return static_cast<unsigned>(before) < static_cast<unsigned>(threshold) &&
           static_cast<unsigned>(threshold) <= static_cast<unsigned>(after);
}

}  // namespace

engine::RefPtr<LayerPlay> LayerPlay::createLayer(const ConfigMapItem& config, int level) {
    auto layer = engine::make<LayerPlay>(config, level);
    return layer->init() ? layer : nullptr;
}

// A missing layout leaves a display that shows nothing: the level still plays.
bool LayerPlay::init() {
    // findScoreWidgets fits the score panel to this height, so the size must be read before it
    // runs.
    winSize = engine::Director::instance().winSize();
    layoutRoot = engine::LayoutLoader::instance().loadNode(kLayout);
    if (!layoutRoot) return true;
    addChild(layoutRoot, 1);

    engine::Node* bar = layoutRoot->getChildByName("play_targets_bar");
    if (auto* pause = engine::findWidget(bar, "btn_setting")) {
        pause->setTouchEnabled(true);
        pause->addTouchEventListener(
            [this](engine::Widget* b, engine::Widget::TouchEventType t) { onButtonPressed(b, t); });
    }
    engine::Node* movesPanel = bar ? bar->getChildByName("play_moves") : nullptr;
    levelText = engine::findWidget<engine::Text>(movesPanel, "level_num");
    if (levelText) levelText->setString(number(level));
    movesText = engine::findWidget<engine::Text>(movesPanel, "moves_num");
    findScoreWidgets(bar);

    engine::Node* panel = bar ? bar->getChildByName("targets_panel") : nullptr;
    for (int i = 0; i < kShownTargets; ++i) {
        targetSlots[i] = engine::findWidget(panel, "play_targets_" + number(i + 1));
        // Slots stay hidden until initCollectNum knows how many targets the level has.
        if (targetSlots[i]) targetSlots[i]->setVisible(false);
    }
    bindPropButtons();
    fitLayoutVertically(layoutRoot.get(), winSize.height);
    return true;
}

void LayerPlay::findScoreWidgets(engine::Node* bar) {
    engine::Node* scorePanel = bar ? bar->getChildByName("image_score_bg") : nullptr;
    scoreBar = engine::findWidget<engine::LoadingBar>(scorePanel, "scores_bar");
    scoreText = bar ? dynamic_cast<engine::Text*>(bar->getChildByName("scores_num")) : nullptr;
    for (int i = 0; i < 3; ++i) starMarks[i] = engine::findWidget(scorePanel, "bar_star_" + number(i + 1));
    placeStarMarks(scoreBar ? scoreBar->contentSize().width : 0);
    // The score is already 0, so no threshold can be crossed here: this only sets the text and
    // empties the bar.
    setScoresNum(0);
    if (scorePanel) fitNodeVertically(scorePanel, winSize.height);
}

// Each mark at its threshold's share of the bar, but never closer to the next than a mark's
// width: thresholds close together would draw the stars over each other.
void LayerPlay::placeStarMarks(float barWidth) {
    const int thresholds[3] = {config.score_one, config.score_two, config.score_three};
    float x[3], width = 0;
    for (int i = 0; i < 3; ++i) {
        x[i] = shareOfMax(thresholds[i], config.score_max) * barWidth;
        // The spacing uses the widest mark as drawn, scale included.
        if (starMarks[i]) width = std::max(width, starMarks[i]->contentSize().width * starMarks[i]->scaleX());
    }
    // Three passes: push marks right until they are a width apart, cap the last at the bar's end,
    // then push the others back left. With a bar of 400, a width of 40 and shares at 360, 380 and
    // 400, the first pass gives 360, 400, 440, the cap makes the last 400, and the way back ends
    // at 320, 360, 400.
    for (int i = 1; i < 3; ++i) x[i] = std::max(x[i], x[i - 1] + width);
    x[2] = std::min(x[2], barWidth);
    for (int i = 1; i >= 0; --i) x[i] = std::min(x[i], x[i + 1] - width);
    for (int i = 0; i < 3; ++i) {
        if (starMarks[i]) starMarks[i]->setPosition(x[i], starMarks[i]->position().y);
    }
}

void LayerPlay::bindPropButtons() {
    for (int i = 0; i < 4; ++i) {
        // Buttons are found by name here, but a press is told apart by its tag, so the layout's
        // tags must agree with kPropTags.
        propButtons[i] = engine::findWidget(layoutRoot.get(), "tools_in_" + number(i + 1));
        if (!propButtons[i]) continue;
        propButtons[i]->setTouchEnabled(true);
        propButtons[i]->addTouchEventListener(
            [this](engine::Widget* b, engine::Widget::TouchEventType t) { onButtonPressed(b, t); });
        propCountTexts[i] = engine::findWidget<engine::Text>(propButtons[i], "tools_num");
    }
    propCaption = engine::findWidget<engine::Text>(layoutRoot.get(), "prop_caption");
    showPropCounts();
}

// A count of 0 shows the buy badge over the count, which keeps what it showed.
void LayerPlay::showPropCounts() {
    PropInfo counts = UserData::getInstance().getPropInfo();
    for (int i = 0; i < 4; ++i) {
        if (!propButtons[i]) continue;
        bool owned = counts.counts[i] != 0;
        if (owned && propCountTexts[i]) propCountTexts[i]->setString(number(counts.counts[i]));
        if (engine::Node* badge = propButtons[i]->findDescendant("tool_pop")) badge->setVisible(!owned);
    }
}

// An id that is no prop, or one without an item, hides the caption just as 0 does.
void LayerPlay::showArmedProp(int propId) {
    const Item* prop = item::isProp(propId) ? findItem(propId) : nullptr;
    if (!propCaption) return;
    propCaption->setVisible(prop != nullptr);
    if (prop) propCaption->setString(prop->caption);
}

void LayerPlay::updatePropNum() {
    showArmedProp(0);
    showPropCounts();
    // A dim button and selectedPropButton describe the same selection, so both are reset together.
    // The delegate is not told.
    selectedPropButton = nullptr;
    for (engine::Widget* button : propButtons) {
        if (button) button->setBright(true);
    }
}

// The first count shows at once; every later one pulses and ends on the latest count.
void LayerPlay::setMovesNum(int n) {
    // moves starts at 0, so a first call with 0 ends here and leaves firstMovesSet alone: the next
    // different count still shows without a pulse.
    if (n == moves) return;
    moves = n;
    if (!movesText) return;
    if (firstMovesSet) {
        movesText->setString(number(n));
        firstMovesSet = false;
        return;
    }
    // The old number stays up during the 0.4 seconds of the pulse. If the count goes from 12 to 11
    // and then 10 before it ends, the callback writes 10, because it reads moves.
    movesText->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kMovePulseSeconds, engine::decorativeScale(kMovePulseScale)),
        engine::ScaleTo::create(kMovePulseSeconds, 1.0f),
        engine::CallFunc::create([this] { cbScaleEndCallBack(); })));
}

void LayerPlay::cbScaleEndCallBack() {
    if (movesText) movesText->setString(number(moves));
}

// Only the lowest threshold crossed shows its star.
void LayerPlay::setScoresNum(int s) {
    const int thresholds[3] = {config.score_one, config.score_two, config.score_three};
    for (int i = 0; i < 3; ++i) {
        // Compared with the score of the previous call, so score may only be overwritten after
        // this loop. With thresholds 1000 and 2000, a jump from 900 to 2500 shows the first star;
        // the next call starts from 2500 and crosses neither.
        if (!crosses(score, thresholds[i], s)) continue;
        showStar(i, kStarSounds[i]);
        break;
    }
    score = s;
    if (scoreText) scoreText->setString(number(s));
    if (scoreBar) scoreBar->setPercent(shareOfMax(s, config.score_max) * 100);
}

void LayerPlay::showStar(int mark, const char* sound) {
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    engine::RefPtr<engine::Node> effect = loader.loadNode(kStarEffect);
    engine::RefPtr<engine::Timeline> timeline = loader.loadTimeline(kStarEffect);
    // The sound belongs to the effect: if either part fails to load or the mark is missing,
    // neither is seen nor heard.
    if (!effect || !timeline || !starMarks[mark]) return;
    engine::Size size = starMarks[mark]->contentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    // As a child of the mark the effect is placed in the mark's own coordinates, where half its
    // size is the centre. Nothing in this class takes it off again.
    starMarks[mark]->addChild(effect, kStarEffectZ);
    effect->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    SoundManager::getInstance().playEffect(sound);
}

int LayerPlay::getCollectNumByType(const std::vector<CollectItem>& items, int kind) {
    for (const CollectItem& item : items) {
        if (item.kind == kind) return item.count;
    }
    // Distinct from 0, which means the target is in the list and done.
    return -1;
}

std::string LayerPlay::getTypeImage(int kind) {
    return targetPicture(kind);
}

// Needs at least one item, because the row index is the count minus one; updateCollectNum checks
// that before calling. Three targets use row 2. Six use row 4, but only the first four get a slot.
void LayerPlay::initCollectNum(const std::vector<CollectItem>& items) {
    int count = static_cast<int>(items.size());
    const float* row = kSlotX[std::min(count, 5) - 1];
    for (int i = 0; i < std::min(count, kShownTargets); ++i) {
        engine::Widget* slot = targetSlots[i];
        if (!slot) continue;
        slot->setVisible(true);
        if (row[i] != 0) slot->setPosition(row[i], kSlotY);
        if (auto* icon = engine::findWidget<engine::ImageView>(slot, "icon")) {
            icon->loadTexture(getTypeImage(items[i].kind), engine::TextureType::Frame);
            icon->setScale(kTargetIconScale);
        }
        if (engine::Text* text = slotText(i)) text->setString(number(items[i].count));
        slotCounts_[i].shown = items[i].count;
    }
}

void LayerPlay::updateCollectNum(const std::vector<CollectItem>& items) {
    if (!targetsLaidOut && !items.empty()) {
        initCollectNum(items);
        targetsLaidOut = true;
    }
    for (int i = 0; i < std::min(static_cast<int>(items.size()), kShownTargets); ++i) {
        engine::Text* text = slotText(i);
        if (!text) continue;
        text->setScale(1.0f);
        // The old count is looked up by kind while the slot goes by position, so callers must keep
        // the targets in the same order from call to call. On the first call shownItems is empty,
        // the lookup gives -1 and nothing counts down.
        int before = getCollectNumByType(shownItems, items[i].kind);
        if (before != -1 && before > items[i].count) startCountDown(i, before, items[i].count);
    }
    // Replaced only after the loop, which still needs the previous counts.
    shownItems = items;
}

engine::Text* LayerPlay::slotText(int slot) const {
    return engine::findWidget<engine::Text>(targetSlots[slot], "targets_num");
}

// One count-down per slot: a lower count arriving while it runs only moves its end, so the text
// never counts past the latest count.
void LayerPlay::startCountDown(int slot, int from, int to) {
    SlotCount& count = slotCounts_[slot];
    count.target = to;
    // With a count-down from 9 to 7 under way, a new count of 5 only changes the target, and the
    // text goes on 8, 7, 6, 5. Starting a second sequence would take two steps per pulse.
    if (count.counting) return;
    count.shown = from;
    count.counting = true;
    float pulse = engine::decorativeScale(kCountPulseScale);
    // One sequence is one step down, 0.3 seconds long. ScaleBy multiplies, so the second factor
    // undoes the first: 1.2 times 1/1.2 is 1 again.
    slotText(slot)->runAction(
        engine::Sequence::create(engine::ScaleBy::create(kCountPulseSeconds, pulse),
                                 engine::ScaleBy::create(kCountPulseSeconds, 1 / pulse),
                                 engine::CallFunc::create([this, slot] { onTextScaleCallBack(slot); })));
}

void LayerPlay::onTextScaleCallBack(int slot) {
    SlotCount& count = slotCounts_[slot];
    engine::Text* text = slotText(slot);
    // Cleared before the possible restart below, which startCountDown would otherwise turn away as
    // already running.
    count.counting = false;
    --count.shown;
    // A finished target never shows the number 0: the done picture takes the text's place and
    // drawing order, and the chain of steps ends.
    if (count.shown <= 0) {
        if (engine::RefPtr<engine::Sprite> done = engine::Sprite::create(kTargetDonePicture)) {
            done->setPosition(text->position());
            text->parent()->addChild(done, text->localZOrder());
        }
        text->setVisible(false);
        return;
    }
    text->setString(number(count.shown));
    text->setScale(1.0f);
    // The next step starts from here, so 3 to 1 takes two rounds: 2 is above the target and goes
    // on, 1 is not and stops.
    if (count.shown > count.target && count.target >= 0 && text->isVisible())
        startCountDown(slot, count.shown, count.target);
}

void LayerPlay::onButtonPressed(engine::Widget* button, engine::Widget::TouchEventType type) {
    // Buttons act as soon as the finger goes down; moving and lifting are ignored.
    if (type != engine::Widget::TouchEventType::Began) return;
    if (button->tag() == kPauseTag) {
        SoundManager::getInstance().playEffect(BaseLayer::kClickSound);
        if (delegate) delegate->onLayerPlayPauseButtonClick();
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The position in kPropTags gives the prop: tag 13 is at index 1 and reports kFirstProp +
        // 1.
        if (button->tag() == kPropTags[i]) onPropPressed(button, UserData::kFirstProp + i);
    }
}

// The dim button is the selected prop; pressing it again deselects it.
void LayerPlay::onPropPressed(engine::Widget* button, int prop) {
    // Without a delegate nobody could arm the prop, so the button must not dim either.
    if (!delegate) return;
    button->setBright(!button->isBright());
    // Read after the toggle: bright now means it was dim, that is selected, before this press.
    if (button->isBright()) {
        selectedPropButton = nullptr;
        delegate->onPropItemOnClick(prop, true);
    } else {
        // The selection is settled before the delegate is called, so an updatePropNum made from
        // inside that call is not overwritten afterwards. Switching from one prop to another
        // reports only the new one, without a cancel for the old.
        engine::Widget* previous = selectedPropButton;
        selectedPropButton = button;
        if (previous && previous != button) previous->setBright(true);
        delegate->onPropItemOnClick(prop, false);
    }
    SoundManager::getInstance().playEffect(BaseLayer::kClickSound);
}

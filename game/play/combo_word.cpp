/*
 * Turns a count into a sound and an effect, then plays both on a scene. The lookup is separate
 * from the showing, and a null sound is its signal that there is nothing to play.
 */
#include "game/play/combo_word.h"

#include "engine/scene/director.h"
#include "engine/ui/layout_loader.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/sound_manager.h"

namespace {
constexpr int kBonusCount = 1000;
constexpr ComboWord kWords[] = {
    {"ogg/24_1_words_good.ogg", "effects_res/effect_words_good.csb"},
    {"ogg/24_2_words_great.ogg", "effects_res/effect_words_great.csb"},
    {"ogg/24_3_words_perfect.ogg", "effects_res/effect_words_perfect.csb"},
    {"ogg/24_4_words_excellent.ogg", "effects_res/effect_words_excellent.csb"},
    {"ogg/24_5_words_amazing.ogg", "effects_res/effect_words_amazing.csb"},
    {"ogg/24_6_words_unbelievable.ogg", "effects_res/effect_words_unbelievable.csb"},
};
constexpr ComboWord kBonusWord{"ogg/24_7_words_bonus_time.ogg", "effects_res/effect_words_bonustime.csb"};
}  // namespace

ComboWord comboWordFor(int count) {
    // This must come before the general rule, which would turn 1000 into the last word of the
    // table.
    if (count == kBonusCount) return kBonusWord;
    if (count <= 2) return {};
    // Counts 3 to 7 map to entries 0 to 4, and 8 or more stays on entry 5, so the index never
    // leaves the table.
    return kWords[count >= 8 ? 5 : count - 3];
}

void showComboWord(engine::Node* scene, int count) {
    ComboWord word = comboWordFor(count);
    if (!word.sound) return;
    // The sound starts before the effect is loaded, so a missing layout costs only the picture.
    SoundManager::getInstance().playEffect(word.sound);
    engine::LayoutLoader& loader = engine::LayoutLoader::instance();
    engine::RefPtr<engine::Node> effect = loader.loadNode(word.effect);
    engine::RefPtr<engine::Timeline> timeline = loader.loadTimeline(word.effect);
    if (!effect || !timeline) return;
    engine::Size window = engine::Director::instance().winSize();
    // This is 0.6 of the height, a little above the centre: 768 in a window 1280 high.
    effect->setPosition(window.width * 0.5f, window.height * 1.2f * 0.5f);
    scene->addChild(effect, playz::kComboWord);
    effect->runAction(timeline);
    timeline->setLastFrameCallback([node = effect.get()] { node->removeFromParent(); });
    timeline->gotoFrameAndPlay(0, false);
}

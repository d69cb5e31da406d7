// Scoring: the points of an explosion step's counters, and the floating numbers that show them.
#include <string>

#include "engine/action/actions.h"
#include "engine/base/motion.h"
#include "engine/text/label.h"
#include "game/board/layer_board.h"

namespace {

constexpr int kScoreLabelZ = 20;
constexpr int kBonusAmount = 2500;

// Points of one event of each counter; the matched pieces and glass layers also grow with the
// combo count, and counters 1 and 6 count nothing.
constexpr int kFixedPoints[ScoreStruct::kCounters] = {0, 0,  100, 100, 1000, 100, 0,
                                                      0, 15, 20,  25,  200,  240, 300};

// nullptr, and the number is skipped, when the font cannot be loaded.
engine::RefPtr<engine::Node> createScoreLabel(const std::string& fontPath, const std::string& text) {
    return engine::Label::createWithBMFont(fontPath, text, engine::TextAlignment::Center);
}

struct LabelStyle {
    const char* font;
    float scale;
    float rise;
    float wait;
    float fadeOut;
};

LabelStyle labelStyleFor(int amount, bool onGlass) {
    if (amount == kBonusAmount) return {"number/play_num.fnt", 0.42f, 20, 0.1f, 0.12f};
    if (amount >= 150) return {"number/moves.fnt", 0.33f, 50, 0.2f, 0.2f};
    return {"number/moves.fnt", 0.33f, onGlass ? 40.f : 20.f, 0.2f, 0.2f};
}

}  // namespace

// The combo bonus starts with a cascade's third clearing.
int LayerBoard::reckonScore(int n) const {
    const int* counter = scoreStruct_.counter;
    int points = counter[SCORE_MATCHED] * 10 * n + counter[SCORE_GLASS_LAYER] * 100 * n;
    for (int i = 0; i < ScoreStruct::kCounters; ++i) points += counter[i] * kFixedPoints[i];
    if (n > 2) points += 30 * n;
    return points;
}

// Only shows a number: the score itself is added by the explosion step.
void LayerBoard::showCellScore(ElementsCell* piece, int amount) {
    if (!piece || amount < 1 || !tiledMap_) return;
    LabelStyle style = labelStyleFor(amount, piece->eleType == ELE_GLASS);
    engine::RefPtr<engine::Node> label = createScoreLabel(style.font, std::to_string(amount));
    if (!label) return;
    label->setScale(style.scale);
    label->setPosition(piece->position());
    label->setOpacity(0);
    tiledMap_->addChild(label, kScoreLabelZ);
    label->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f),
        engine::MoveBy::create(0.2f, {0, engine::decorativeDistance(style.rise)}),
        engine::DelayTime::create(style.wait), engine::FadeOut::create(style.fadeOut),
        engine::CallFuncN::create([this](engine::Node* node) { cbFadeOutEndAction(node); })));
}

void LayerBoard::cbFadeOutEndAction(engine::Node* label) {
    if (label) label->removeFromParent();
}

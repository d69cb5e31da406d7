#pragma once

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/ui/widget.h"
#include "game/board/board_types.h"
#include "game/level/config_map_item.h"
#include "game/play/play_dialog_delegates.h"

namespace engine {
class LoadingBar;
class Text;
}  // namespace engine

// The display over the board: level, moves, score with its bar and star marks, up to four
// targets with their counts, the pause button and the four prop buttons. It shows what the play
// scene tells it and reports presses; it keeps no rules of its own.
class LayerPlay : public engine::Layer {
public:
    static constexpr const char* kLayout = "screens/play_scene.csb";
    static constexpr int kPauseTag = 47;
    static constexpr int kPropTags[4] = {10, 13, 16, 19};
    static constexpr int kShownTargets = 4;

    // nullptr when it cannot be built.
    static engine::RefPtr<LayerPlay> createLayer(const ConfigMapItem& config, int level);
    LayerPlay(const ConfigMapItem& config, int level) : config(config), level(level) {}
    bool init();

    void setMovesNum(int n);
    void setScoresNum(int s);
    void updateCollectNum(const std::vector<CollectItem>& items);
    void initCollectNum(const std::vector<CollectItem>& items);
    // The count of the first entry of the kind; -1 when there is none.
    static int getCollectNumByType(const std::vector<CollectItem>& items, int kind);
    static std::string getTypeImage(int kind);
    // Re-reads the prop counts and shows every prop button bright.
    void updatePropNum();
    // The caption of the armed prop ("prop_caption": what the next tap does); 0 hides it.
    void showArmedProp(int propId);

    LayerPlayDelegate* delegate = nullptr;

    ConfigMapItem config;
    int level = 0;
    engine::Size winSize;
    std::vector<CollectItem> shownItems;
    int moves = 0;
    int score = 0;
    engine::RefPtr<engine::Node> layoutRoot;
    engine::Text* movesText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* scoreText = nullptr;
    engine::LoadingBar* scoreBar = nullptr;
    engine::Widget* starMarks[3] = {};
    engine::Widget* targetSlots[kShownTargets] = {};
    engine::Widget* propButtons[4] = {};
    engine::Text* propCountTexts[4] = {};
    engine::Text* propCaption = nullptr;
    engine::Widget* selectedPropButton = nullptr;
    bool targetsLaidOut = false;
    bool firstMovesSet = true;

private:
    // What a target slot's text shows while it counts down to the latest count.
    struct SlotCount {
        int shown = 0;
        int target = 0;
        bool counting = false;
    };

    void findScoreWidgets(engine::Node* bar);
    void placeStarMarks(float barWidth);
    void bindPropButtons();
    void showPropCounts();
    void showStar(int mark, const char* sound);
    void onButtonPressed(engine::Widget* button, engine::Widget::TouchEventType type);
    void onPropPressed(engine::Widget* button, int prop);
    void cbScaleEndCallBack();
    void startCountDown(int slot, int from, int to);
    void onTextScaleCallBack(int slot);
    engine::Text* slotText(int slot) const;

    SlotCount slotCounts_[kShownTargets];
};

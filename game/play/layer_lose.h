#pragma once

#include <string>
#include <vector>

#include "game/board/board_types.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"

namespace engine {
class TmxMap;
}

// The end of a lost level: which targets were met and which were not, the loss counted and
// reported; retry or back to the map.
class LayerLose : public BaseLayer {
public:
    static constexpr const char* kLayout = "screens/layer_lose.csb";
    static constexpr int kLoseBackdropTag = 0x11001;
    static constexpr int kRetryTag = 79;
    static constexpr int kCloseTag = 75;
    static constexpr int kShownTargets = 4;

    // The remaining counts of the first four targets, in target order.
    static engine::RefPtr<LayerLose> create(int score, int remaining1, int remaining2, int remaining3,
                                            int remaining4, int level);
    LayerLose(int score, const int (&remaining)[kShownTargets], int level);
    bool init() override;
    void onKeyReleased(int keyCode) override;

    static std::string getTypeImage(int kind);
    // The level's targets as the level file names them ("num1" to "num13"), in kind order.
    static std::vector<CollectItem> getConfigMapValue(const engine::TmxMap& map);

    LayerLoseDelegate* delegate = nullptr;
    int score = 0;
    int remaining[kShownTargets] = {};
    int level = 0;
    engine::Node* layoutRoot = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void showTargets(engine::Node* panel);
    void onActionEndCallBack();

    bool leaving_ = false;
};

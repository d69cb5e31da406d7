#pragma once

#include <vector>

#include "game/board/board_types.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"

// The banner that opens a level with its targets: in from the left, a rest, out to the right,
// then the scene starts the board. A touch skips the rest of it.
class ReadyGoLayer : public BaseLayer {
public:
    static constexpr const char* kLayout = "screens/layer_readygo.csb";
    static constexpr int kBannerTag = 10001;
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kRestSeconds = 0.9f;
    static constexpr float kOutSeconds = 0.45f;
    static constexpr float kSkipSeconds = 0.2f;

    static engine::RefPtr<ReadyGoLayer> createLayer(const std::vector<CollectItem>& items);
    explicit ReadyGoLayer(std::vector<CollectItem> items) : items(std::move(items)) {}
    bool init() override;
    bool TouchBegan(const engine::Touch& touch) override;

    ReadyGoLayerDelegate* delegate = nullptr;
    std::vector<CollectItem> items;
    engine::Size winSize;

private:
    void showTargets(engine::Node* banner);
    void onMoveEndAction();
};

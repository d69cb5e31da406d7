#pragma once

#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"

// The end of a won level: the level and the score, the stars recorded and the next level opened
// in the profile, the finish reported; next, back to the map, and rating or sharing.
class LayerWin : public BaseLayer {
public:
    static constexpr const char* kLayout = "screens/layer_win.csb";
    static constexpr int kWinBackdropTag = 0x11001;
    static constexpr int kNextTag = 10;
    static constexpr int kCloseTag = 263;
    static constexpr int kRateTag = 115;
    static constexpr int kShareTag = 116;

    // nullptr only when the dialog base cannot be set up; the result is recorded either way.
    static engine::RefPtr<LayerWin> create(int score, int level, int stars);
    LayerWin(int score, int level, int stars) : score(score), level(level), stars(stars) {}
    bool init() override;
    void onKeyReleased(int keyCode) override;

    LayerWinDelegate* delegate = nullptr;
    int score = 0;
    int level = 0;
    int stars = 0;

protected:
    void onButtonClick(int tag) override;

private:
    void showLayout();
    void offerRateOrShare(engine::Node* panel);
    void recordResult();
    void onMoveEndCallBack();

    bool leaving_ = false;
};

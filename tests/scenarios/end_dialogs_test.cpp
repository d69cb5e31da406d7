// The win and lose dialogs darken the whole level behind them, as every other dialog does.
#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"
#include "tests/scenarios/qa_level.h"

namespace {

class QaEndDialogs : public QaLevel {
protected:
    // The part of the window, from its bottom, that the dialog's backdrop covers.
    std::pair<float, float> backdropSpan(int dialogTag, int backdropTag) const {
        engine::Node* dialog = scene->getChildByTag(dialogTag);
        engine::Node* backdrop = dialog ? dialog->getChildByTag(backdropTag) : nullptr;
        if (!backdrop) return {0, 0};
        engine::Rect box = backdrop->boundingBox();
        float bottom = dialog->convertToWorldSpace({box.minX(), box.minY()}).y;
        float top = dialog->convertToWorldSpace({box.minX(), box.maxY()}).y;
        return {bottom, top};
    }
};

TEST_F(QaEndDialogs, TheWinAndLoseDialogsDarkenTheWholeWindow) {
    constexpr int kEndBackdropTag = 0x11001;
    float height = engine::Director::instance().winSize().height;
    toLevel(0);
    scene->onLayerBoardGameWin(100, 1);
    run("settle");
    auto [winBottom, winTop] = backdropSpan(playtag::kWin, kEndBackdropTag);
    EXPECT_LE(winBottom, 0);
    EXPECT_GE(winTop, height);
    toLevel(0);
    spendTheLastMove();
    run("tap btn_giveup\nsettle");
    auto [loseBottom, loseTop] = backdropSpan(playtag::kLose, kEndBackdropTag);
    EXPECT_LE(loseBottom, 0);
    EXPECT_GE(loseTop, height);
}

}  // namespace

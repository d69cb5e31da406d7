#pragma once

// How the dialogs of a level report to the play scene, which implements every one of them. The
// dialogs only present a choice; the scene charges, credits, resumes or leaves.

// The pause dialog.
class LayerPauseDelegate {
public:
    // Play the level again.
    virtual void onLayerPauseRetryCopy() = 0;
    // Leave to the level map.
    virtual void onLayerPauseHomeCopy() = 0;

protected:
    ~LayerPauseDelegate() = default;
};

// The coin offer of five more moves (80 coins). `kind` is always 1, payment with coins.
class LayerOutMovesDelegate {
public:
    virtual void onLayerOutMovesBuyBtnClick(int kind) = 0;
    virtual void onLayerOutMovesNotEoughCoins() = 0;
    virtual void onLayerOutMovesCloseBtnClick() = 0;

protected:
    ~LayerOutMovesDelegate() = default;
};

// The pre-buy offer: five more moves and a hammer (120 coins). `kind` is always 1.
class NextBuyLayerDelegate {
public:
    virtual void onNextBuyLayerBuyBtnClick(int kind) = 0;
    virtual void onNextBuyLayerCloseBtnClick() = 0;
    virtual void onNextBuyLayerNotEnoughCoins() = 0;

protected:
    ~NextBuyLayerDelegate() = default;
};

// The video offer of five more moves.
class WatchRadioLayerDelegate {
public:
    virtual void onRadioLayerBuyBtnClick() = 0;
    virtual void onRadioLayerCloseBtnClick() = 0;

protected:
    ~WatchRadioLayerDelegate() = default;
};

// The purchase of three of an in-game prop.
class ConfirmBuyPropDelegate {
public:
    virtual void onConfirmBuyPropBuy() {}
    virtual void onConfirmBuyPropClose() {}
    virtual void onLayerPropsNotEoughCoins() = 0;

protected:
    ~ConfirmBuyPropDelegate() = default;
};

// The win dialog.
class LayerWinDelegate {
public:
    // Leave to the level map.
    virtual void onLayerWinRetryCopy() = 0;
    // Go on from `level` to the next.
    virtual void onLayerWinNextCopy(int level) = 0;

protected:
    ~LayerWinDelegate() = default;
};

// The lose dialog.
class LayerLoseDelegate {
public:
    // Play the level again.
    virtual void onLayerLoseRetryCopy() = 0;
    // Leave to the level map.
    virtual void onLoseLyaerExitCopy() = 0;

protected:
    ~LayerLoseDelegate() = default;
};

// The level intro; it tells the scene that play may begin.
class ReadyGoLayerDelegate {
public:
    virtual ~ReadyGoLayerDelegate() = default;
    virtual void onReadyGoLayerMoveEnd() {}
};

// The play display's buttons.
class LayerPlayDelegate {
public:
    virtual void onLayerPlayPauseButtonClick() = 0;
    // A prop button 1001-1004; `cancel` when the press deselects it.
    virtual void onPropItemOnClick(int propId, bool cancel) = 0;

protected:
    ~LayerPlayDelegate() = default;
};

// The tags and drawing orders of the scene's children: a screen finds its open dialogs by tag.
namespace playtag {
constexpr int kBoard = 0x10011;
constexpr int kWin = 0x11001;
constexpr int kLose = 0x11101;
constexpr int kConfirmBuyProp = 0x11101110;
constexpr int kStore = 0x1111;
constexpr int kOutMoves = 0x110;
constexpr int kNextBuy = 0x111;
constexpr int kWatchRadio = 0x111001;
constexpr int kPause = 0x10001;
constexpr int kPlayLevel = 0x100101;
constexpr int kNoConnect = 0x10110;
}  // namespace playtag

namespace playz {
constexpr int kBackground = 0;
constexpr int kBoard = 1;
constexpr int kDisplay = 2;
constexpr int kEndDialog = 3;
constexpr int kComboWord = 6;
constexpr int kAnimaEffect = 9;
constexpr int kIntro = 99;
constexpr int kFlight = 99;
constexpr int kDialog = 100;
constexpr int kPause = 101;
constexpr int kReward = 999;
constexpr int kTopDialog = 1001;
}  // namespace playz

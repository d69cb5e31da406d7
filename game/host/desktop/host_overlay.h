#pragma once

#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "engine/text/label.h"

// What the desktop host shows of its own over the game, in the look of a system dialog rather
// than the game's: a shade over everything, a card with a title, lines of text and buttons. The
// host puts it up as the director's overlay, so it alone hears touches and keys while it shows.
// It finishes once, with a result: a button's, the back key's, or its own when it runs out.
class HostOverlay : public engine::Layer {
public:
    std::function<void(int result)> onFinished;
    bool isFinished() const { return finished_; }
    const std::string& title() const { return title_; }

protected:
    static constexpr engine::Color3 kApproveColour{46, 160, 90};
    static constexpr engine::Color3 kCancelColour{120, 128, 140};

    // `backResult` is what the back key finishes with.
    HostOverlay(const std::string& title, int backResult);
    // A line of text centred on the card, `y` above its middle, shrunk to fit the card's width;
    // nullptr when the font is missing.
    engine::Label* addLine(const std::string& text, float y, float scale = 0.8f);
    // A button named after its caption, `x` right of the card's middle, that finishes with `result`
    // when released over it.
    void addButton(const std::string& caption, float x, engine::Color3 colour, int result);
    void finish(int result);

private:
    std::string title_;
    int backResult_;
    bool finished_ = false;
};

// "Test purchase": the product and Approve (1) or Cancel (0).
engine::RefPtr<HostOverlay> createPurchaseOverlay(const std::string& productId);
// A rewarded video of `seconds` with its countdown: watched to the end (1) or skipped (0).
engine::RefPtr<HostOverlay> createVideoOverlay(float seconds);
// An advertisement that closes itself after `seconds` (0), or on the back key.
engine::RefPtr<HostOverlay> createInterstitialOverlay(float seconds);
// "Leave the game?": Leave (1) or Stay (0, also the back key).
engine::RefPtr<HostOverlay> createExitOverlay();

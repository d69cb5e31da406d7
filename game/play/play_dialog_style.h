#pragma once

#include <functional>

namespace engine {
class Node;
}

// What the dialogs of a level share beyond the dialog base.

// Gives the backdrop the tag and the height scale that the dialog uses; null stays null.
void styleBackdrop(engine::Node* backdrop, int tag, float scaleY);

// The entry of the win, lose and pause dialogs: the panel waits 0.2 s above the screen (its
// centre half its height over the top), drops to its layout position in 0.2 s, rests 0.1 s,
// then `then` runs.
void dropPanelIn(engine::Node* panel, float screenHeight, std::function<void()> then = {});

// The back key's way out of the win and lose dialogs: the dialog moves down by the screen's
// height in 0.2 s, then `then` runs.
void slideDialogDown(engine::Node* dialog, float screenHeight, std::function<void()> then);

// The interstitial pacing shared by the win, pause and lose dialogs through the profile's
// pause-times counter: every other opening resets it, and shows an interstitial when
// `mayShowInterstitial`.
void advancePauseTimes(bool mayShowInterstitial);

#pragma once

#include <string>

#include "engine/scene/scene.h"

class LayerBoard;

// The game the director runs, as the harness sees it, whoever runs it (the whole-game driver, or
// the window playing a replay).
namespace sim {

engine::Scene* runningScene();
// The scene's main layer: its first child that is not a dialog.
engine::Node* screenLayer();
// The screen's demangled class, "" with no scene.
std::string screenClass();
template <class T>
T* screenAs() {
    return dynamic_cast<T*>(screenLayer());
}
// The board on screen, nullptr when none.
LayerBoard* boardOnScreen();

// Nothing more happens without input: no scene change or next-frame call waits, the screen is not
// the preload or the loading screen, and, unless the engine is paused, no action that ends by
// itself runs (RepeatForever ones do not count), no one-off timer waits, no scroll view moves,
// and a board on screen is idle or its level has ended.
bool isQuiet();

}  // namespace sim

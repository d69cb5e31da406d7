#include "game/board/board_effects.h"

// The layout and timeline loader is not part of the engine yet, so no effect loads and every
// effect step is skipped, as it is for a missing effect file.
engine::RefPtr<engine::Node> createLoopingEffect(const std::string& /*csbPath*/) {
    return nullptr;
}

engine::Node* playEffectOnce(const std::string& /*csbPath*/, engine::Node* /*parent*/,
                             engine::Vec2 /*position*/, int /*zOrder*/, float /*scale*/,
                             std::function<void()> /*onLastFrame*/) {
    return nullptr;
}

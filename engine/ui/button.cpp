/*
 * Makes buttons that are centred on their anchor and take touches; a picture that fails to load
 * yields nullptr.
 */
#include "engine/ui/button.h"

namespace engine {

RefPtr<Button> Button::create() {
    return make<Button>();
}

RefPtr<Button> Button::create(const std::string& name, TextureType type) {
    auto button = make<Button>();
    return button->loadTextureNormal(name, type) ? button : nullptr;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

}  // namespace engine

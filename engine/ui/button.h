#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A picture that takes touches: the game dispatches on its tag in its touch handler, as a rule
// on Began (a button acts when pressed). Dimmed (setBright(false)) it still works; disabled
// (setEnabled(false)) it takes no touches and lets them through.
class Button : public Widget {
public:
    static RefPtr<Button> create() { return make<Button>(); }
    // nullptr with a log line when the picture is missing.
    static RefPtr<Button> create(const std::string& name, TextureType type = TextureType::File) {
        return createWithPicture<Button>(name, type);
    }
    Button() {
        setAnchorPoint({0.5f, 0.5f});
        setTouchEnabled(true);
    }

    bool loadTexture(const std::string& name, TextureType type = TextureType::File) {
        return loadPicture(name, type);
    }
};

}  // namespace engine

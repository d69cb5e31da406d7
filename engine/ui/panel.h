#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A sized container with an optional background picture stretched over it. Its anchor is its
// lower-left corner; it takes no touches unless asked to.
class Panel : public Widget {
public:
    static RefPtr<Panel> create() { return make<Panel>(); }
    Panel() = default;

    // The background picture.
    bool loadTexture(const std::string& name, TextureType type = TextureType::File) {
        return loadPicture(name, type);
    }
};

}  // namespace engine

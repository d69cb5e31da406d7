#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A picture whose texture can be replaced. It takes no touches unless asked to.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create() { return make<ImageView>(); }
    // nullptr with a log line when the picture is missing.
    static RefPtr<ImageView> create(const std::string& name, TextureType type = TextureType::File) {
        return createWithPicture<ImageView>(name, type);
    }
    ImageView() { setAnchorPoint({0.5f, 0.5f}); }

    // False with a log line when the picture is missing; the view then shows nothing.
    bool loadTexture(const std::string& name, TextureType type = TextureType::File) {
        return loadPicture(name, type);
    }
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A progress bar: shows the left `percent` of its picture, cut from the texture, so the picture
// is never squeezed. The picture must be a file or an unrotated atlas frame (a rotated frame is
// shown whole, with a log line).
class LoadingBar : public Widget {
public:
    static RefPtr<LoadingBar> create() { return make<LoadingBar>(); }
    // nullptr with a log line when the picture is missing.
    static RefPtr<LoadingBar> create(const std::string& name, TextureType type = TextureType::File) {
        return createWithPicture<LoadingBar>(name, type);
    }
    LoadingBar() { setAnchorPoint({0.5f, 0.5f}); }

    bool loadTexture(const std::string& name, TextureType type = TextureType::File);
    // Clamped to 0 to 100.
    void setPercent(float percent);
    float percent() const { return percent_; }

private:
    void cut();

    RefPtr<SpriteFrame> whole_;
    float percent_ = 100;
};

}  // namespace engine

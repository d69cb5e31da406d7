#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {

// How the design area is fitted into the window. The game only ever shows it whole.
enum class ResolutionPolicy { ShowAll };

// The surface the game draws on, as the game configures it at launch. The backends own the real
// window; this keeps what the game asked for, so that a second launch finds the view it made.
class View {
public:
    View(std::string title, Rect frame, float zoom) : title_(std::move(title)), frame_(frame), zoom_(zoom) {}

    const std::string& title() const { return title_; }
    Rect frameRect() const { return frame_; }
    float frameZoom() const { return zoom_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
        designSize_ = {width, height};
        policy_ = policy;
    }
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }

private:
    std::string title_;
    Rect frame_;
    float zoom_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
};

}  // namespace engine

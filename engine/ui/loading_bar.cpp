/*
 * Shows progress by narrowing the picture's texture rectangle, measured each time from the full
 * frame kept in whole_, so repeated cuts do not add up.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

bool LoadingBar::loadTexture(const std::string& name, TextureType type) {
    whole_ = nullptr;
    if (!loadPicture(name, type)) return false;
    whole_ = picture()->spriteFrame();
    if (whole_->isRotated())
        log("LoadingBar: the frame %s is rotated in its atlas; shown whole", name.c_str());
    cut();
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN is tested first because clamp would let it through.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
    cut();
}

void LoadingBar::cut() {
    if (!whole_ || whole_->isRotated()) return;
    Rect rect = whole_->rect();
    // A frame 200 wide at 25 percent shows its left 50.
    rect.size.width *= percent_ / 100;
    picture()->setTextureRect(rect);
}

}  // namespace engine

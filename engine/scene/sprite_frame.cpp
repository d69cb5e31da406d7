/*
 * Frames have no setters, so several sprites can share one.
 */
#include "engine/scene/sprite_frame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                        Size originalSize) {
    return make<SpriteFrame>(std::move(texture), rect, rotated, offset, originalSize);
}

// A zero original size counts as not given: a 60 by 40 rectangle then gets 60 by 40.
SpriteFrame::SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(std::move(texture)),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize == Size{} ? rect.size : originalSize) {}

}  // namespace engine

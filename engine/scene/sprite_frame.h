#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

// A named picture inside a texture, as atlas packers describe it: the trimmed rectangle in the
// texture (pixels, origin at the image's top-left, size as the picture shows), whether it is
// stored turned 90 degrees clockwise, and where the trimmed part sits in the original picture
// (offset of its centre from the original's centre, y up).
class SpriteFrame : public Ref {
public:
    // originalSize defaults to the rectangle's size.
    static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect, bool rotated = false,
                                      Vec2 offset = {}, Size originalSize = {});
    SpriteFrame(RefPtr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine

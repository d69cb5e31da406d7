#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {

class Texture;

// One textured rectangle. Nodes draw by producing quads: a sprite gives one, labels and
// particles give many.
struct Quad {
    Texture* texture = nullptr;
    // The part of the texture, in pixels, origin at the image's top-left corner. Its size is the
    // size of the quad as it shows (before the transform).
    Rect textureRect;
    // The pixels sit in the image turned 90 degrees clockwise: they cover
    // textureRect.size.height x textureRect.size.width pixels from textureRect.origin.
    bool rotated = false;
    // Maps the quad, (0, 0) to textureRect.size in node space (y up), into design space.
    AffineTransform transform;
    Color3 color;
    uint8_t opacity = 255;
    // 1 draws the texture as it is; 0.5 draws it at half brightness (dimmed buttons).
    float brightness = 1;
};

// What a backend implements to draw a frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void drawQuad(const Quad& quad) = 0;
    virtual void endFrame() {}
};

}  // namespace engine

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

// What a backend implements to draw a frame. The director draws a frame only where it differs
// from the last one drawn (see FrameChanges): a frame that changed is either drawn whole
// (beginFrame, every quad, endFrame) or, for a renderer that keeps its picture from one frame to
// the next, in parts (for each part redrawArea and the quads over it, then endFrame).
class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears the whole output, bars included.
    virtual void beginFrame() {}
    // Clears an area of the design (design space) and draws what follows only inside it, until
    // the next area or the frame's end; the rest of the picture stays as it is.
    virtual void redrawArea(const Rect& /*area*/) {}
    virtual void drawQuad(const Quad& quad) = 0;
    virtual void endFrame() {}
    // True when the picture stays from one frame to the next (a software renderer's surface), so
    // that a frame may be redrawn in parts; a double-buffered GPU output does not.
    virtual bool keepsPicture() const { return false; }
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// What a frame changed on the screen: all of it, a few areas of the design (design space), or
// nothing, when the picture is the one already shown.
struct FrameChanges {
    bool whole = false;
    std::vector<Rect> areas;  // when not whole

    bool any() const { return whole || !areas.empty(); }
    // This frame's changes and then `later`'s, as one.
    void add(const FrameChanges& later);
};

// A quad as recorded for comparing frames.
struct RecordedQuad {
    Quad quad;
    uint64_t textureSerial = 0;
    Rect bounds;  // of the quad, design space

    bool sameAs(const RecordedQuad& other) const;
};

// The quads of one frame in drawing order. The scene is drawn into it first; it is then compared
// with the frame shown before and drawn where the two differ.
class FrameRecord : public Renderer {
public:
    void beginFrame() override { quads_.clear(); }
    void drawQuad(const Quad& quad) override;

    const std::vector<RecordedQuad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    void swap(FrameRecord& other) { quads_.swap(other.quads_); }

private:
    std::vector<RecordedQuad> quads_;
};

// Where `after` may show other pixels than `before`, inside `screen` (design space): the bounds
// of the quads that are not in both, in the same order, each grown by `margin` for pixels that
// filtering and rounding touch beyond a quad's edges, merged into a few rectangles. Whole when
// those would cover most of the screen anyway.
FrameChanges changesBetween(const FrameRecord& before, const FrameRecord& after, const Rect& screen,
                            float margin);

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// A renderer that only counts what would be drawn: frames, quads and the design pixels they
// cover. It keeps its picture as a software renderer does, so a frame that changed in parts
// counts only what those parts redraw.
class CountingRenderer : public Renderer {
public:
    void beginFrame() override;
    void redrawArea(const Rect& area) override;
    void drawQuad(const Quad& quad) override;
    void endFrame() override;
    bool keepsPicture() const override { return true; }

    // The quads of the last frame drawn (one over two of its areas counts twice).
    size_t lastFrameQuads() const { return lastFrameQuads_; }
    uint64_t frames() const { return frames_; }
    // In every frame so far.
    double pixelsDrawn() const { return pixelsDrawn_; }

private:
    void startFrame();

    Rect area_;
    bool inFrame_ = false;
    size_t quadsThisFrame_ = 0;
    size_t lastFrameQuads_ = 0;
    uint64_t frames_ = 0;
    double pixelsDrawn_ = 0;
};

// Runs the director on a virtual clock, with no window: tests, tools and bots use it.
// Construction installs the header-reading texture loader and a counting renderer and sets the
// window to the design size; destruction resets the director. One at a time.
//
// It draws every frame into the counting renderer unless told not to: tools that only play the
// game (the simulator, its benchmarks) skip drawing, which changes nothing but the time a frame
// takes.
class HeadlessBackend {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    HeadlessBackend();
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // One tick of dt seconds.
    void step(float dt = kFrameTime);
    // round(seconds * 60) ticks of 1/60 s.
    void advance(double seconds);
    // Virtual seconds ticked so far.
    double now() const { return now_; }

    // Touches in design coordinates.
    void touchDown(Vec2 location);
    void touchMove(Vec2 location);
    void touchUp(Vec2 location);
    // Down and up at one point, with no frame between.
    void tap(Vec2 location);
    void keyPress(int keyCode);
    void keyRelease(int keyCode);

    // With drawing off the director has no renderer and the counts stand still.
    void setDrawing(bool drawing);
    bool isDrawing() const { return drawing_; }
    const CountingRenderer& renderer() const { return renderer_; }

private:
    CountingRenderer renderer_;
    double now_ = 0;
    bool drawing_ = true;
};

}  // namespace engine

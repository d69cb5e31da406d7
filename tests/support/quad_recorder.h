#pragma once

#include <vector>

#include "engine/render/renderer.h"

// Keeps every quad drawn through it.
class QuadRecorder : public engine::Renderer {
public:
    void drawQuad(const engine::Quad& quad) override { quads.push_back(quad); }
    std::vector<engine::Quad> quads;
};

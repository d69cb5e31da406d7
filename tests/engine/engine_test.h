#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

// Every engine test runs on a fresh headless director.
class EngineTest : public ::testing::Test {
protected:
    engine::Director& director() { return engine::Director::instance(); }

    // Runs a new scene and ticks once so that it is running.
    engine::Scene* startScene() {
        director().runWithScene(engine::Scene::create());
        backend.step();
        return director().runningScene();
    }

    engine::HeadlessBackend backend;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }

    bool contains(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};

// A node that counts its destructions, to see that nothing is deleted too early or leaks.
class CountedNode : public engine::Node {
public:
    explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

private:
    int& destroyed_;
};

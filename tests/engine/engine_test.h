#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"
#include "tests/support/log_capture.h"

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

// A node that counts its destructions, to see that nothing is deleted too early or leaks.
class CountedNode : public engine::Node {
public:
    explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

private:
    int& destroyed_;
};

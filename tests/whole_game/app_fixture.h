#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "harness/game/app_driver.h"
#include "tests/support/temp_folder.h"

// A game launched over a profile folder of the test's own, at a fixed seed and clock; restart()
// is a kill and a new start over the same folder.
class AppTest : public testing::Test {
protected:
    static constexpr std::time_t kClock = 1700000000;

    AppTest() {
        engine::setLogSink([](std::string_view) {});
        restart();
    }
    ~AppTest() override {
        app.reset();
        engine::setLogSink({});
    }

    void restart(std::time_t clock = kClock) {
        app.reset();
        sim::Options options;
        options.dataDir = folder.path().string();
        options.seed = 1;
        options.clock = clock;
        app = std::make_unique<sim::AppDriver>(options);
    }
    // Runs script lines, failing the test on a faulty one.
    void run(const std::string& lines) { EXPECT_TRUE(app->run(lines)) << app->lastError(); }
    void toHome() {
        run("until MainHomeScene\nsettle");
        ASSERT_EQ(app->screenClass(), "MainHomeScene");
    }

    TempFolder folder;
    std::unique_ptr<sim::AppDriver> app;
};

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"

namespace engine {

// A headless director over the fixtures, a running scene, and the log lines of the test.
class UiTest : public testing::Test {
protected:
    UiTest() {
        director().fileUtils().setAssetRoot(VINTARO_UI_FIXTURES);
        setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        LayoutLoader::instance().clearCache();
        scene = Scene::create();
        director().runWithScene(scene);
        backend.step();
    }
    ~UiTest() override { setLogSink({}); }

    static Director& director() { return Director::instance(); }
    bool logged(std::string_view part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    HeadlessBackend backend;
    RefPtr<Scene> scene;
    std::vector<std::string> logLines;
};

}  // namespace engine

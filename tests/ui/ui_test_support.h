#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"
#include "tests/support/log_capture.h"

namespace engine {

// A headless director over the fixtures, a running scene, and the log lines of the test.
class UiTest : public testing::Test {
protected:
    UiTest() {
        director().fileUtils().setAssetRoot(VINTARO_UI_FIXTURES);
        LayoutLoader::instance().clearCache();
        scene = Scene::create();
        director().runWithScene(scene);
        backend.step();
    }

    static Director& director() { return Director::instance(); }
    bool logged(std::string_view part) const { return log.contains(part); }

    LogCapture log;
    HeadlessBackend backend;
    RefPtr<Scene> scene;
};

}  // namespace engine

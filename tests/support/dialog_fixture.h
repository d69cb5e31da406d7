#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/widget.h"
#include "game/profile/user_data.h"
#include "tests/support/temp_folder.h"

// A running scene with one plain screen layer over the generated assets and a fresh profile,
// on the headless backend: dialogs are added to `screen` and driven by taps and keys.
class DialogFixture : public testing::Test {
protected:
    DialogFixture() {
        engine::settings().open(folder.path());
        director().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        director().fileUtils().setSearchPaths({"res", "effects"});
        scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        director().runWithScene(scene);
        backend.step();
    }
    ~DialogFixture() override { director().resume(); }

    static engine::Director& director() { return engine::Director::instance(); }
    static UserData& profile() { return UserData::getInstance(); }

    void back() {
        backend.keyPress(engine::KEY_BACK);
        backend.keyRelease(engine::KEY_BACK);
    }
    // Presses and releases the named widget below root at its centre; false when it is not there.
    bool tap(const engine::Node* root, const std::string& name) {
        engine::Widget* widget = engine::findWidget(root, name);
        if (!widget) return false;
        engine::Size size = widget->contentSize();
        backend.tap(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
        return true;
    }
    // Long enough for any dialog's slide in or out.
    void settle() { backend.advance(0.6); }

    TempFolder folder;
    engine::HeadlessBackend backend;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> screen;
};

// The engine reads every generated asset the game asks for, without a complaint.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_frame_cache.h"
#include "engine/text/bmfont.h"
#include "engine/ui/layout_loader.h"
#include "tests/support/log_capture.h"
#include "tools/assetgen/manifest.h"

namespace {

class EngineReadsAssets : public testing::Test {
protected:
    // The members below are built before this body runs, so the backend already exists when the
    // first scene starts.
    EngineReadsAssets() {
        director.fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        // The loader is shared by the whole process. Clearing its cache makes each test read the
        // layouts anew instead of getting what an earlier test loaded.
        engine::LayoutLoader::instance().clearCache();
        director.runWithScene(engine::Scene::create());
        // Runs a frame in which no time passes, so the scene is in place before a test loads
        // anything.
        backend.step(0);
    }

    engine::HeadlessBackend backend;
    engine::Director& director = engine::Director::instance();
    assetgen::Manifest manifest = assetgen::readManifest(VINTARO_ASSET_MANIFEST).value();
};

TEST_F(EngineReadsAssets, EveryFileByItsKind) {
    LogCapture log;
    // The first matching kind wins, so an image in the particle folder is checked as an image. A
    // file of no kind listed here is passed over.
    for (const std::string& path : manifest.files) {
        if (path.ends_with(".csb")) {
            EXPECT_TRUE(engine::LayoutLoader::instance().loadNode(path)) << path;
            // Screens may be still; every effect animates.
            if (!path.starts_with("screens/")) {
                EXPECT_TRUE(engine::LayoutLoader::instance().loadTimeline(path)) << path;
            }
        } else if (path.ends_with(".fnt")) {
            EXPECT_TRUE(engine::loadBMFont(director.fileUtils(), path)) << path;
        } else if (path.ends_with(".png") || path.ends_with(".jpg")) {
            EXPECT_TRUE(director.textureCache().get(path)) << path;
        } else if (path.starts_with("games/particles_out/")) {
            EXPECT_TRUE(engine::ParticleSystem::create(path)) << path;
        }
    }
    // A loader may return an object and still complain, so each captured log line counts as a
    // failure of its own.
    for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

TEST_F(EngineReadsAssets, TheAtlasHoldsEveryFrame) {
    LogCapture log;
    engine::SpriteFrameCache& frames = director.spriteFrameCache();
    // Frames can only be looked up once the atlas is loaded, so a failure here ends the test
    // rather than reporting each frame as missing.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("map/elements/game_elements.plist"));
    for (const std::string& frame : manifest.frames) EXPECT_TRUE(frames.getSpriteFrame(frame)) << frame;
    for (const std::string& line : log.lines) ADD_FAILURE() << line;
}

}  // namespace

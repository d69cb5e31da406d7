// The desktop entry point. Until the desktop window is built, it runs a short headless demo, or
// with --level N|FILE plays that level's board headless for a few seconds.
#include <cstdio>
#include <string>

#include "app/board_preview.h"
#include "engine/action/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"

namespace {

// A few nodes drifting and pulsing, to show the engine ticking.
engine::RefPtr<engine::Scene> demoScene(int& finished) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) {
        auto node = engine::Node::create();
        node->setPosition(100.0f + 120.0f * i, 200);
        node->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::MoveBy::create(1.0f, {0, 800})),
            engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.25f, 1.5f),
                                                            engine::ScaleTo::create(0.25f, 1.0f)),
                                   2),
            engine::CallFunc::create([&finished] { ++finished; })));
        layer->addChild(node, i);
    }
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--level")
        return runBoardPreview(argv[2], VINTARO_ASSET_ROOT, 20);
    std::printf("Vintaro: the desktop window is not built yet; running a short headless demo.\n");
    engine::HeadlessBackend backend;
    int finished = 0;
    engine::Director::instance().runWithScene(demoScene(finished));
    backend.advance(3.0);
    std::printf("%.2f virtual seconds, %llu frames, %d of 5 nodes finished their animation.\n", backend.now(),
                static_cast<unsigned long long>(engine::Director::instance().totalFrames()), finished);
    return finished == 5 ? 0 : 1;
}

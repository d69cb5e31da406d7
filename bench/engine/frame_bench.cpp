// One frame of the engine's own work (scheduler and actions) with many animated nodes.
#include <benchmark/benchmark.h>

#include "engine/action/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"

namespace {

using namespace engine;

// Every node runs a three-step sequence (move, scale, call back) that restarts when it ends, so
// each measured frame steps as many sequences as there are nodes.
void startSequence(Node* node) {
    node->runAction(Sequence::create(MoveBy::create(0.2f, {10, 0}), ScaleTo::create(0.1f, 1.2f),
                                     CallFuncN::create([](Node* self) {
                                         self->setPosition(0, 0);
                                         startSequence(self);
                                     })));
}

void BM_Frame(benchmark::State& state) {
    HeadlessBackend backend;
    Director& director = Director::instance();
    director.setRenderer(nullptr);  // the engine's work only, no drawing
    auto scene = Scene::create();
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto node = Node::create();
        scene->addChild(node);
        startSequence(node.get());
    }
    director.runWithScene(scene);
    for (auto _ : state) director.tick(HeadlessBackend::kFrameTime);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Frame)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The layout reader on arbitrary bytes: it may refuse them, never crash. What it accepts must
// build a node tree and give finite timeline values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_builder.h"
#include "engine/ui/layout_data.h"
#include "engine/ui/timeline.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<engine::LayoutData> layout = engine::parseLayout(text, "fuzz");
    if (!layout) return 0;
    if (layout->root) engine::buildLayoutNode(*layout->root);
    if (!layout->timeline) return 0;
    for (const engine::TimelineTrack& track : layout->timeline->tracks) {
        if (track.keys.empty()) __builtin_trap();
        for (double frame : {0.0, layout->timeline->duration / 2.0, double(layout->timeline->duration)})
            for (float value : engine::sampleTrack(track, frame))
                if (!std::isfinite(value)) __builtin_trap();
    }
    return 0;
}

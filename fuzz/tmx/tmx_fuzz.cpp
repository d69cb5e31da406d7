// The TMX reader on arbitrary bytes: it may refuse them, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/tilemap/tmx_map.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::optional<engine::TmxMap> map = engine::TmxMap::parse(xml, VINTARO_TMX_FIXTURES);
    if (!map) return 0;
    // Every layer must hold exactly its width times height gids.
    for (const engine::TmxTileLayer& layer : map->layers()) {
        if (layer.gids.size() != static_cast<size_t>(layer.width) * layer.height) __builtin_trap();
        layer.gidAt(layer.width - 1, layer.height - 1);
    }
    return 0;
}

// vintaro-tmx FILE: prints a TMX map as one JSON document, for level designers and checks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/tilemap/tmx_map.h"

namespace {

using Json = nlohmann::ordered_json;

// Whole numbers print without a fraction, as Tiled's own JSON writes them.
Json number(double value) {
    if (value == std::trunc(value) && std::abs(value) < 1e15) return static_cast<int64_t>(value);
    return value;
}

// Typed values become JSON numbers and booleans; anything else, or text that does not parse as its
// type, stays a string.
Json propertyValue(const engine::TmxProperty& property) {
    if (property.type == "int" || property.type == "object") {
        if (auto value = engine::parseTmxInt(property.value)) return *value;
    } else if (property.type == "float") {
        if (auto value = engine::parseTmxFloat(property.value)) return number(*value);
    } else if (property.type == "bool") {
        if (auto value = engine::parseTmxBool(property.value)) return *value;
    }
    return property.value;
}

// The first of several properties of one name wins, as in TmxProperties::find.
Json propertiesJson(const engine::TmxProperties& properties) {
    Json json = Json::object();
    for (const engine::TmxProperty& property : properties.all())
        if (!json.contains(property.name)) json[property.name] = propertyValue(property);
    return json;
}

Json layerJson(const engine::TmxTileLayer& layer) {
    return {{"name", layer.name},
            {"width", layer.width},
            {"height", layer.height},
            {"properties", propertiesJson(layer.properties)},
            {"gids", layer.gids}};
}

Json objectGroupJson(const engine::TmxObjectGroup& group) {
    Json objects = Json::array();
    for (const engine::TmxObject& object : group.objects)
        objects.push_back({{"x", number(object.x)},
                           {"y", number(object.y)},
                           {"width", number(object.width)},
                           {"height", number(object.height)},
                           {"properties", propertiesJson(object.properties)}});
    return {{"name", group.name}, {"objects", objects}};
}

Json mapJson(const engine::TmxMap& map) {
    Json layers = Json::array(), groups = Json::array();
    for (const engine::TmxTileLayer& layer : map.layers()) layers.push_back(layerJson(layer));
    for (const engine::TmxObjectGroup& group : map.objectGroups()) groups.push_back(objectGroupJson(group));
    return {{"width", map.width()},
            {"height", map.height()},
            {"tilewidth", map.tileWidth()},
            {"tileheight", map.tileHeight()},
            {"properties", propertiesJson(map.properties())},
            {"layers", layers},
            {"objectgroups", groups}};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vintaro-tmx FILE\n");
        return 2;
    }
    std::optional<engine::TmxMap> map = engine::TmxMap::loadFile(argv[1]);
    if (!map) return 1;  // the reader has logged the reason on stderr
    // Names in a file need not be valid UTF-8; replace what is not rather than fail.
    std::cout << mapJson(*map).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}

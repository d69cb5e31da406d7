/*
 * Looks up custom properties and converts their text when asked. The typed getters go through find
 * and then the strict parsers, so an absent property and a malformed one both come back as
 * nullopt.
 */
#include "engine/tilemap/tmx_map.h"
#include "engine/tilemap/tmx_number.h"

namespace engine {

// "12" and "-3" pass; "+5", " 5" and "5.0" give nullopt.
std::optional<int> parseTmxInt(std::string_view text) {
    return parseWholeNumber<int>(text);
}

std::optional<double> parseTmxFloat(std::string_view text) {
    return parseWholeNumber<double>(text);
}

// Matching is exact, so "True" or "yes" gives nullopt.
std::optional<bool> parseTmxBool(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

// With duplicate names the first in file order wins. The pointer refers into items_, so a later
// add can invalidate it.
const TmxProperty* TmxProperties::find(std::string_view name) const {
    for (const TmxProperty& property : items_)
        if (property.name == name) return &property;
    return nullptr;
}

std::optional<std::string> TmxProperties::getString(std::string_view name) const {
    const TmxProperty* property = find(name);
    if (!property) return std::nullopt;
    return property->value;
}

std::optional<int> TmxProperties::getInt(std::string_view name) const {
    const TmxProperty* property = find(name);
    return property ? parseTmxInt(property->value) : std::nullopt;
}

std::optional<double> TmxProperties::getFloat(std::string_view name) const {
    const TmxProperty* property = find(name);
    return property ? parseTmxFloat(property->value) : std::nullopt;
}

std::optional<bool> TmxProperties::getBool(std::string_view name) const {
    const TmxProperty* property = find(name);
    return property ? parseTmxBool(property->value) : std::nullopt;
}

}  // namespace engine

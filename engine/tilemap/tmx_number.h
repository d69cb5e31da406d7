#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The whole text as a number of that kind: no spaces, no sign for unsigned, nothing after it, no
// overflow, and for floating point nothing infinite or NaN.
template <typename Number>
std::optional<Number> parseWholeNumber(std::string_view text) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

}  // namespace engine

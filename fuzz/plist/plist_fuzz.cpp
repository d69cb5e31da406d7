// The plist reader on arbitrary bytes: it may refuse them, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/files/plist.h"

namespace {
// Every conversion on every value, as the atlas and particle readers use them.
void visit(const engine::PlistValue& value) {
    value.asString();
    value.asNumber();
    value.asInteger();
    value.asBool();
    for (const engine::PlistValue& item : value.asArray()) visit(item);
    for (const auto& [key, member] : value.asDict()) {
        if (value.find(key) != &member) __builtin_trap();
        visit(member);
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::PlistValue> value =
        engine::parsePlist({reinterpret_cast<const char*>(data), size}, "fuzz");
    if (value) visit(*value);
    return 0;
}

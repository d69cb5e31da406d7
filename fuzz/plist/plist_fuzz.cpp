// The plist reader on arbitrary bytes: it may refuse them, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/log.h"
#include "engine/files/plist.h"

namespace {

// Walks the whole tree through every accessor.
void visit(const engine::PlistValue& value) {
    value.asString();
    value.asNumber();
    value.asInteger();
    value.asBool();
    for (const engine::PlistValue& item : value.asArray()) visit(item);
    for (const auto& [key, member] : value.asDict()) visit(member);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (std::optional<engine::PlistValue> value = engine::parsePlist(xml)) visit(*value);
    return 0;
}

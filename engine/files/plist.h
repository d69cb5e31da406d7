#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A value of an XML property list. <data> and <date> keep their text as strings.
class PlistValue {
public:
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue, std::less<>>;
    enum class Type { String, Integer, Real, Boolean, Array, Dict };

    PlistValue() = default;  // an empty string
    static PlistValue string(std::string value);
    static PlistValue integer(int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue array(Array value);
    static PlistValue dict(Dict value);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // A member of a dict; nullptr when this is no dict or has no such key.
    const PlistValue* find(std::string_view key) const;

    // Conversions with a fallback for values of another kind. Numbers convert between integer,
    // real and boolean; a string converts to a number when it holds one and nothing else.
    std::string asString(std::string fallback = {}) const;
    double asNumber(double fallback = 0) const;
    int64_t asInteger(int64_t fallback = 0) const;
    bool asBool(bool fallback = false) const;
    // Empty for values of another kind.
    const Array& asArray() const;
    const Dict& asDict() const;

private:
    Type type_ = Type::String;
    std::string text_;
    double number_ = 0;
    int64_t integer_ = 0;
    Array array_;
    Dict dict_;
};

// Parses the XML form. Malformed input gives nullopt and a log line naming `source`.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string_view source = "plist");

class FileUtils;
// Reads and parses an asset file; nullopt (with a log line) when it is missing or malformed.
std::optional<PlistValue> loadPlist(const FileUtils& files, std::string_view path);

}  // namespace engine

/*
 * Builds a tree of PlistValue from an XML property list and converts its values for callers.
 * loadPlist gets the text through FileUtils, parsePlist runs tinyxml2 over it, and parseElement,
 * parseDict and parseArray call each other down the tree. The first failure sets the error string
 * they share and returns nullopt through every level, so a caller gets the whole tree or nothing.
 * The values copy their text, so they outlive both the XML document and the input.
 */
#include "engine/files/plist.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

PlistValue PlistValue::string(std::string value) {
    PlistValue v;
    v.text_ = std::move(value);
    return v;
}

PlistValue PlistValue::integer(int64_t value) {
    PlistValue v;
    v.type_ = Type::Integer;
    // Both forms are kept: 9007199254740993 stays exact in integer_, while number_ rounds it to
    // 9007199254740992.
    v.number_ = static_cast<double>(value);
    v.integer_ = value;
    return v;
}

PlistValue PlistValue::real(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    v.number_ = value;
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    // Going through integer() fills number_ and integer_ with 1 or 0, so the numeric conversions
    // work on booleans too.
    PlistValue v = integer(value ? 1 : 0);
    v.type_ = Type::Boolean;
    return v;
}

PlistValue PlistValue::array(Array value) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::move(value);
    return v;
}

PlistValue PlistValue::dict(Dict value) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(value);
    return v;
}

// Needs no type check, since dict_ is empty for every other kind. The pointer refers into this
// value and is good only while the value lives and its dict is unchanged.
const PlistValue* PlistValue::find(std::string_view key) const {
    auto found = dict_.find(key);
    return found == dict_.end() ? nullptr : &found->second;
}

std::string PlistValue::asString(std::string fallback) const {
    return type_ == Type::String ? text_ : fallback;
}

namespace {
// The whole text as a number, or nothing.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod reports overflow through errno but never clears it, so an old error would otherwise
    // refuse a good number.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing characters: "12px" stops at "p" and gives nothing.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

double PlistValue::asNumber(double fallback) const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
        case Type::Boolean:
            return number_;
        case Type::String:
            return parseNumber(text_).value_or(fallback);
        default:
            return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    // Integers skip the detour through double, which would round large ones.
    if (type_ == Type::Integer || type_ == Type::Boolean) return integer_;
    double value = asNumber(static_cast<double>(fallback));
    // Out-of-range reals fall back instead of overflowing.
    if (!(value > -9.2e18 && value < 9.2e18)) return fallback;
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. NaN has already fallen back, because
    // it fails both comparisons of the range test.
    return static_cast<int64_t>(value);
}

bool PlistValue::asBool(bool fallback) const {
    // Any other text counts as false; the fallback is used for arrays and dicts only.
    if (type_ == Type::String) return text_ == "true" || text_ == "YES" || text_ == "1";
    if (type_ == Type::Array || type_ == Type::Dict) return fallback;
    return number_ != 0;
}

const PlistValue::Array& PlistValue::asArray() const {
    // A shared static, so the returned reference stays valid when this value is of another kind.
    static const Array empty;
    return type_ == Type::Array ? array_ : empty;
}

const PlistValue::Dict& PlistValue::asDict() const {
    static const Dict empty;
    return type_ == Type::Dict ? dict_ : empty;
}

namespace {

using tinyxml2::XMLElement;

// GetText gives null for an element without text, such as <string/>; that becomes an empty string
// here.
const char* textOf(const XMLElement& element) {
    const char* text = element.GetText();
    return text ? text : "";
}

std::optional<PlistValue> parseElement(const XMLElement& element, std::string& error);

// Takes the children in pairs, a <key> and the element after it. The loop steps from key to value
// in its body and from value to next key in its header.
std::optional<PlistValue> parseDict(const XMLElement& element, std::string& error) {
    PlistValue::Dict dict;
    for (const XMLElement* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) {
            error = std::string("expected <key>, found <") + key->Name() + ">";
            return std::nullopt;
        }
        const XMLElement* valueElement = key->NextSiblingElement();
        if (!valueElement) {
            error = std::string("no value for key ") + textOf(*key);
            return std::nullopt;
        }
        std::optional<PlistValue> value = parseElement(*valueElement, error);
        if (!value) return std::nullopt;
        // When a key appears twice, the later value wins.
        dict.insert_or_assign(textOf(*key), std::move(*value));
        key = valueElement;
    }
    return PlistValue::dict(std::move(dict));
}

std::optional<PlistValue> parseArray(const XMLElement& element, std::string& error) {
    PlistValue::Array array;
    for (const XMLElement* item = element.FirstChildElement(); item; item = item->NextSiblingElement()) {
        std::optional<PlistValue> value = parseElement(*item, error);
        if (!value) return std::nullopt;
        array.push_back(std::move(*value));
    }
    return PlistValue::array(std::move(array));
}

std::optional<PlistValue> parseElement(const XMLElement& element, std::string& error) {
    std::string_view name = element.Name();
    if (name == "dict") return parseDict(element, error);
    if (name == "array") return parseArray(element, error);
    if (name == "string" || name == "data" || name == "date") return PlistValue::string(textOf(element));
    if (name == "true") return PlistValue::boolean(true);
    if (name == "false") return PlistValue::boolean(false);
    if (name == "integer" || name == "real") {
        std::optional<double> number = parseNumber(textOf(element));
        if (!number) {
            error = std::string("bad number: ") + textOf(element);
            return std::nullopt;
        }
        if (name == "real") return PlistValue::real(*number);
        // Read again from the text, because the double already parsed holds whole numbers exactly
        // only up to 2^53.
        int64_t integer = std::strtoll(textOf(element), nullptr, 10);
        return PlistValue::integer(integer);
    }
    error = std::string("unknown element <") + element.Name() + ">";
    return std::nullopt;
}

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml, std::string_view source) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("malformed plist %.*s: %s", static_cast<int>(source.size()), source.data(), document.ErrorStr());
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    // The <plist> wrapper is optional: a bare <dict> root parses as well. An empty wrapper leaves
    // root null, and the preset message is logged.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    std::string error = "empty document";
    std::optional<PlistValue> value = root ? parseElement(*root, error) : std::nullopt;
    if (!value)
        log("malformed plist %.*s: %s", static_cast<int>(source.size()), source.data(), error.c_str());
    return value;
}

std::optional<PlistValue> loadPlist(const FileUtils& files, std::string_view path) {
    std::optional<std::string> text = files.readText(path);
    // FileUtils has already logged the reason, so nothing is added here.
    if (!text) return std::nullopt;
    return parsePlist(*text, path);
}

}  // namespace engine

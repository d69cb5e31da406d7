/*
 * Walks two JSON dumps side by side and writes a line for each place where they part.
 * listDifferences() recurses while both sides are objects or both arrays, extending the path on
 * the way down, and appends to the caller's list without clearing it. describeDifferences() starts
 * it at the empty path and cuts the list to a readable length.
 */
#include "harness/board/dump_difference.h"

#include <algorithm>

namespace sim {

namespace {

// A report's name, to tell which one a path points into.
std::string nameOf(const Json& element) {
    if (!element.is_object() || !element.contains("name") || !element["name"].is_string()) return "";
    return "(" + element["name"].get<std::string>() + ")";
}

}  // namespace

void listDifferences(const Json& recorded, const Json& now, const std::string& path,
                     std::vector<std::string>& lines) {
    if (recorded.type() == now.type() && recorded.is_object()) {
        for (const auto& item : recorded.items()) {
            std::string at = path + "/" + item.key();
            if (now.contains(item.key())) {
                listDifferences(item.value(), now[item.key()], at, lines);
            } else {
                lines.push_back(at + ": " + item.value().dump() + " recorded, missing now");
            }
        }
        // The first loop has handled the shared keys, so this one only adds those that are new.
        for (const auto& item : now.items()) {
            if (!recorded.contains(item.key()))
                lines.push_back(path + "/" + item.key() + ": not recorded, " + item.value().dump() + " now");
        }
    } else if (recorded.type() == now.type() && recorded.is_array()) {
        // Elements are paired by index, not by name: [A, B] against [X, A, B] compares A with X
        // and B with A, then lists the last B as not recorded.
        for (size_t i = 0; i < std::max(recorded.size(), now.size()); ++i) {
            std::string at =
                path + "/" + std::to_string(i) + nameOf(i < recorded.size() ? recorded[i] : now[i]);
            if (i >= now.size()) {
                lines.push_back(at + ": " + recorded[i].dump() + " recorded, missing now");
            } else if (i >= recorded.size()) {
                lines.push_back(at + ": not recorded, " + now[i].dump() + " now");
            } else {
                listDifferences(recorded[i], now[i], at, lines);
            }
        }
    } else if (recorded != now) {
        // Numbers compare by value even if their JSON types differ, so a signed 5 and an unsigned
        // 5 give no line.
        lines.push_back(path + ": " + recorded.dump() + " recorded, " + now.dump() + " now");
    }
}

std::string describeDifferences(const Json& recorded, const Json& now, size_t shown) {
    std::vector<std::string> lines;
    listDifferences(recorded, now, "", lines);
    // Keys are looked up by name, so their order alone gives no line.
    if (lines.empty()) return "the same values, in another key order\n";
    std::string text;
    for (size_t i = 0; i < std::min(lines.size(), shown); ++i) text += "  " + lines[i] + "\n";
    // With 12 lines and `shown` 10, this adds "... and 2 more".
    if (lines.size() > shown) text += "  ... and " + std::to_string(lines.size() - shown) + " more\n";
    return text;
}

}  // namespace sim

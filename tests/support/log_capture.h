/*
 * Puts a callback in the engine's log sink for the span of a scope, so a test can check the lines
 * afterwards.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        // The callback holds this object's address, so the object must stay where it is.
        engine::setLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    bool contains(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

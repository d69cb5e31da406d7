#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the golden tests share: where the recorded results live, and whether to record them.
namespace golden {

// The committed scripts, dumps and pictures (tests/golden in the source tree).
const std::filesystem::path& sourceDir();
// Where a failing test leaves what it got, to compare with the record.
const std::filesystem::path& outputDir();

// VINTARO_GOLDEN_RECORD=1: the tests write what they get as the new record instead of comparing.
bool recording();
// The line that says how to record on purpose.
std::string howToRecord(const std::string& testFilter);

std::optional<std::string> readFile(const std::filesystem::path& file);
bool writeFile(const std::filesystem::path& file, const std::string& text);

}  // namespace golden

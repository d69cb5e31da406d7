/*
 * Gives the golden tests their folders, the switch between comparing and recording, and whole-file
 * reading and writing that reports failure through the return value.
 */
#include "tests/golden/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace golden {

const std::filesystem::path& sourceDir() {
    static const std::filesystem::path dir = VINTARO_GOLDEN_DIR;
    return dir;
}

const std::filesystem::path& outputDir() {
    static const std::filesystem::path dir = VINTARO_GOLDEN_OUTPUT;
    return dir;
}

bool recording() {
    const char* value = std::getenv("VINTARO_GOLDEN_RECORD");
    // Unset, empty and "0" mean compare; any other value records, even "no".
    return value && *value && std::string_view(value) != "0";
}

std::string howToRecord(const std::string& testFilter) {
    return "if the change is meant, record it anew: VINTARO_GOLDEN_RECORD=1 ctest --preset default -R '" +
           testFilter + "'";
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string; nullopt is kept for a file that cannot be opened.
    text << in.rdbuf();
    return text.str();
}

bool writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Flushing first brings out write errors that buffering would hide until the stream is
    // destroyed, when nobody could report them.
    return static_cast<bool>(out.flush());
}

}  // namespace golden

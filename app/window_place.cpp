/*
 * Loads and saves the window's position, size and fullscreen flag as one line of text; failures
 * are at most logged, never returned.
 */
#include "app/window_place.h"

#include <fstream>
#include <system_error>

#include "engine/base/log.h"

engine::WindowPlace readWindowPlace(const std::filesystem::path& file) {
    engine::WindowPlace place;
    std::ifstream in(file);
    if (file.empty() || !in) return place;
    // All five values or none: a truncated line gives a default place, not a half-filled one.
    if (!(in >> place.x >> place.y >> place.width >> place.height >> place.fullscreen)) {
        engine::log("the window's place in %s cannot be read; the window opens centred", file.c_str());
        return {};
    }
    return place;
}

void writeWindowPlace(const std::filesystem::path& file, const engine::WindowPlace& place) {
    if (file.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file);
    out << place.x << ' ' << place.y << ' ' << place.width << ' ' << place.height << ' ' << place.fullscreen
        << '\n';
    // Flushing first makes buffered write errors visible to the check below.
    out.flush();
    if (!out) engine::log("the window's place cannot be written to %s", file.c_str());
}

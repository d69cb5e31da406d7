#pragma once

#include <filesystem>

#include "engine/backend/sdl/desktop_window.h"

// Where the window was when the game last closed, kept as one line "x y width height
// fullscreen" in the player's state folder, so that the next start opens it there.
// A missing or unreadable file reads as no place (the window then opens centred); an empty path
// (no state folder) is neither read nor written.
engine::WindowPlace readWindowPlace(const std::filesystem::path& file);
void writeWindowPlace(const std::filesystem::path& file, const engine::WindowPlace& place);

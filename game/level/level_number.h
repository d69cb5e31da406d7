#pragma once

#include <optional>
#include <string>

#include "engine/tilemap/tmx_map.h"

// The level a level file plays as: "level12.tmx" (in any folder) is level 12, any other file 1.
int levelNumberOfFile(const std::string& path);
// The asset path of a level's file: "map/level12.tmx".
std::string levelFilePath(int level);
// A level's file, read through the asset search paths: the one place a level is opened by its
// number. Nothing, with the reason, when there is no such file or it cannot be read.
std::optional<engine::TmxMap> openLevelFile(int level, std::string& reason);

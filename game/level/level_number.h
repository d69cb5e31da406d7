#pragma once

#include <string>

// The level a level file plays as: "level12.tmx" (in any folder) is level 12, any other file 1.
int levelNumberOfFile(const std::string& path);

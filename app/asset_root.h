#pragma once

#include <string>

// Where the game's assets are when no --assets option names them: installed, in
// ../share/vintaro beside the executable's folder; else those generated in the build.
std::string defaultAssetRoot();

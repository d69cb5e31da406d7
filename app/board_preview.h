#pragma once

#include <string>

// `vintaro --level N|FILE`: the board of one level alone in a scene over the background, its
// reports written to the log. Until the desktop window exists it runs on the headless backend
// for `seconds` of virtual time, making a matching swap through the touch path whenever the
// board is still. Returns the process status.
int runBoardPreview(const std::string& level, const std::string& assetRoot, double seconds);

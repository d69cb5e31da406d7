#pragma once

#include <string>

#include "tools/assetgen/layouts.h"

// Parts shared by the layouts of the store, the notice and the dialogs of a level.
namespace assetgen::layout {

// The ribbon across a panel's top with its title.
json titleBanner(const std::string& title, double x, double y);
// The player's coins on a dark pill ("text_gems_num"), with a "btn_add" of `addTag` at its
// right end when addTag >= 0.
json coinCounter(const std::string& name, double x, double y, int addTag = -1);

}  // namespace assetgen::layout

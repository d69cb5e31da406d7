#pragma once

#include <string>

#include "tools/assetgen/layouts.h"

// Parts shared by the layouts of the store, the notice and the dialogs of a level.
namespace assetgen::layout {

// A dialog's panel "bg" of w x h centred on (x, y), drawn from the five pictures of NAME
// (dialog_images.h), with `parts` over them, laid out from its bottom-left corner.
json panel(const std::string& name, double w, double h, double x, double y, const json& parts);
// The 620 x 760 panel of the offers and the purchases, in the middle of the screen.
json offerPanel(const json& parts);
// The ribbon across a panel's top with its title.
json titleBanner(const std::string& title, double x, double y);
// The player's coins on a dark pill ("text_gems_num"), with a "btn_add" of `addTag` at its
// right end when addTag >= 0.
json coinCounter(const std::string& name, double x, double y, int addTag = -1);
// The panel of a purchase of three of an item: its icon, name and description, the player's
// coins with "buy coins" (tag 320), close (7) and buy (9) with the price.
json purchasePanel(const std::string& icon, const std::string& name, const std::string& description,
                   int price);

}  // namespace assetgen::layout

#pragma once

#include "game/profile/items.h"

// The buttons of the three pre-level boosters in the level-start dialog; their prices, names and
// pictures are the catalogue's (game/profile/items.h).
struct Booster {
    int id;
    const char* buttonName;  // in "screens/layer_play.csb"
    int buttonTag;
    const Item& item() const { return *findItem(id); }
};

inline constexpr Booster kBoosters[] = {
    {item::kRowAndColumnBooster, "tools_out_1", 151},
    {item::kBombBooster, "tools_out_2", 120},
    {item::kColourBombBooster, "tools_out_3", 157},
};

// The booster of an id; nullptr for an id outside 1005-1007.
inline const Booster* findBooster(int id) {
    for (const Booster& booster : kBoosters) {
        if (booster.id == id) return &booster;
    }
    return nullptr;
}

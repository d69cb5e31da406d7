#pragma once

// The three pre-level boosters the level-start dialog offers, three for the price.
struct Booster {
    int id;
    const char* buttonName;  // in "screens/layer_play.csb"
    int buttonTag;
    int price;
    const char* name;
    const char* description;
    const char* icon;
};

inline constexpr Booster kBoosters[] = {
    {1005, "tools_out_1", 151, 30, "ROW & COLUMN BLASTER ", "Crush the row & column elements on the screen.",
     "images_res/tools_out_item_1.png"},
    {1006, "tools_out_2", 120, 60, "BOMB BLASTER", "Crush the elements around the target.",
     "images_res/tools_out_item_2.png"},
    {1007, "tools_out_3", 157, 110, "COLOR BOMB BLASTER", "Destroys all the same color fruits on the screen.",
     "images_res/tools_out_item_3.png"},
};

// The booster of an id; nullptr for an id outside 1005-1007.
inline const Booster* findBooster(int id) {
    for (const Booster& booster : kBoosters) {
        if (booster.id == id) return &booster;
    }
    return nullptr;
}

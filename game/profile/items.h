#pragma once

// The catalogue of what the player keeps counts of: the in-game props (1001-1004, used on the
// board during a level) and the pre-level boosters (1005-1007, chosen in the level-start
// dialog), with the price of three, the name and description the purchase dialogs show and the
// picture. Every other place names them by these ids.
namespace item {

inline constexpr int kHammer = 1001;
inline constexpr int kRowAndColumnBlaster = 1002;
inline constexpr int kBomb = 1003;
inline constexpr int kColourBomb = 1004;
inline constexpr int kRowAndColumnBooster = 1005;
inline constexpr int kBombBooster = 1006;
inline constexpr int kColourBombBooster = 1007;

inline constexpr int kFirstProp = kHammer;
inline constexpr int kPropCount = 4;
inline constexpr int kFirstBooster = kRowAndColumnBooster;
inline constexpr int kBoosterCount = 3;

inline constexpr bool isProp(int id) {
    return id >= kFirstProp && id < kFirstProp + kPropCount;
}
inline constexpr bool isBooster(int id) {
    return id >= kFirstBooster && id < kFirstBooster + kBoosterCount;
}

}  // namespace item

struct Item {
    int id;
    int price;                // coins, for three
    const char* name;         // as the purchase dialogs show it (two end in a space)
    const char* description;  // the purchase dialogs' line under the name
    const char* picture;
    // Its short name and what it does, as the level-start dialog and the play display say it.
    const char* caption;
};

// The props, then the boosters, each in the order of their ids.
inline constexpr Item kItems[] = {
    {item::kHammer, 50, "HAMMER BLASTER ", "Remove any fruit or obstacle from the screen.",
     "images_res/tools_in_item_1.png", "Hammer: tap a fruit to remove it"},
    {item::kRowAndColumnBlaster, 100, "ROW & COLUMN BLASTER ",
     "Crush the row & column elements on the screen.", "images_res/tools_in_item_2.png",
     "Cross blaster: tap a fruit to clear its row and column"},
    {item::kBomb, 70, "BOMB BLASTER", "Crush the elements around the target.",
     "images_res/tools_in_item_3.png", "Bomb: tap a fruit to clear the fruits around it"},
    {item::kColourBomb, 200, "COLOR BOMB BLASTER", "Destroys all the same color fruits on the screen.",
     "images_res/tools_in_item_4.png", "Colour bomb: tap a fruit to clear all of its kind"},
    {item::kRowAndColumnBooster, 30, "ROW & COLUMN BLASTER ",
     "Crush the row & column elements on the screen.", "images_res/tools_out_item_1.png",
     "Striped fruit: clears a row or a column"},
    {item::kBombBooster, 60, "BOMB BLASTER", "Crush the elements around the target.",
     "images_res/tools_out_item_2.png", "Fruit bomb: clears the fruits around it"},
    {item::kColourBombBooster, 110, "COLOR BOMB BLASTER", "Destroys all the same color fruits on the screen.",
     "images_res/tools_out_item_3.png", "Colour bomb: clears one kind of fruit"},
};

// The item of an id; nullptr for any id outside 1001-1007.
inline constexpr const Item* findItem(int id) {
    for (const Item& entry : kItems) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

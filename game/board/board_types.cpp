/*
 * Translates a piece type into the collect kind it counts for, and a collect kind into the picture
 * of its target. Both are plain lookups. Only the six colours have the same number as type and as
 * kind: a star is type 9 but kind 7, so the two must not be mixed.
 */
#include "game/board/board_types.h"

int collectKindOfType(int eleType) {
    if (isColorType(eleType)) return eleType;
    switch (eleType) {
        case ELE_STAR:
            return COL_STAR;
        case ELE_SPECIAL_NORMAL:
            return COL_SPECIAL_NORMAL;
        case ELE_GLASS:
            return COL_GLASS;
        case ELE_CLOUD:
            return COL_CLOUD;
        case ELE_STONE:
            return COL_STONE;
        case ELE_LOCK:
            return COL_LOCK;
        // Holes and the colour bomb end here.
        default:
            return 0;
    }
}

const char* collectKindFrame(int kind) {
    static const char* const kColorFrames[] = {"game_normal_1.png", "game_normal_2.png", "game_normal_3.png",
                                               "game_normal_4.png", "game_normal_5.png", "game_normal_6.png"};
    // Colour kinds start at 1, so kind 1 takes index 0.
    if (kind >= COL_COLOR_1 && kind <= COL_COLOR_6) return kColorFrames[kind - 1];
    switch (kind) {
        case COL_STAR:
            return "special_cell_fall.png";
        case COL_GLASS:
        case COL_ANIMA:
            return "special_glass_1.png";
        case COL_CLOUD:
            return "special_hide_top1.png";
        case COL_STONE:
            return "special_stone_1.png";
        case COL_SPECIAL_NORMAL:
            return "special_cell_normall.png";
        case COL_LOCK:
            return "special_cell_lock.png";
        default:
            return "";
    }
}

#pragma once

// The board's shared vocabulary. Every value is stored as a plain int and the numbers are
// fixed: level files, the play display and the dialogs rely on them.

// The type of a piece.
enum ELE_TYPE {
    ELE_NONE = 0,
    ELE_COLOR_1 = 1,
    ELE_COLOR_2 = 2,
    ELE_COLOR_3 = 3,
    ELE_COLOR_4 = 4,
    ELE_COLOR_5 = 5,
    ELE_COLOR_6 = 6,
    // 7 is unused: no piece has it and it never matches.
    ELE_HYPERCUBE = 8,
    ELE_STAR = 9,
    ELE_SPECIAL_NORMAL = 10,
    ELE_GAP = 11,
    ELE_GLASS = 12,
    ELE_CLOUD = 13,
    ELE_STONE = 14,
    ELE_LOCK = 15,
    ELE_GAP2 = 16,
};

// The special power a fruit carries; 1 to 4 are "special".
enum NormalCellModifier {
    MODIFIER_NONE = 0,
    MODIFIER_EXPLOSIVE = 1,
    MODIFIER_ROW_REMOVE = 2,
    MODIFIER_COLUMN_REMOVE = 3,
    MODIFIER_HYPERCUBE = 4,
};

// Why a piece is being removed; 1 to 4 equal the modifier that caused it.
enum NormalCellRemoveType {
    REMOVE_BY_MATCH = 0,
    REMOVE_BY_EXPLOSIVE = 1,
    REMOVE_BY_ROW = 2,
    REMOVE_BY_COLUMN = 3,
    REMOVE_BY_HYPERCUBE = 4,
    REMOVE_NONE = 5,
};

// Up is towards higher rows.
enum DragDirection {
    DRAG_NONE = 0,
    DRAG_LEFT = 1,
    DRAG_RIGHT = 2,
    DRAG_UP = 3,
    DRAG_DOWN = 4,
};

// Kind of collect target; the number is the "num%d" suffix of the level files.
enum COL_ITEMS_TYPE {
    COL_COLOR_1 = 1,
    COL_COLOR_2 = 2,
    COL_COLOR_3 = 3,
    COL_COLOR_4 = 4,
    COL_COLOR_5 = 5,
    COL_COLOR_6 = 6,
    COL_STAR = 7,
    COL_GLASS = 8,
    COL_CLOUD = 9,
    COL_ANIMA = 10,
    COL_STONE = 11,
    COL_SPECIAL_NORMAL = 12,
    COL_LOCK = 13,
};

// Blocks the board creates at setup and during play; 2, 7 and 9 create nothing.
enum SPE_ELE {
    SPE_GAP = 1,
    SPE_STONE = 3,
    SPE_RANDOM = 4,
    SPE_SPECIAL_NORMAL = 5,
    SPE_STAR = 6,
    SPE_CLOUD = 8,
    SPE_GAP2 = 10,
    SPE_GLASS = 11,
};

// One collect target: how many of a kind are still to collect.
struct CollectItem {
    int kind = 0;
    int count = 0;
};

// Counters of the clearing in progress, zeroed by `initScoreStruct`.
struct ScoreStruct {
    static constexpr int kCounters = 14;
    int counter[kCounters] = {};
};

// What each counter of ScoreStruct counts (1 and 6 count nothing).
enum ScoreCounter {
    SCORE_MATCHED = 0,         // a piece removed as part of a match
    SCORE_SPECIAL_NORMAL = 2,  // an ELE_SPECIAL_NORMAL piece removed by a neighbouring match
    SCORE_STONE_HIT = 3,
    SCORE_ANIMA_FREED = 4,
    SCORE_CLOUD_HIT = 5,
    SCORE_GLASS_LAYER = 7,   // a glass layer under a removed fruit
    SCORE_LINE_BLASTED = 8,  // a piece removed by a row or column blast
    SCORE_AREA_BLASTED = 9,
    SCORE_COLOUR_BOMBED = 10,
    SCORE_LINE_FIRED = 11,  // a row or column remover fired
    SCORE_AREA_FIRED = 12,
    SCORE_COLOUR_BOMB_FIRED = 13,
};

// The collect kind a removed piece of this type counts for; 0 for none.
int collectKindOfType(int eleType);

// The atlas frame of a collect target's picture; "" for an unknown kind.
const char* collectKindFrame(int kind);

inline bool isColorType(int eleType) {
    return eleType >= ELE_COLOR_1 && eleType <= ELE_COLOR_6;
}
// Blocks (holes, glass, clouds, stones, locks, fillers) ignore touches.
inline bool isBlockType(int eleType) {
    return eleType >= ELE_GAP && eleType <= ELE_GAP2;
}
inline bool isSpecialModifier(int modifier) {
    return modifier >= MODIFIER_EXPLOSIVE && modifier <= MODIFIER_HYPERCUBE;
}

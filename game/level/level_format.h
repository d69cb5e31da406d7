#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/level_gids.h"

// The level file format: how map properties and tile gids read. The board builds itself from
// these (layer_board_level.cpp); the play display and the dialogs read the targets the same way.

// Reads a map property as an integer the way atoi does (leading blanks, a sign, digits; the
// first other character ends it), saturating at the int range instead of overflowing.
int levelPropertyInt(std::string_view text);

// What is wrong with a property's text as an integer: "" for a whole number within the int
// range, else a short reason ("is not a whole number", "is beyond the int range").
std::string levelIntProblem(std::string_view text);

// Text of a level file as a log line may quote it: printable ASCII (any other byte a '?'), cut
// short.
std::string levelExcerpt(std::string_view text);

// "element_prob": six-character groups; in group k, character 6k + 1 is a colour digit 1-6 and
// characters 6k + 3 and 6k + 4 its probability in percent. A group is read when the text has
// at least 6k + 5 characters.
struct ElementProb {
    float probability[6] = {};  // by colour index 0-5
    std::vector<int> colors;    // colour types 1-5 in the order named, each once
    // What the text holds that is no group of a colour 1-6 and its percent, each with what the
    // reading did about it: "group 2 names colour 7 (ignored)".
    std::vector<std::string> faults;
};
ElementProb parseElementProb(std::string_view text);

// What a gid of the "elements" layer creates (game/level/level_gids.h).
enum class ElementKind { None, Fruit, SpecialNormal, Cloud, Stone };
struct ElementGid {
    ElementKind kind = ElementKind::None;
    int eleType = 0;   // for a fruit: the colour type, or ELE_HYPERCUBE
    int modifier = 0;  // for a fruit
    int level = 0;     // stone or cloud level
    bool hasDiamond = false;
};
ElementGid decodeElementGid(int gid);

// Layers of the glass a "glass" gid gives: 31 -> 1, 30 -> 2, 29 -> 3, any other -> 0.
int glassLayersOfGid(int gid);

// The weighted colour table: the colour indexes 0-5 with a positive probability, in increasing
// order, and the running sums of their probabilities.
void buildColorTable(const float probability[6], std::vector<int>& indexes, std::vector<float>& cumulative);
// The colour type for a draw of 0-99: the first entry whose running sum is at least the draw
// (less-or-equal), colour 1 when none is.
int colorForDraw(const std::vector<int>& indexes, const std::vector<float>& cumulative, int draw);

#pragma once

#include <vector>

#include "tools/levelgen/level.h"

// The difficulty curve of the 215 levels: chapters that each teach one obstacle family, then
// mix it with the families taught before, and a last chapter that mixes them all.
namespace levelgen {

enum class Family { Plain, Glass, Lock, Stone, Cloud, SpecialNormal, Star, Anima, Shape, Tall, Mixed };

struct Recipe {
    int number = 0;
    Family chapter = Family::Plain;
    int step = 0, length = 1;  // the level's place in its chapter
    bool teaching = false;     // one of the chapter's first levels: its family alone, gently
    double difficulty = 0;     // 0 to 1, with a saw-tooth
    std::vector<Family> families;
};

Recipe recipeOf(int number);
const char* familyName(Family family);

// The level before its move budget and star thresholds (see budget.h).
Level designLevel(const Recipe& recipe);

}  // namespace levelgen

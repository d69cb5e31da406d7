#pragma once

#include <vector>

#include "tools/levelgen/level.h"

// The difficulty curve of the 215 levels: chapters that each teach one obstacle family, then
// mix it with the families taught before, and a last chapter that mixes them all.
namespace levelgen {

enum class Family { Plain, Glass, Lock, Stone, Cloud, SpecialNormal, Star, Anima, Shape, Tall, Mixed };

// A level's place in the rhythm of its chapter: the first levels teach, most are medium, every
// fifth is hard and the next a rest, and one near the end of each chapter is very hard.
enum class Beat { Lesson, Rest, Medium, Hard, VeryHard };

struct Recipe {
    int number = 0;
    Family chapter = Family::Plain;
    int step = 0, length = 1;  // the level's place in its chapter
    bool teaching = false;     // one of the chapter's first levels: its family alone, gently
    double difficulty = 0;     // 0 to 1, with a saw-tooth
    std::vector<Family> families;
    Beat beat = Beat::Medium;
    double targetWins = 0;  // the share of its games the planner (bot.h) should win
};

Recipe recipeOf(int number);
const char* familyName(Family family);
const char* beatName(Beat beat);

// The chapters, in order, for those who show the curve.
struct Chapter {
    Family family;
    int first, last;
};
const std::vector<Chapter>& chapters();

// The level before its move budget and star thresholds (see budget.h).
Level designLevel(const Recipe& recipe);

}  // namespace levelgen

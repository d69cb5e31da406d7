/*
 * Estimates a level's move budget and star scores from its contents, and reads and writes the text
 * table of calibrated values. The estimate goes from counted obstacles and targets to a number of
 * moves, which estimateBudget stretches by the difficulty and turns into scores, writing both into
 * the level. The table functions stand apart from that: they only convert between text and a map
 * by level number, and what one writes the other reads back.
 */
#include "tools/levelgen/budget.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <numeric>
#include <sstream>
#include <vector>

#include "engine/base/log.h"

namespace levelgen {

namespace {

// Fruits one move clears, cascades included, on a board of five colours.
constexpr double kClearedPerMove = 8;
// What one move left at the win brings in the bonus: 2500 and the special it becomes.
constexpr int kBonusPerMove = 2800;
constexpr int kBonusPerMoveWithBombs = 3000;  // every fifth level's moves become area bombs

struct Counts {
    int glassLayers = 0, stoneHits = 0, cloudHits = 0, diamonds = 0, specialNormals = 0, locks = 0;
    int animaCells = 0;
};

Counts countObstacles(const Level& level) {
    Counts n;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            int e = level.elements.get(x, y), g = level.glass.get(x, y);
            // Glass ids fall as layers rise: 31 counts as one layer, 30 as two, and 0 is no glass.
            if (g) n.glassLayers += 32 - g;
            // Stone ids also run downwards, so stone(5) is the lower bound, and the distance from
            // stone(0) is the number of hits.
            if (e >= gid::stone(5) && e <= gid::stone(1)) n.stoneHits += gid::stone(0) - e;
            if (e == gid::kCloudTwiceWithDiamond) n.cloudHits += 2, ++n.diamonds;
            if (e == gid::kCloudWithDiamond) ++n.cloudHits, ++n.diamonds;
            if (e == gid::kSpecialNormal) ++n.specialNormals;
            n.locks += level.lock.get(x, y) != 0;
        }
    }
    for (const Area& a : level.anima) n.animaCells += a.width * a.height;
    return n;
}

// A kind the level does not ask for counts as 0, which callers use as "not a target".
int count(const Level& level, int kind) {
    auto found = level.targets.find(kind);
    return found == level.targets.end() ? 0 : found->second;
}

// Halves round away from zero: 250 becomes 300, 249 becomes 200.
int roundTo100(double value) {
    return static_cast<int>(std::lround(value / 100)) * 100;
}

}  // namespace

double estimateWork(const Level& level) {
    Counts n = countObstacles(level);
    std::vector<double> works;
    for (int colour = 1; colour <= 6; ++colour) {
        // Only about one cleared fruit in `colors` has the wanted colour: 40 fruits on a
        // five-colour board take 40 * 5 / 8 = 25 moves. The divisor must stay a double, or
        // fractions would be lost.
        if (int wanted = count(level, colour)) works.push_back(wanted * level.colors / kClearedPerMove);
    }
    if (count(level, COL_GLASS)) works.push_back(4 + 0.45 * n.glassLayers);
    if (count(level, COL_STONE)) works.push_back(4 + 0.6 * n.stoneHits);
    if (count(level, COL_CLOUD)) works.push_back(4 + 0.7 * n.cloudHits);
    if (count(level, COL_SPECIAL_NORMAL)) works.push_back(4 + 0.8 * n.specialNormals);
    if (int stars = count(level, COL_STAR)) works.push_back(5 + 4.0 * stars);
    if (count(level, COL_ANIMA)) works.push_back(3 + 1.0 * n.animaCells);
    // Without targets there is no longest work to take, so locks and hidden rows do not count
    // either.
    if (works.empty()) return 0;
    // Targets progress side by side: the longest counts whole, the others in part.
    double longest = *std::max_element(works.begin(), works.end());
    double sum = std::accumulate(works.begin(), works.end(), 0.0);
    // Rows beyond the shown ones count in steps of four, rounded up: 5 hidden rows make 2 steps,
    // or 8 moves. Works of 25 and 10 with 4 locks and no hidden rows give 25 + 4 + 1 = 30.
    int windowSteps = (level.height - level.shownRows + 3) / 4;
    return longest + 0.4 * (sum - longest) + 0.25 * n.locks + 4.0 * std::max(0, windowSteps);
}

void estimateBudget(Level& level, const Recipe& recipe) {
    double work = estimateWork(level);
    // The slack runs from 1.9 times the work at difficulty 0 down to 1.2 at difficulty 1. Work of
    // 20.5 at 0.5 gives 31.775, so 32 moves.
    double slack = 1.9 - 0.7 * recipe.difficulty;
    level.moves = std::clamp(static_cast<int>(std::ceil(work * slack)), 15, 50);

    Counts n = countObstacles(level);
    static const int kPointsPerMove[] = {0,   0,   0,  260,
                                         220, 180, 150};  // by colours, cascades and specials included
    double obstaclePoints = 120.0 * n.glassLayers + 100.0 * (n.stoneHits + n.cloudHits + n.specialNormals) +
                            500.0 * n.diamonds + 1000.0 * static_cast<double>(level.anima.size());
    int bonus = level.number % 5 == 0 ? kBonusPerMoveWithBombs : kBonusPerMove;
    // The cap of 50 can leave fewer moves than the work, so the spare is held at 1 or more.
    double spare = std::max(1.0, level.moves - work);
    Scores& s = level.scores;
    s.one = std::max(500, roundTo100(kPointsPerMove[level.colors] * work + obstaclePoints));
    // The floors of one and two moves' bonus keep the three marks rising even without spare moves.
    // With 10 spare moves and a bonus of 2800, two stars lie 9800 above one star, and three lie
    // 19600 above it.
    s.two = s.one + roundTo100(bonus * std::max(1.0, 0.35 * spare));
    s.three = s.one + roundTo100(bonus * std::max(2.0, 0.7 * spare));
    s.max = roundTo100(s.three * 1.25);
}

CalibrationTable readCalibration(std::istream& in) {
    CalibrationTable table;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        size_t hash = line.find('#');
        std::string text = line.substr(0, hash),
                    note = hash == std::string::npos ? "" : line.substr(hash + 1);
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank or a comment
        std::istringstream fields(text);
        int level = 0;
        Calibration c;
        // The first six numbers are required. The order of the scores is not checked.
        if (!(fields >> level >> c.moves >> c.scores.one >> c.scores.two >> c.scores.three >> c.scores.max) ||
            level < 1 || level > kLevelCount || c.moves < 1) {
            engine::log("calibration: line %d is not \"level moves one two three max\"; skipped", lineNumber);
            continue;
        }
        // The games are optional, but whole and sound when given.
        if (fields >> c.games) {
            if (!(fields >> c.plannerWins >> c.greedyWins) || c.games < 1 || c.plannerWins < 0 ||
                c.plannerWins > c.games || c.greedyWins < 0 || c.greedyWins > c.games) {
                engine::log(
                    "calibration: line %d has games that are not \"games planner_wins greedy_wins\"; "
                    "skipped",
                    lineNumber);
                continue;
            }
            int firstSeed = 0;
            // A missing seed leaves firstSeed at 0 and the default of 1 in place; a written 0 is
            // refused.
            if (fields >> firstSeed && firstSeed < 1) {
                engine::log("calibration: line %d has a first seed below 1; skipped", lineNumber);
                continue;
            }
            if (firstSeed > 0) c.firstSeed = firstSeed;
        }
        size_t start = note.find_first_not_of(' ');
        if (start != std::string::npos) c.note = note.substr(start);
        // A later line for the same level replaces the earlier one.
        table[level] = c;
    }
    return table;
}

// Levels come out in ascending order, as the map holds them. A note must be a single line, since a
// line break in it would start a new table line.
std::string writeCalibration(const CalibrationTable& table) {
    std::ostringstream out;
    out << "# Move budgets and star thresholds set by the bot (vintaro-levelgen --calibrate).\n"
        << "# level moves score_one score_two score_three score_max games planner_wins greedy_wins  # "
           "notes\n";
    for (const auto& [level, c] : table) {
        out << level << " " << c.moves << " " << c.scores.one << " " << c.scores.two << " " << c.scores.three
            << " " << c.scores.max;
        // Without games the counts are left out altogether, because the reader refuses a games
        // count below 1.
        if (c.games > 0)
            out << " " << c.games << " " << c.plannerWins << " " << c.greedyWins << " " << c.firstSeed;
        if (!c.note.empty()) out << "  # " << c.note;
        out << "\n";
    }
    return out.str();
}

}  // namespace levelgen

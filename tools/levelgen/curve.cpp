#include "tools/levelgen/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "tools/levelgen/budget.h"
#include "tools/levelgen/layout.h"
#include "tools/levelgen/obstacles.h"

namespace levelgen {

namespace {

const Chapter kChapters[] = {
    {Family::Plain, 1, 10},   {Family::Glass, 11, 24},           {Family::Lock, 25, 36},
    {Family::Stone, 37, 54},  {Family::Cloud, 55, 72},           {Family::SpecialNormal, 73, 86},
    {Family::Star, 87, 100},  {Family::Anima, 101, 116},         {Family::Shape, 117, 130},
    {Family::Tall, 131, 148}, {Family::Mixed, 149, kLevelCount},
};
constexpr int kTeachingLevels = 3;
// Below this many moves of work (estimateWork), one obstacle target alone makes too short a level.
constexpr double kLightWork = 10;

// The families a chapter's later levels add one of, and the last chapter draws from.
constexpr Family kObstacles[] = {Family::Glass,         Family::Lock, Family::Stone, Family::Cloud,
                                 Family::SpecialNormal, Family::Star, Family::Anima};

bool has(const std::vector<Family>& families, Family family) {
    return std::find(families.begin(), families.end(), family) != families.end();
}

// Stars need open columns down to the bottom row: no stones, no clouds, no holes.
bool fitTogether(Family a, Family b) {
    auto blocksStars = [](Family f) {
        return f == Family::Stone || f == Family::Cloud || f == Family::Shape || f == Family::Tall;
    };
    if (a == b) return false;
    return !((a == Family::Star && blocksStars(b)) || (b == Family::Star && blocksStars(a)));
}

// Adds `count` families taught before `chapter`, drawn in turn, that fit with what is there.
void addFamilies(std::vector<Family>& families, int count, const Chapter& chapter, engine::Random& random) {
    std::vector<Family> known;
    for (Family f : kObstacles) {
        for (const Chapter& c : kChapters)
            if (c.family == f && c.last < chapter.first) known.push_back(f);
    }
    for (int tries = 0; count > 0 && !known.empty() && tries < 20; ++tries) {
        Family f = known[static_cast<size_t>(random.below(static_cast<int>(known.size())))];
        bool fits =
            std::all_of(families.begin(), families.end(), [f](Family g) { return fitTogether(f, g); });
        if (!fits) continue;
        families.push_back(f);
        --count;
    }
}

int lerp(double from, double to, double t) {
    return static_cast<int>(std::lround(from + (to - from) * t));
}

const Chapter& chapterOf(int number) {
    for (const Chapter& c : kChapters)
        if (number <= c.last) return c;
    return kChapters[std::size(kChapters) - 1];
}

// The long last chapter keeps the rhythm of the others: a very hard level every fifteen.
constexpr int kMixedStretch = 15;

// The very hard level of a chapter is its last hard one; the first chapter has none.
bool isVeryHard(const Chapter& chapter, int number) {
    if (chapter.family == Family::Plain || number % 5 != 0) return false;
    if (chapter.family == Family::Mixed) return number % kMixedStretch == 10 || number == chapter.last;
    return number + 5 > chapter.last;
}

Beat beatOf(const Chapter& chapter, int number, bool teaching) {
    if (teaching) return Beat::Lesson;
    if (isVeryHard(chapter, number)) return Beat::VeryHard;
    if (number % 5 == 0) return Beat::Hard;
    return number % 5 == 1 ? Beat::Rest : Beat::Medium;
}

// Each beat's share of wins at the first level and at the last: every beat a little harder
// over the game, and never below a quarter.
struct BeatWins {
    double first, last;
};

double targetWinsOf(Beat beat, const Chapter& chapter, double overGame, double overChapter) {
    static const BeatWins kWins[] = {
        {0.92, 0.85},  // Lesson
        {0.85, 0.75},  // Rest
        {0.72, 0.60},  // Medium
        {0.50, 0.38},  // Hard
        {0.35, 0.25},  // VeryHard
    };
    const BeatWins& w = kWins[static_cast<int>(beat)];
    double wins = w.first + (w.last - w.first) * overGame;
    if (beat == Beat::Medium) wins -= 0.05 * overChapter;  // a chapter's medium levels rise too
    // The first chapter's hard levels are gentle: the player is still learning to play.
    if (chapter.family == Family::Plain) wins = std::max(wins, 0.6);
    return std::round(wins * 100) / 100;
}

}  // namespace

const std::vector<Chapter>& chapters() {
    static const std::vector<Chapter> all(std::begin(kChapters), std::end(kChapters));
    return all;
}

const char* beatName(Beat beat) {
    switch (beat) {
        case Beat::Lesson:
            return "lesson";
        case Beat::Rest:
            return "rest";
        case Beat::Medium:
            return "medium";
        case Beat::Hard:
            return "hard";
        case Beat::VeryHard:
            return "very hard";
    }
    return "";
}

const char* familyName(Family family) {
    switch (family) {
        case Family::Plain:
            return "plain";
        case Family::Glass:
            return "glass";
        case Family::Lock:
            return "locks";
        case Family::Stone:
            return "stones";
        case Family::Cloud:
            return "clouds";
        case Family::SpecialNormal:
            return "special normals";
        case Family::Star:
            return "stars";
        case Family::Anima:
            return "anima";
        case Family::Shape:
            return "shapes";
        case Family::Tall:
            return "tall";
        case Family::Mixed:
            return "mixed";
    }
    return "";
}

Recipe recipeOf(int number) {
    const Chapter& chapter = chapterOf(number);
    Recipe r;
    r.number = number;
    r.chapter = chapter.family;
    r.step = number - chapter.first;
    r.length = chapter.last - chapter.first + 1;
    r.teaching = chapter.family != Family::Mixed && r.step < kTeachingLevels;

    // Rising over the game and over each chapter; every fifth level a peak, the next a rest.
    double overGame = (number - 1) / double(kLevelCount - 1);
    double overChapter = r.step / double(std::max(1, r.length - 1));
    double tooth = number % 5 == 0 ? 0.12 : number % 5 == 1 ? -0.1 : 0;
    r.difficulty =
        std::clamp(0.1 + 0.55 * overGame + 0.2 * overChapter + tooth - (r.teaching ? 0.15 : 0), 0.0, 1.0);
    r.beat = beatOf(chapter, number, r.teaching);
    r.targetWins = targetWinsOf(r.beat, chapter, overGame, overChapter);

    engine::Random random;
    random.seed(static_cast<uint32_t>(number) * 7919u);
    if (chapter.family == Family::Plain) return r;
    if (chapter.family == Family::Mixed) {
        // Every seventh a tall one, whose window stops at the diamonds its clouds hide.
        bool tall = number % 7 == 3;
        if (tall) r.families = {Family::Tall, Family::Cloud};
        int obstacles = r.difficulty > 0.8 ? 3 : 2;  // the clouds of a tall level count as one
        addFamilies(r.families, obstacles - tall, chapter, random);
        if (number % 4 == 2 && !has(r.families, Family::Star) && !has(r.families, Family::Tall))
            r.families.push_back(Family::Shape);
        return r;
    }
    r.families.push_back(chapter.family);
    // Tall levels always hide diamonds in clouds below the first window.
    if (chapter.family == Family::Tall) r.families.push_back(Family::Cloud);
    if (!r.teaching) addFamilies(r.families, r.step % 2 + (r.difficulty > 0.6), chapter, random);
    return r;
}

// ---------------------------------------------------------------- building a level

namespace {

struct Build {
    const Recipe& recipe;
    Level& level;
    Layout& layout;
    engine::Random& random;
    double d;     // difficulty
    double load;  // 1 for one family on five colours; less when more share the level

    // How far the player has come with a family: through its own chapter, else by difficulty.
    double mastery(Family family) const {
        if (family != recipe.chapter) return d * 0.8;
        return recipe.step / double(std::max(1, recipe.length - 1));
    }
    // An amount: `lesson` on a teaching level, else from `easiest` to `hardest` with the
    // difficulty, shared with the other families of the level.
    int amount(int lesson, double easiest, double hardest) const {
        if (recipe.teaching) return lesson;
        return std::max(1, static_cast<int>(std::lround((easiest + (hardest - easiest) * d) * load)));
    }
};

// Several families, six colours or a tall board each make a level's work heavier.
double loadOf(const Recipe& r, const Level& level) {
    int families = 0;
    for (Family f : r.families) families += f != Family::Tall && f != Family::Shape;
    double load = 1 / (1 + 0.35 * std::max(0, families - 1));
    if (level.colors == 6) load *= 0.8;
    if (has(r.families, Family::Tall)) load *= 0.75;
    return load;
}

// A chapter's first level shows its family in the first pattern given; later ones draw one.
template <size_t N>
Pattern choose(const Build& b, const Pattern (&patterns)[N]) {
    if (b.recipe.teaching && b.recipe.step == 0) return patterns[0];
    return patterns[b.random.below(static_cast<int>(N))];
}

Shape shapeOf(const Recipe& r, engine::Random& random) {
    static const Shape kShapes[] = {Shape::CutCorners, Shape::Octagon, Shape::Diamond, Shape::Hourglass,
                                    Shape::Ring,       Shape::Split,   Shape::Notch,   Shape::Arch};
    if (has(r.families, Family::Star) || has(r.families, Family::Tall)) return Shape::Rect;
    if (has(r.families, Family::Shape)) return kShapes[r.step % std::size(kShapes)];
    // Now and then a gentle shape in the first chapters, to keep the boards varied.
    static const Shape kGentle[] = {Shape::CutCorners, Shape::Octagon, Shape::Notch};
    if (r.number % 6 == 4) return kGentle[random.below(static_cast<int>(std::size(kGentle)))];
    return Shape::Rect;
}

void sizeBoard(const Recipe& r, Level& level) {
    // The first levels are small; a few later ones are narrower for variety.
    static const int kFirstSizes[][2] = {{7, 7}, {8, 7}, {8, 8}, {9, 8}};
    if (r.number <= 4) {
        level.width = kFirstSizes[r.number - 1][0];
        level.height = kFirstSizes[r.number - 1][1];
    } else if (r.number % 9 == 7) {
        level.width = 8;
    }
    level.shownRows = std::min(level.height, kShownRows);
    if (has(r.families, Family::Tall)) {
        static const int kTallHeights[] = {13, 15, 17, 18};
        level.height = kTallHeights[std::min(3, static_cast<int>(r.difficulty * 4))];
        if (r.teaching) level.height = 13;
    }
}

// Six colours match less often: late, and only where the rest of the level is light.
int colorsOf(const Recipe& r) {
    bool light = r.families.size() <= 2 && !has(r.families, Family::Star) && !has(r.families, Family::Tall) &&
                 !has(r.families, Family::Shape);
    bool late = r.number >= 200 || (r.difficulty > 0.6 && r.number % 2 == 0);
    return r.chapter == Family::Mixed && r.number % 5 != 1 && light && late ? 6 : 5;
}

// Where the obstacles of the targets go: the rows the level starts with; in a tall level the
// rows of the window's last position, since the rows it leaves above become holes.
Band targetRows(Build& b) {
    return b.layout.windows().back();
}

void addGlass(Build& b) {
    static const Pattern kPatterns[] = {Pattern::Centre, Pattern::Bottom,  Pattern::Border,
                                        Pattern::Cross,  Pattern::Checker, Pattern::Band};
    int cells = b.amount(6 + 4 * b.recipe.step, 8, 24);
    double mastery = b.mastery(Family::Glass);
    int layers = b.recipe.teaching ? 1 : 1 + (mastery > 0.35) + (mastery > 0.7);
    placeGlass(b.layout, cells, layers, choose(b, kPatterns), targetRows(b));
}

void addLocks(Build& b) {
    static const Pattern kPatterns[] = {Pattern::Band, Pattern::Scatter, Pattern::Border, Pattern::Cross};
    int count = b.amount(4 + 2 * b.recipe.step, 5, 12);
    // After the first lesson, locks hold glass: open the lock, then break the glass under it.
    bool onGlass = !(b.recipe.teaching && b.recipe.step == 0);
    if (onGlass && b.recipe.chapter == Family::Lock) {
        placeGlass(b.layout, count + 2, 1, Pattern::Centre, targetRows(b));
    }
    placeLocks(b.layout, count, onGlass, choose(b, kPatterns), targetRows(b));
}

void addStones(Build& b) {
    // Not along the bottom: a stone there is hit only from above and the sides.
    static const Pattern kPatterns[] = {Pattern::Band, Pattern::Border, Pattern::Cross, Pattern::Scatter,
                                        Pattern::Checker};
    int count = b.amount(4 + 2 * b.recipe.step, 5, 12);
    int top = b.recipe.teaching ? 1 : 1 + static_cast<int>(std::lround(b.mastery(Family::Stone) * 4));
    placeStones(b.layout, count, std::max(1, top - 2), top, choose(b, kPatterns), targetRows(b));
}

void addClouds(Build& b) {
    static const Pattern kPatterns[] = {Pattern::Band, Pattern::Scatter, Pattern::Cross, Pattern::Border};
    int heavyEvery = b.mastery(Family::Cloud) > 0.3 && !b.recipe.teaching ? 3 : 0;
    int empty = b.amount(0, 0, 4);
    std::vector<Band> windows = b.layout.windows();
    if (windows.size() == 1) {
        int diamonds = b.amount(3 + b.recipe.step, 4, 8);
        placeClouds(b.layout, diamonds, heavyEvery, empty, choose(b, kPatterns), windows[0]);
        return;
    }
    // A tall level: diamonds in every band each step of the window reveals, so the window stops
    // at each; a couple in the first window to show the way.
    placeClouds(b.layout, 2, 0, 0, Pattern::Band, windows[0]);
    for (size_t k = 1; k < windows.size(); ++k) {
        Band revealed{windows[k - 1].bottom + 1, windows[k].bottom};
        int diamonds = b.recipe.teaching ? 2 : lerp(2, 3, b.d);
        placeClouds(b.layout, diamonds, heavyEvery, k + 1 == windows.size() ? empty : 0, choose(b, kPatterns),
                    revealed);
    }
}

void addSpecialNormals(Build& b) {
    static const Pattern kPatterns[] = {Pattern::Band, Pattern::Scatter, Pattern::Centre, Pattern::Checker};
    int count = b.amount(3 + b.recipe.step, 3, 8);
    Band upper = targetRows(b);
    upper.bottom = upper.top + (upper.bottom - upper.top) * 2 / 3;
    placeSpecialNormals(b.layout, count, choose(b, kPatterns), upper);
}

void addAnima(Build& b) {
    int areas = b.amount(1 + b.recipe.step, 2, 4);
    int layers = b.recipe.teaching ? 1 : 1 + (b.mastery(Family::Anima) > 0.5);
    placeAnima(b.layout, areas, layers, targetRows(b));
}

// Colour targets: how many fruits of a colour (counted for five colours), for up to `colours`
// colours, while the play display has room for them.
void addColourTargets(Build& b, int colours, int perColour) {
    constexpr size_t kShownTargets = 4;
    perColour = static_cast<int>(perColour * 5 / b.level.colors * std::max(b.load, 0.6));
    std::vector<int> pool;
    for (int c = 1; c <= b.level.colors; ++c) pool.push_back(c);
    for (int i = 0; i < colours && !pool.empty() && b.level.targets.size() < kShownTargets; ++i) {
        size_t pick = static_cast<size_t>(b.random.below(static_cast<int>(pool.size())));
        b.level.targets[pool[pick]] = perColour / 5 * 5;
        pool.erase(pool.begin() + static_cast<long>(pick));
    }
}

// The early levels show the specials: two that combine when swapped, a bomb, a colour bomb.
void addSpecialFruits(Build& b) {
    int c1 = 1 + b.random.below(b.level.colors), c2 = c1 % b.level.colors + 1;
    std::vector<int> gids;
    switch (b.recipe.number) {
        case 4:
            gids = {gid::kRowRemover + c1};
            break;
        case 6:
            gids = {gid::kAreaBomb + c1};
            break;
        case 7:
            gids = {gid::kColumnRemover + c1, gid::kRowRemover + c2};
            break;
        case 9:
            gids = {gid::kColourBomb};
            break;
        default:
            return;
    }
    placeSpecialFruits(b.layout, gids, targetRows(b));
}

// Targets counted from what the layers hold, so each is exactly reachable.
void countTargets(Level& level, bool glassTarget) {
    auto& t = level.targets;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            int e = level.elements.get(x, y);
            if (e == gid::kCloudWithDiamond || e == gid::kCloudTwiceWithDiamond) ++t[COL_CLOUD];
            if (e >= gid::stone(5) && e <= gid::stone(1)) ++t[COL_STONE];
            if (e == gid::kSpecialNormal) ++t[COL_SPECIAL_NORMAL];
            if (glassTarget && level.glass.get(x, y)) ++t[COL_GLASS];
        }
    }
    if (!level.anima.empty()) t[COL_ANIMA] = static_cast<int>(level.anima.size());
}

}  // namespace

Level designLevel(const Recipe& r) {
    Level level;
    level.number = r.number;
    sizeBoard(r, level);
    level.colors = colorsOf(r);
    engine::Random random;
    random.seed(static_cast<uint32_t>(r.number) * 104729u + 17u);
    Layout layout(level, shapeOf(r, random), random);
    Build b{r, level, layout, random, r.difficulty, loadOf(r, level)};

    // Pieces that never move first, then what falls, then the layers over the cells.
    if (has(r.families, Family::Stone)) addStones(b);
    if (has(r.families, Family::Cloud)) addClouds(b);
    if (has(r.families, Family::SpecialNormal)) addSpecialNormals(b);
    if (has(r.families, Family::Anima)) addAnima(b);
    if (has(r.families, Family::Glass)) addGlass(b);
    if (has(r.families, Family::Lock)) addLocks(b);
    addSpecialFruits(b);

    bool glassTarget =
        has(r.families, Family::Glass) || (has(r.families, Family::Lock) && r.chapter == Family::Lock);
    countTargets(level, glassTarget);
    if (has(r.families, Family::Star)) level.targets[COL_STAR] = r.teaching ? 1 : 2 + (r.difficulty > 0.85);

    // Colour targets: all of the first chapter's; elsewhere beside the families, more often later,
    // and always beside one light obstacle target, which a player who plans finishes in a few moves.
    bool light = !r.teaching && level.targets.size() == 1 && estimateWork(level) < kLightWork;
    if (r.chapter == Family::Plain) {
        addColourTargets(b, 1 + (r.number >= 3) + (r.number >= 8), lerp(15, 35, r.difficulty));
    } else if (level.targets.empty() ||
               (!r.teaching && level.targets.size() < 3 && random.below(3) < 1 + (r.difficulty > 0.5)) ||
               light) {
        addColourTargets(b, 1 + (r.difficulty > 0.75 && level.targets.size() < 2),
                         lerp(12, 30, r.difficulty));
    }
    return level;
}

}  // namespace levelgen

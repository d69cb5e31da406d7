/*
 * Turns typed profile calls into reads and writes of string keys in a settings store. Setters
 * write what they are given, while counts come back through countOf, which pulls a stored value
 * into its range and logs it once. Props and boosters are found by id, with keyOf mapping an id to
 * a slot in a key table. The add methods read a count, add with a cap and write the result back.
 * Where several writes belong together, batch groups them into one commit.
 */
#include "game/profile/user_data.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <string>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace {

// Every key of the profile, as the store has always spelled them (some oddly: stored files
// keep them).
constexpr const char* kLevelOpen = "level%d";
// Differs from the open flag's key only by the underscore: level 7 is open under "level7" and has
// its stars under "level_7".
constexpr const char* kLevelStars = "level_%d";
constexpr const char* kIsFirst = "isfirst";
constexpr const char* kNextLevel = "nextlevel";
constexpr const char* kUserCoins = "usercoins";
// This key and the next hold the off state, so in a new profile, where both read false, music and
// sound are on.
constexpr const char* kMusicOff = "music";
constexpr const char* kSoundOff = "sound";
constexpr const char* kReducedMotion = "reducedmotion";  // the browser build reads it too
constexpr const char* kScrollViewPosY = "scrollview_posy";
constexpr const char* kFirstGameGiven = "setIsFirstGame";
constexpr const char* kBestValueTime = "bestvaluetime";
constexpr const char* kPauseTimes = "PauseTimes";
constexpr const char* kLoseTimes = "losetimes";
constexpr const char* kDeleteAdd5MovesTimes = "deleteAdd5MovesTimes";
constexpr const char* kVideoLoginTime = "setVideoLoginTime";
constexpr const char* kOwedPurchases = "owedpurchases";
// The props' and boosters' counts and the boosters' choices, by slot.
const char* const kPropKeys[] = {"propone", "proptwo", "propthree", "propfour"};
const char* const kBoosterKeys[] = {"opropone", "oproptwo", "opropthree"};
const char* const kBoosterSelectKeys[] = {"oproponeselect", "oproptwoselect", "opropthreeselect"};

// The key of an id among `count` ids from `first`; nullptr for any other id.
template <size_t count>
const char* keyOf(int id, int first, const char* const (&keys)[count]) {
    // Booster 1006 counted from 1005 is slot 1, "oproptwo"; 1004 gives -1 and 1008 gives 3, both
    // outside the table, so nullptr.
    int slot = id - first;
    return slot >= 0 && slot < static_cast<int>(count) ? keys[slot] : nullptr;
}

std::string levelKey(const char* format, int level) {
    // The longest key is "level_" with an 11-character int, 17 characters and the terminator, so
    // 24 is enough for any level.
    char key[24];
    std::snprintf(key, sizeof key, format, level);
    return key;
}

}  // namespace

UserData& UserData::getInstance() {
    static UserData instance(engine::settings());
    return instance;
}

// Each in one commit: a kill in between would leave the flag set and the rest never done.
void UserData::initUserData() {
    if (getIsFirst()) return;
    batch([&] {
        setIsFirst(true);
        setNextLevel(1);
    });
}

bool UserData::grantFirstGameGifts() {
    // Despite its name the flag is true once the gifts have been given, so true here means there
    // is nothing left to give.
    if (getIsFirstGame()) return false;
    batch([&] {
        setIsFirstGame(true);
        setBestValueTime(static_cast<int>(engine::wallClock()));
        setUserCoins(100);
        // These set the counts to 3 and the coins to 100; they do not add to what was there.
        setPropInfo({{3, 3, 3, 3}});
        setOutPropInfo({{3, 3, 3}});
        for (int id = kFirstBooster; id < kFirstBooster + item::kBoosterCount; ++id)
            setOutPropsSelected(id, true);
    });
    return true;
}

void UserData::setIsFirst(bool value) {
    store_.setBool(kIsFirst, value);
}
bool UserData::getIsFirst() const {
    return store_.getBool(kIsFirst);
}
void UserData::setNextLevel(int level) {
    store_.setInt(kNextLevel, level);
}
int UserData::getNextLevel() const {
    // The top of the range is 216, one past the last level, so a player who has finished level 215
    // still has a valid next level.
    return countOf(kNextLevel, 0, kLevelCount + 1);
}
void UserData::setLevelOpen(int level, bool open) {
    store_.setBool(levelKey(kLevelOpen, level), open);
}
bool UserData::getLevelIsOpen(int level) const {
    return store_.getBool(levelKey(kLevelOpen, level));
}
void UserData::setLevelStar(int level, int stars) {
    store_.setInt(levelKey(kLevelStars, level), stars);
}
int UserData::getLevelStar(int level) const {
    return countOf(levelKey(kLevelStars, level), 0, kMaxStars);
}

int UserData::getAllStars() const {
    int stars = 0;
    // With next level 4 this adds levels 1 to 3; with 0 or 1 the loop never runs. The cap at the
    // last level matters when counts are read as stored, since the next level is then not clamped.
    for (int level = 1; level <= std::min(getNextLevel() - 1, kLevelCount); ++level)
        stars += getLevelStar(level);
    return stars;
}

void UserData::setUserCoins(int coins) {
    store_.setInt(kUserCoins, coins);
}
int UserData::getUserCoins() const {
    return countOf(kUserCoins);
}

void UserData::setPropInfo(const PropInfo& info) {
    // Four separate writes: a caller that needs them to land together wraps the call in batch, as
    // the first gifts do.
    for (int slot = 0; slot < 4; ++slot) store_.setInt(kPropKeys[slot], info.counts[slot]);
}

PropInfo UserData::getPropInfo() const {
    PropInfo info;
    for (int slot = 0; slot < 4; ++slot) info.counts[slot] = countOf(kPropKeys[slot]);
    return info;
}

void UserData::updatePropInfo(int id, int count) {
    // Prop 1003 is slot 2 and writes "propthree"; an id outside the table gives a null key and is
    // dropped.
    if (const char* key = keyOf(id, kFirstProp, kPropKeys)) store_.setInt(key, count);
}

int UserData::getOnePropInfo(int id) const {
    const char* key = keyOf(id, kFirstProp, kPropKeys);
    return key ? countOf(key) : 0;
}

void UserData::setOutPropInfo(const outPropInfo& info) {
    for (int slot = 0; slot < 3; ++slot) store_.setInt(kBoosterKeys[slot], info.counts[slot]);
}

outPropInfo UserData::getOutPropInfo() const {
    outPropInfo info;
    for (int slot = 0; slot < 3; ++slot) info.counts[slot] = countOf(kBoosterKeys[slot]);
    return info;
}

void UserData::updateOutPropInfo(int id, int count) {
    if (const char* key = keyOf(id, kFirstBooster, kBoosterKeys)) store_.setInt(key, count);
}

int UserData::getOneOutPropInfo(int id) const {
    const char* key = keyOf(id, kFirstBooster, kBoosterKeys);
    return key ? countOf(key) : 0;
}

void UserData::setOutPropsSelected(int id, bool on) {
    // Stored as an int, 1 or 0, and read back as an int where any value but 0 counts as selected.
    if (const char* key = keyOf(id, kFirstBooster, kBoosterSelectKeys)) store_.setInt(key, on ? 1 : 0);
}

void UserData::refreshOutPropsSelectedState(int id, bool on) {
    setOutPropsSelected(id, on);
}

bool UserData::isOutPropsSelected(int id) const {
    const char* key = keyOf(id, kFirstBooster, kBoosterSelectKeys);
    return key && store_.getInt(key) != 0;
}

void UserData::setMusicOff(bool off) {
    store_.setBool(kMusicOff, off);
}
bool UserData::getMusicIsOff() const {
    return store_.getBool(kMusicOff);
}
void UserData::setSoundOff(bool off) {
    store_.setBool(kSoundOff, off);
}
bool UserData::getSoundIsOff() const {
    return store_.getBool(kSoundOff);
}
void UserData::setReducedMotion(bool reduced) {
    store_.setInt(kReducedMotion, reduced ? 1 : 0);
}
bool UserData::getReducedMotion() const {
    return store_.getInt(kReducedMotion) != 0;
}
bool UserData::hasChosenReducedMotion() const {
    // Tells a player who chose "off" from one who never chose: getReducedMotion reads false for
    // both.
    return store_.has(kReducedMotion);
}
void UserData::setScrollViewPosY(float y) {
    store_.setFloat(kScrollViewPosY, y);
}
float UserData::getScrollViewPosY() const {
    return store_.getFloat(kScrollViewPosY);
}

void UserData::setIsFirstGame(bool given) {
    store_.setBool(kFirstGameGiven, given);
}
bool UserData::getIsFirstGame() const {
    return store_.getBool(kFirstGameGiven);
}
void UserData::setBestValueTime(int time) {
    store_.setInt(kBestValueTime, time);
}
int UserData::getBestValueTime() const {
    return store_.getInt(kBestValueTime);
}
void UserData::setPauseTimes(int times) {
    store_.setInt(kPauseTimes, times);
}
int UserData::getPauseTimes() const {
    return countOf(kPauseTimes);
}
void UserData::setLoseTimes(int times) {
    store_.setInt(kLoseTimes, times);
}
int UserData::getLoseTimes() const {
    return countOf(kLoseTimes);
}
void UserData::setdeleteAdd5MovesTimes(int times) {
    store_.setInt(kDeleteAdd5MovesTimes, times);
}
int UserData::getdeleteAdd5MovesTimes() const {
    return countOf(kDeleteAdd5MovesTimes);
}
void UserData::setVideoLoginTime(int time) {
    store_.setInt(kVideoLoginTime, time);
}
int UserData::getVideoLoginTime() const {
    return store_.getInt(kVideoLoginTime);
}

void UserData::setOwedPurchases(const std::vector<std::string>& products) {
    std::string joined;
    // The comma goes before each product but the first, so "a" and "b" are stored as "a,b". A
    // product id must not contain a comma itself, or reading would split it in two.
    for (const std::string& product : products) joined += (joined.empty() ? "" : ",") + product;
    store_.setString(kOwedPurchases, joined);
}
std::vector<std::string> UserData::getOwedPurchases() const {
    std::vector<std::string> products;
    std::string joined = store_.getString(kOwedPurchases);
    for (size_t start = 0; start < joined.size();) {
        // After the last comma find returns npos, which min turns into the string's end; start
        // then moves past the size and the loop stops.
        size_t comma = std::min(joined.find(',', start), joined.size());
        // Empty pieces are skipped, so "a,,b" gives two products and an empty string gives none.
        if (comma > start) products.push_back(joined.substr(start, comma - start));
        start = comma + 1;
    }
    return products;
}

// A count stored out of its range (a damaged or hand-edited profile) reads as the nearest in
// it, so that the game never shows -5 coins or adds to a count that cannot take more; one line
// for each key and value.
int UserData::countOf(std::string_view key, int low, int high) const {
    int stored = store_.getInt(key);
    int count = std::clamp(stored, low, high);
    // An as-stored profile leaves here with the raw value, so it neither clamps nor logs.
    if (count == stored || reads_ == Reads::AsStored) return stored;
    // insert reports true only the first time a key and value pair is seen, so a getter called
    // again and again does not flood the log. The set is mutable because the getters are const.
    if (outOfRangeNoted_.insert(std::string(key) + "=" + std::to_string(stored)).second) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer.
        engine::log("profile: \"%.*s\" is %d, out of its range %d to %d; read as %d", int(key.size()),
                    key.data(), stored, low, high, count);
    }
    return count;
}

int UserData::addCapped(int count, int more) {
    // The sum is made in long long, where two ints cannot overflow: the largest int plus 1 comes
    // back as the largest int, and 5 plus -8 as 0.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + more, 0, INT_MAX));
}

void UserData::addUserCoins(int coins) {
    // The read is clamped first, so with -5 stored, adding 10 writes 10, not 5; a profile read as
    // stored would write 5.
    setUserCoins(addCapped(getUserCoins(), coins));
}

void UserData::addPropInfo(int id, int count) {
    // For an id that is no prop the read gives 0 and the write is dropped, so nothing changes.
    updatePropInfo(id, addCapped(getOnePropInfo(id), count));
}

void UserData::addOutPropInfo(int id, int count) {
    updateOutPropInfo(id, addCapped(getOneOutPropInfo(id), count));
}

void UserData::batch(const std::function<void()>& writes) {
    store_.batch(writes);
}

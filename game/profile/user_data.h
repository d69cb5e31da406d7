#pragma once

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/settings_store.h"
#include "game/profile/items.h"

// Counts of the in-game props 1001 (hammer), 1002 (row and column blaster), 1003 (bomb) and
// 1004 (colour bomb), in that order.
struct PropInfo {
    int counts[4] = {};
};

// Counts of the pre-level boosters 1005 (row and column blaster), 1006 (bomb blaster) and 1007
// (colour-bomb blaster), in that order.
struct outPropInfo {
    int counts[3] = {};
};

// The player profile. It keeps nothing of its own: every getter reads the settings store and
// every setter writes it, committed at once. A key never written reads as false, 0 or 0.0.
class UserData {
public:
    static constexpr int kFirstProp = item::kFirstProp;
    static constexpr int kFirstBooster = item::kFirstBooster;
    static constexpr int kLevelCount = 215;
    static constexpr int kMaxStars = 3;

    // The profile of the process-wide settings store, created on first use and never destroyed.
    static UserData& getInstance();
    // Counts are read within their range (0 and up; stars 0 to 3; the next level 0 to one past
    // the last), with a log line when the store held another value; AsStored reads them as they
    // are (the monkey's checks look at what the game wrote).
    enum class Reads { InRange, AsStored };

    // A profile over another store (tests, tools).
    explicit UserData(engine::SettingsStore& store, Reads reads = Reads::InRange)
        : store_(store), reads_(reads) {}

    // On the very first start: marks the profile initialised and makes level 1 the next level.
    void initUserData();
    // The gift of the first game (home screen, first display): 100 coins, 3 of every prop and
    // booster, all three boosters selected, and the time of the first run. False, and nothing
    // written, when it was given before.
    bool grantFirstGameGifts();

    void setIsFirst(bool value);
    bool getIsFirst() const;
    void setNextLevel(int level);
    int getNextLevel() const;
    void setLevelOpen(int level, bool open);
    bool getLevelIsOpen(int level) const;
    void setLevelStar(int level, int stars);
    int getLevelStar(int level) const;
    // The stars of every level before the next one.
    int getAllStars() const;
    void setUserCoins(int coins);
    int getUserCoins() const;
    // Adds to the coins, or to a count of a prop (1001-1004) or a booster (1005-1007); the sum
    // stops at 0 and at the largest int, never wraps around.
    void addUserCoins(int coins);
    void addPropInfo(int id, int count);
    void addOutPropInfo(int id, int count);
    // count + more within 0 and the largest int.
    static int addCapped(int count, int more);

    void setPropInfo(const PropInfo& info);
    PropInfo getPropInfo() const;
    // For props 1001-1004; other ids write nothing and read 0.
    void updatePropInfo(int id, int count);
    int getOnePropInfo(int id) const;

    void setOutPropInfo(const outPropInfo& info);
    outPropInfo getOutPropInfo() const;
    // For boosters 1005-1007; other ids write nothing and read 0.
    void updateOutPropInfo(int id, int count);
    int getOneOutPropInfo(int id) const;
    // Whether a booster 1005-1007 is chosen for the next level; other ids write nothing and read
    // false. Both setters store the same thing.
    void setOutPropsSelected(int id, bool on);
    void refreshOutPropsSelectedState(int id, bool on);
    bool isOutPropsSelected(int id) const;

    void setMusicOff(bool off);
    bool getMusicIsOff() const;
    void setSoundOff(bool off);
    bool getSoundIsOff() const;
    // "reduced motion" in the settings: "reducedmotion", 0 or 1; absent (never chosen) is off.
    void setReducedMotion(bool reduced);
    bool getReducedMotion() const;
    bool hasChosenReducedMotion() const;
    void setScrollViewPosY(float y);
    float getScrollViewPosY() const;

    void setIsFirstGame(bool given);
    bool getIsFirstGame() const;
    // Seconds since the epoch.
    void setBestValueTime(int time);
    int getBestValueTime() const;
    void setPauseTimes(int times);
    int getPauseTimes() const;
    void setLoseTimes(int times);
    int getLoseTimes() const;
    void setdeleteAdd5MovesTimes(int times);
    int getdeleteAdd5MovesTimes() const;
    // Seconds since the epoch.
    void setVideoLoginTime(int time);
    int getVideoLoginTime() const;

    // Coin purchases the host confirmed that no screen has credited yet (full product ids).
    void setOwedPurchases(const std::vector<std::string>& products);
    std::vector<std::string> getOwedPurchases() const;

    // Every set made inside `writes` is committed together, or none is.
    void batch(const std::function<void()>& writes);

private:
    int countOf(std::string_view key, int low = 0, int high = INT_MAX) const;

    engine::SettingsStore& store_;
    Reads reads_;
    mutable std::set<std::string> outOfRangeNoted_;  // "key=value" already logged
};

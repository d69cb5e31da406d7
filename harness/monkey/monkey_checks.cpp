/*
 * Compares two snapshots of the profile by the rules on coins, stars and counts, and looks at the
 * running game's pause state and board. Each rule answers with a text, where empty means it held,
 * and the first text that is not empty ends the search. GameChecks ties this to a live game: input
 * events collect the approved coin purchases, store commits are tested as they happen, and check()
 * tests the end of the step and then makes its snapshot the base for the next one. It has to be
 * called after each step, since a step may hold at most one price and one reward. playChecked()
 * runs that cycle over a replay.
 */
#include "harness/monkey/monkey_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "game/host/products.h"
#include "game/map/map_levels_scene.h"
#include "game/play/layer_out_moves.h"
#include "game/play/layer_pause.h"
#include "game/play/next_buy_layer.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"
#include "harness/view/scene_query.h"

namespace sim {

namespace {

// An empty list gives "[]", so a message shows that nothing was owed or approved instead of
// leaving a gap.
std::string join(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list) text += (text.empty() ? "" : ",") + item;
    return "[" + text + "]";
}

// The first entry of `list` that is negative, as "1003: -1"; empty when none.
std::string negativeCount(const std::vector<int>& list, int firstId) {
    // The index is the distance from firstId, so this relies on the order in which
    // ProfileState::read() fills the list.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] < 0)
            return std::to_string(firstId + static_cast<int>(i)) + ": " + std::to_string(list[i]);
    }
    return "";
}

std::string coinsText(const ProfileState& before, const ProfileState& now) {
    return "coins went from " + std::to_string(before.coins) + " to " + std::to_string(now.coins);
}

// What a price bought, when it is the one paid: empty when it came with the price.
std::string goodsMissing(const CoinRule& price, const ProfileState& before, const ProfileState& now) {
    // Goods id 0 means there is no count to compare. Rewards have it too, so a reward matched on
    // its own passes here.
    if (price.goodsId == 0) return "";
    // In the same step a prop may be used, or a move product bring one more.
    int got = now.countOf(price.goodsId) - before.countOf(price.goodsId);
    // One more is enough even for a pack of three, because some may be used in the same step: a
    // count going from 2 to 3 passes, from 2 to 2 does not.
    if (got > 0) return "";
    return "the price of " + price.name + " was paid, and the count of " + std::to_string(price.goodsId) +
           " went from " + std::to_string(before.countOf(price.goodsId)) + " to " +
           std::to_string(now.countOf(price.goodsId)) + ": it did not go up";
}

// The rest of the coins' change once credited purchases are taken out: nothing, one price, one
// reward, or one of each (a reward lands when its animation ends, so a price may be paid in the
// same step).
std::string checkPricesAndRewards(int rest, const ProfileState& before, const ProfileState& now) {
    if (rest == 0) return "";
    for (const CoinRule& rule : coinRules()) {
        if (rule.coins == rest) return goodsMissing(rule, before, now);
    }
    // Reached only when no single rule fits. With a reward of 20 and a price of 50, for example, a
    // rest of -30 is accepted, provided the goods of that price arrived.
    for (const CoinRule& reward : coinRules()) {
        if (reward.coins <= 0) continue;
        for (const CoinRule& price : coinRules()) {
            if (price.coins < 0 && price.coins + reward.coins == rest)
                return goodsMissing(price, before, now);
        }
    }
    return coinsText(before, now) + ": " + std::to_string(rest) +
           " after the credited purchases is no price or reward of the game, nor one price and one reward";
}

// The owed list is what it was plus the purchases approved since, less a front part that was
// credited (a credit takes every purchase owed at that moment).
std::string checkCoins(const ProfileState& before, const ProfileState& now,
                       const std::vector<std::string>& approved) {
    if (now.coins < 0) return "coins went below 0: " + std::to_string(now.coins);
    // Example: owed [a, b] and approved [c] give [a, b, c]. If [c] is owed now, two were credited
    // and the tail from index 2 must equal [c].
    std::vector<std::string> owedSince = before.owed;
    owedSince.insert(owedSince.end(), approved.begin(), approved.end());
    // The min keeps the unsigned subtraction from wrapping when more is owed now than can be
    // explained; credited is then 0 and the size test below reports it.
    size_t credited = owedSince.size() - std::min(owedSince.size(), now.owed.size());
    // The size test must come before std::equal, which reads as many entries from owedSince as
    // now.owed has and would otherwise run past its end.
    if (now.owed.size() > owedSince.size() ||
        !std::equal(now.owed.begin(), now.owed.end(), owedSince.begin() + static_cast<long>(credited))) {
        return "the owed purchases went from " + join(before.owed) + " to " + join(now.owed) +
               " with these approved meanwhile: " + join(approved);
    }
    int creditedCoins = 0;
    for (size_t i = 0; i < credited; ++i) creditedCoins += coinsOfProduct(owedSince[i]);
    // The gift sets the coins instead of adding to them, so the coins held before do not enter
    // this comparison.
    if (!before.firstGameGiven && now.firstGameGiven) {
        // The first game's gift sets the coins; owed purchases may be credited after it.
        if (now.coins == 100 || now.coins == 100 + creditedCoins) return "";
        return "the first game's gift left " + std::to_string(now.coins) + " coins, not 100";
    }
    // Example: from 200 coins to 650 with 500 credited leaves a rest of -50, which must then be
    // explained by a price or by a price and a reward.
    return checkPricesAndRewards(now.coins - before.coins - creditedCoins, before, now);
}

std::string checkProgress(const ProfileState& before, const ProfileState& now) {
    // The lists reach only up to the next level and so can differ in length; only levels present
    // in both can have fallen.
    for (size_t level = 0; level < std::min(before.stars.size(), now.stars.size()); ++level) {
        if (now.stars[level] < before.stars[level]) {
            return "the stars of level " + std::to_string(level + 1) + " fell from " +
                   std::to_string(before.stars[level]) + " to " + std::to_string(now.stars[level]);
        }
    }
    // Index 0 is level 1, so stars of 3, 2, 0 give 2, and 0 means that no level is won yet.
    int highestWon = 0;
    for (size_t level = 0; level < now.stars.size(); ++level) {
        if (now.stars[level] > 0) highestWon = static_cast<int>(level) + 1;
    }
    std::string levels = "the next level is " + std::to_string(now.nextLevel) + " (it was " +
                         std::to_string(before.nextLevel) + ") while the highest level won is " +
                         std::to_string(highestWon);
    if (now.initialised && now.nextLevel < 1) return levels + ", in an initialised profile";
    // Once the last level is won there is no level after it, so the next level may then stay at
    // kLevelCount.
    if (highestWon > 0 && now.nextLevel <= highestWon && highestWon < UserData::kLevelCount) return levels;
    // Tested only when the number changed: with level 5 the highest won it may become 6, and with
    // none won it may become 1.
    if (now.nextLevel != before.nextLevel && now.nextLevel != std::min(highestWon + 1, UserData::kLevelCount))
        return levels;
    return "";
}

std::string checkCounts(const ProfileState& before, const ProfileState& now) {
    if (std::string prop = negativeCount(now.props, UserData::kFirstProp); !prop.empty())
        return "a prop count went below 0: " + prop;
    if (std::string booster = negativeCount(now.boosters, UserData::kFirstBooster); !booster.empty())
        return "a booster count went below 0: " + booster;
    // boostersSelected is read at the same index, so it must be as long as boosters;
    // ProfileState::read() ensures this by filling both in one loop.
    for (size_t i = 0; i < now.boosters.size() && i < before.boosters.size(); ++i) {
        if (now.boostersSelected[i] && now.boosters[i] < 1) {
            return "booster " + std::to_string(UserData::kFirstBooster + static_cast<int>(i)) +
                   " is chosen with none left";
        }
        // Catches what the test above lets through: going from 3 to 2 is fine if the selection was
        // cleared, but a break if it is still set, though some are left.
        if (now.boosters[i] < before.boosters[i] && now.boostersSelected[i]) {
            return "booster " + std::to_string(UserData::kFirstBooster + static_cast<int>(i)) +
                   " was used up and is still selected";
        }
    }
    return "";
}

}  // namespace

// ---------------------------------------------------------------- the profile's state

// As stored: a count the game wrote out of its range is the game's fault, which the profile's
// reads would hide.
ProfileState ProfileState::read() {
    return read(UserData(engine::settings(), UserData::Reads::AsStored));
}

ProfileState ProfileState::read(const UserData& profile) {
    ProfileState read;
    read.coins = profile.getUserCoins();
    read.owed = profile.getOwedPurchases();
    // The rules take a true getIsFirst() as a profile already set up, and a true getIsFirstGame()
    // as the gift already given.
    read.initialised = profile.getIsFirst();
    read.firstGameGiven = profile.getIsFirstGame();
    for (int id = UserData::kFirstProp; id < UserData::kFirstProp + item::kPropCount; ++id)
        read.props.push_back(profile.getOnePropInfo(id));
    for (int id = UserData::kFirstBooster; id < UserData::kFirstBooster + item::kBoosterCount; ++id) {
        read.boosters.push_back(profile.getOneOutPropInfo(id));
        read.boostersSelected.push_back(profile.isOutPropsSelected(id));
    }
    read.nextLevel = profile.getNextLevel();
    // A next level of 0 reads no stars at all, and the min keeps the reads within the levels that
    // exist.
    for (int level = 1; level <= std::min(read.nextLevel, UserData::kLevelCount); ++level)
        read.stars.push_back(profile.getLevelStar(level));
    return read;
}

Json ProfileState::toJson() const {
    return {{"coins", coins},
            {"owed", owed},
            {"initialised", initialised},
            {"firstGameGiven", firstGameGiven},
            {"props", props},
            {"boosters", boosters},
            {"boostersSelected", boostersSelected},
            {"nextLevel", nextLevel},
            {"stars", stars}};
}

// The keys must match those of toJson(). An absent key gives the same value as a fresh
// ProfileState has, so a misspelt one would pass unnoticed as 0, false or empty.
ProfileState ProfileState::fromJson(const Json& json) {
    ProfileState state;
    state.coins = json.value("coins", 0);
    state.owed = json.value("owed", std::vector<std::string>());
    state.initialised = json.value("initialised", false);
    state.firstGameGiven = json.value("firstGameGiven", false);
    state.props = json.value("props", std::vector<int>());
    state.boosters = json.value("boosters", std::vector<int>());
    state.boostersSelected = json.value("boostersSelected", std::vector<bool>());
    state.nextLevel = json.value("nextLevel", 0);
    state.stars = json.value("stars", std::vector<int>());
    return state;
}

int ProfileState::countOf(int id) const {
    // An id below the first one wraps to a huge index; the range tests below turn it away before
    // it is used.
    size_t prop = static_cast<size_t>(id - UserData::kFirstProp);
    size_t booster = static_cast<size_t>(id - UserData::kFirstBooster);
    // Example: 1006 is booster index 1 and 1003 is prop index 2. An id past the last booster falls
    // through to the prop test, fails its size check and counts as 0.
    if (id >= UserData::kFirstBooster && booster < boosters.size()) return boosters[booster];
    return id >= UserData::kFirstProp && prop < props.size() ? props[prop] : 0;
}

// Prices are negative and rewards positive, the sign of the change they make to the coins;
// checkPricesAndRewards() tells them apart by it. The list is built at the first call and shared
// afterwards.
const std::vector<CoinRule>& coinRules() {
    static const std::vector<CoinRule> rules = [] {
        std::vector<CoinRule> list = {
            {"the out-of-moves offer", -LayerOutMoves::kPrice},
            // The pre-buy adds a hammer, the first prop.
            {"the pre-buy offer", -NextBuyLayer::kPrice, item::kHammer},
            {"the map's video reward", MapLevelsScene::kVideoReward},
        };
        // Every item on sale becomes a price with its own id as the goods, so a new entry in
        // kItems is covered without a change here.
        for (const Item& entry : kItems) {
            std::string what = item::isProp(entry.id) ? "three props " : "three boosters ";
            list.push_back({what + std::to_string(entry.id), -entry.price, entry.id});
        }
        return list;
    }();
    return rules;
}

// Coins are judged first, then progress, then counts; when a step breaks several rules only the
// first is reported.
std::string profileStepBreaks(const ProfileState& before, const ProfileState& now,
                              const std::vector<std::string>& approved) {
    std::string broken = checkCoins(before, now, approved);
    if (broken.empty()) broken = checkProgress(before, now);
    if (broken.empty()) broken = checkCounts(before, now);
    return broken;
}

// ---------------------------------------------------------------- the checks

GameChecks::GameChecks(AppDriver& driver) : driver_(driver), before_(ProfileState::read()) {
    // Kept so that the new listener can pass inputs on to it and the destructor can put it back.
    previousListener_ = driver_.onInput;
    driver_.onInput = [this](const Input& input) {
        if (previousListener_) previousListener_(input);
        // Products worth no coins are left out, as the owed list is expected to grow only by coin
        // purchases.
        if (input.kind == Input::Kind::BuyOk && coinsOfProduct(input.text) > 0)
            approved_.push_back(input.text);
    };
    // Both callbacks hold this object's address, which is why it cannot be copied and must detach
    // them when it goes. The store has one commit handler, so only one GameChecks can watch it at
    // a time.
    engine::settings().onCommit = [this] { checkCommit(); };
}

// The driver must outlive this object, since its listener is restored here.
GameChecks::~GameChecks() {
    driver_.onInput = previousListener_;
    engine::settings().onCommit = nullptr;
}

// What the game commits in several steps must be whole at each of them: a kill may come there.
void GameChecks::checkCommit() {
    // The first break is kept until check() collects it. Each commit is compared with the state at
    // the last check, not with the previous commit, so the changes of several commits in one step
    // add up.
    if (!commitBreaks_.empty()) return;
    std::string broken = profileStepBreaks(before_, ProfileState::read(), approved_);
    if (!broken.empty())
        commitBreaks_ = "a kill right after a commit of the store would leave this: " + broken;
}

std::string GameChecks::check() {
    ProfileState now = ProfileState::read();
    // Taking the text also clears it, so a break is reported once. It goes ahead of the other
    // checks because it happened earlier, and a later commit may have hidden it.
    std::string broken = std::exchange(commitBreaks_, {});
    if (broken.empty()) broken = profileStepBreaks(before_, now, approved_);
    if (broken.empty()) broken = checkPause();
    if (broken.empty()) broken = checkBoard();
    // The base moves on and the approvals are cleared together, even after a break. A purchase
    // kept in approved_ would be counted twice in the next step, once there and once in
    // before_.owed.
    before_ = std::move(now);
    approved_.clear();
    return broken;
}

// With no scene there can be no pause dialog, so being paused then counts as a break.
std::string GameChecks::checkPause() const {
    if (!engine::Director::instance().isPaused()) return "";
    engine::Scene* scene = driver_.scene();
    bool pauseOpen = scene && findNodeOfClass<LayerPause>(*scene);
    return pauseOpen ? ""
                     : "the engine is paused with no pause dialog open (on " + driver_.screenClass() + ")";
}

std::string GameChecks::checkBoard() const {
    LayerBoard* board = driver_.board();
    // Pieces in motion are legitimately off their cells, so only an idle board is judged; no board
    // at all passes.
    if (!board || !isBoardIdle(*board)) return "";
    if (!board->enableExchange()) return "the board is idle with its window not full";
    // Starts from the nodes on the map and not from the board's own cells, so a leftover piece the
    // board has forgotten is found too.
    for (const engine::RefPtr<engine::Node>& child : board->tiledMap()->children()) {
        auto* piece = dynamic_cast<ElementsCell*>(child.get());
        if (!piece) continue;
        // Glass cells are ElementsCell nodes on the same map but are held in a list of their own,
        // so the registration test does not apply to them.
        bool glass =
            std::any_of(board->glassCells().begin(), board->glassCells().end(),
                        [&](const engine::RefPtr<ElementsCell>& cell) { return cell.get() == piece; });
        if (glass) continue;
        std::string where = "row " + std::to_string(piece->row) + " column " + std::to_string(piece->col);
        // Comparing addresses also finds two pieces claiming one cell, as at most one of them can
        // be the registered one.
        if (board->safeGetCell(piece->row, piece->col, true) != piece)
            return "a piece on the board is not registered where it says it is (" + where + ")";
        engine::Vec2 at = piece->position(), cell = board->getNcellPosition(piece->row, piece->col);
        // Half a unit on each axis allows for float rounding after a move: 0.4 off passes, 0.6
        // does not.
        if (std::abs(at.x - cell.x) > 0.5f || std::abs(at.y - cell.y) > 0.5f)
            return "the idle board's piece of " + where + " does not stand on its cell";
    }
    return "";
}

// The checks start from the profile as it stands at the call, so a replay already played part of
// the way can be handed over.
std::string playChecked(replay::HeadlessPlayer& player) {
    GameChecks checks(player.driver());
    for (bool more = true; more;) {
        // The last call plays the frames up to the session's end.
        more = player.playNext();
        // The check runs even when playNext() has returned false, so the frames after the last
        // event are covered as well.
        if (std::string broken = checks.check(); !broken.empty())
            return "at frame " + std::to_string(player.driver().recorder().frames()) + ": " + broken;
    }
    return "";
}

}  // namespace sim

/*
 * Checks a driven game against rules that must hold whatever the player does. check() reads the
 * profile afresh, compares it with the snapshot of the check before, then looks at the pause state
 * and the board, and returns the first broken rule as a sentence, or an empty string. Between
 * checks a listener on the driver's input collects the approved purchases, which the coin check
 * needs to explain the change. The listener is hung in by the constructor and taken out by the
 * destructor, so the driver must outlive this object.
 */
#include "tools/sim/monkey_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/director.h"
#include "game/host/products.h"
#include "game/map/boosters.h"
#include "game/map/map_levels_scene.h"
#include "game/play/confirm_buy_prop.h"
#include "game/play/layer_out_moves.h"
#include "game/play/layer_pause.h"
#include "game/play/next_buy_layer.h"
#include "game/profile/user_data.h"
#include "tools/sim/scene_query.h"

namespace sim {

namespace {

std::string join(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list) text += (text.empty() ? "" : ",") + item;
    return "[" + text + "]";
}

// The first entry of `list` that is negative, as "1003: -1"; empty when none.
std::string negativeCount(const std::vector<int>& list, int firstId) {
    // The id is the first id plus the index: {4, 0, -1} with a first id of 1001 gives "1003: -1".
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] < 0)
            return std::to_string(firstId + static_cast<int>(i)) + ": " + std::to_string(list[i]);
    }
    return "";
}

}  // namespace

// The changes of the coin balance that have a name, prices negative and rewards positive. The list
// is built once, on the first call, from the game's own constants, so a changed price needs no
// change here, while a new way to spend or earn coins needs a new entry.
const std::vector<GameChecks::CoinRule>& GameChecks::coinRules() {
    static const std::vector<CoinRule> rules = [] {
        std::vector<CoinRule> list = {
            {"the out-of-moves offer", -LayerOutMoves::kPrice},
            {"the pre-buy offer", -NextBuyLayer::kPrice},
            {"the map's video reward", MapLevelsScene::kVideoReward},
        };
        // The offer is dereferenced at once, so each of these four ids must have one.
        for (int prop = UserData::kFirstProp; prop < UserData::kFirstProp + 4; ++prop)
            list.push_back({"three props " + std::to_string(prop), -findPropOffer(prop)->price});
        for (const Booster& booster : kBoosters)
            list.push_back({"three boosters " + std::to_string(booster.id), -booster.price});
        return list;
    }();
    return rules;
}

GameChecks::GameChecks(AppDriver& driver) : driver_(driver), before_(readProfile()) {
    previousListener_ = driver_.onInput;
    // The earlier listener still gets each input, and gets it first. The lambda holds this
    // object's address, so the object must stay where it is until the destructor puts the earlier
    // listener back.
    driver_.onInput = [this](const Input& input) {
        if (previousListener_) previousListener_(input);
        if (input.kind == Input::Kind::BuyOk && coinsOfProduct(input.text) > 0)
            approved_.push_back(input.text);
    };
}

GameChecks::~GameChecks() {
    driver_.onInput = previousListener_;
}

GameChecks::Profile GameChecks::readProfile() {
    const UserData& profile = UserData::getInstance();
    Profile read;
    read.coins = profile.getUserCoins();
    read.owed = profile.getOwedPurchases();
    read.firstGameGiven = profile.getIsFirstGame();
    for (int id = UserData::kFirstProp; id < UserData::kFirstProp + 4; ++id)
        read.props.push_back(profile.getOnePropInfo(id));
    for (int id = UserData::kFirstBooster; id < UserData::kFirstBooster + 3; ++id)
        read.boosters.push_back(profile.getOneOutPropInfo(id));
    read.nextLevel = profile.getNextLevel();
    // Entry 0 is level 1. The list grows as the next level advances, so two snapshots can differ
    // in length.
    for (int level = 1; level <= std::min(read.nextLevel, UserData::kLevelCount); ++level)
        read.stars.push_back(profile.getLevelStar(level));
    return read;
}

std::string GameChecks::check() {
    Profile now = readProfile();
    std::string broken = checkCoins(now);
    if (broken.empty()) broken = checkProgress(now);
    if (broken.empty()) broken = checkPause();
    if (broken.empty()) broken = checkBoard();
    // The snapshot moves on even when a rule broke, so the next check judges only what happens
    // after this one. The approved purchases are dropped with it, as they are now either owed in
    // the new snapshot or credited.
    before_ = std::move(now);
    approved_.clear();
    return broken;
}

// The owed list is what it was plus the purchases approved since, less a front part that was
// credited (a credit takes every purchase owed at that moment).
std::string GameChecks::checkCoins(const Profile& now) const {
    if (now.coins < 0) return "coins went below 0: " + std::to_string(now.coins);
    std::vector<std::string> owedSince = before_.owed;
    owedSince.insert(owedSince.end(), approved_.begin(), approved_.end());
    // With A owed before, B approved since and only B owed now, 2 - 1 = 1 purchase was credited,
    // A, and the rest must match the end of the list. The min keeps the unsigned subtraction from
    // wrapping when more is owed than expected; the size test below then reports it before
    // std::equal could read past the end.
    size_t credited = owedSince.size() - std::min(owedSince.size(), now.owed.size());
    if (now.owed.size() > owedSince.size() ||
        !std::equal(now.owed.begin(), now.owed.end(), owedSince.begin() + static_cast<long>(credited))) {
        return "the owed purchases went from " + join(before_.owed) + " to " + join(now.owed) +
               " with these approved meanwhile: " + join(approved_);
    }
    int creditedCoins = 0;
    for (size_t i = 0; i < credited; ++i) creditedCoins += coinsOfProduct(owedSince[i]);

    // The old balance plays no part here. With 60 coins credited in the same step, 160 passes, and
    // so does 100, where the gift replaced a credit made before it.
    if (!before_.firstGameGiven && now.firstGameGiven) {
        // The first game's gift sets the coins; owed purchases may be credited after it.
        if (now.coins == 100 || now.coins == 100 + creditedCoins) return "";
        return "the first game's gift left " + std::to_string(now.coins) + " coins, not 100";
    }
    // A reward lands when its animation ends, so a price may be paid in the same step.
    int rest = now.coins - before_.coins - creditedCoins;
    auto named = [&](int coins) {
        return coins == 0 || std::any_of(coinRules().begin(), coinRules().end(),
                                         [&](const CoinRule& rule) { return rule.coins == coins; });
    };
    for (const CoinRule& reward : coinRules()) {
        // With a reward of 50 and a price of 30 the coins rise by 20, and 20 - 50 = -30 is the
        // price. The remainder must be negative, so two rewards in one step do not pass this way.
        if (named(rest) || (reward.coins > 0 && rest - reward.coins < 0 && named(rest - reward.coins)))
            return "";
    }
    return "coins went from " + std::to_string(before_.coins) + " to " + std::to_string(now.coins) + " (" +
           std::to_string(creditedCoins) + " of them credited purchases): " + std::to_string(rest) +
           " is no price or reward of the game, nor one price and one reward";
}

std::string GameChecks::checkProgress(const Profile& now) const {
    // Only levels in both snapshots are compared; a level read for the first time has nothing to
    // fall from.
    for (size_t level = 0; level < std::min(before_.stars.size(), now.stars.size()); ++level) {
        if (now.stars[level] < before_.stars[level]) {
            return "the stars of level " + std::to_string(level + 1) + " fell from " +
                   std::to_string(before_.stars[level]) + " to " + std::to_string(now.stars[level]);
        }
    }
    // Tested only when it changed. With levels 1 to 5 won it must be 6; a jump to 8 is reported.
    // Once the last level is won it stays at the last level.
    if (now.nextLevel != before_.nextLevel) {
        int highestWon = 0;
        for (size_t level = 0; level < now.stars.size(); ++level) {
            if (now.stars[level] > 0) highestWon = static_cast<int>(level) + 1;
        }
        // Level stars are read only up to the next level: a next level beyond a win is read too.
        if (now.nextLevel != std::min(highestWon + 1, UserData::kLevelCount)) {
            return "the next level went from " + std::to_string(before_.nextLevel) + " to " +
                   std::to_string(now.nextLevel) + " while the highest level won is " +
                   std::to_string(highestWon);
        }
    }
    if (std::string prop = negativeCount(now.props, UserData::kFirstProp); !prop.empty())
        return "a prop count went below 0: " + prop;
    if (std::string booster = negativeCount(now.boosters, UserData::kFirstBooster); !booster.empty())
        return "a booster count went below 0: " + booster;
    return "";
}

std::string GameChecks::checkPause() const {
    if (!engine::Director::instance().isPaused()) return "";
    engine::Scene* scene = driver_.scene();
    // Without a scene no dialog can be open, so a pause there is reported too.
    bool pauseOpen = scene && findNodeOfClass<LayerPause>(*scene);
    return pauseOpen ? ""
                     : "the engine is paused with no pause dialog open (on " + driver_.screenClass() + ")";
}

std::string GameChecks::checkBoard() const {
    LayerBoard* board = driver_.board();
    // Pieces are held to their cells only while the board is idle; with no board, or a busy one,
    // there is nothing to judge.
    if (!board || !isBoardIdle(*board)) return "";
    if (!board->enableExchange()) return "the board is idle with its window not full";
    for (const engine::RefPtr<engine::Node>& child : board->tiledMap()->children()) {
        auto* piece = dynamic_cast<ElementsCell*>(child.get());
        if (!piece) continue;
        // Glass cells are of the same class and children of the same map, so only their presence
        // in glassCells() tells them from pieces.
        bool glass =
            std::any_of(board->glassCells().begin(), board->glassCells().end(),
                        [&](const engine::RefPtr<ElementsCell>& cell) { return cell.get() == piece; });
        if (glass) continue;
        std::string where = "row " + std::to_string(piece->row) + " column " + std::to_string(piece->col);
        // Looks the piece up by its own row and column. This finds a piece left on the map after
        // the board let go of it, and two pieces that claim one cell, as only one of them can be
        // registered there.
        if (board->safeGetCell(piece->row, piece->col, true) != piece)
            return "a piece on the board is not registered where it says it is (" + where + ")";
        engine::Vec2 at = piece->position(), cell = board->getNcellPosition(piece->row, piece->col);
        // Up to half a unit on each axis is allowed, since positions are floating-point numbers.
        if (std::abs(at.x - cell.x) > 0.5f || std::abs(at.y - cell.y) > 0.5f)
            return "the idle board's piece of " + where + " does not stand on its cell";
    }
    return "";
}

}  // namespace sim

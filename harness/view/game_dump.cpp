/*
 * Puts together the JSON state of the running game from the scene tree, the profile, the board and
 * the recorded calls. dumpGame() collects the parts that the helpers above it build, and most of
 * them look up the director, the running scene or the profile by themselves. Reading is not free
 * of effects: the calls of the host and the audio player are taken as they are listed, so the next
 * dump starts from empty lists. A few keys are left out altogether while they don't apply, others
 * are written as null.
 */
#include "harness/view/game_dump.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/host/desktop/host_overlay.h"
#include "game/host/host.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "game/shell/keyboard_play.h"
#include "harness/board/board_state.h"
#include "harness/view/running_game.h"
#include "harness/view/scene_query.h"

namespace sim {

namespace {

// The node's name after the name of its nearest named ancestor: "tools_in_1/tools_num".
std::string namedPath(const engine::Node& node) {
    // The walk begins at the parent and passes over unnamed nodes, so a "tools_num" inside an
    // unnamed box inside "tools_in_1" still gives "tools_in_1/tools_num". With no named ancestor
    // the result is the bare name.
    for (const engine::Node* at = node.parent(); at; at = at->parent()) {
        if (!at->name().empty()) return at->name() + "/" + node.name();
    }
    return node.name();
}

bool isShown(const engine::Node& node) {
    // A node's own flag is not enough: a visible node under a hidden ancestor is not shown, so the
    // walk goes up to the root.
    for (const engine::Node* at = &node; at; at = at->parent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

// The desktop host's overlay: its title, its shown buttons in drawing order and its texts.
Json dumpOverlay() {
    // The pointer is dereferenced unchecked: dumpGame() calls this only while the director has an
    // overlay.
    engine::Node& overlay = *engine::Director::instance().overlay();
    // Null for an overlay of another class, which is still dumped, with an empty title.
    auto* host = dynamic_cast<HostOverlay*>(&overlay);
    Json buttons = Json::array(), texts = Json::array();
    forEachInDrawingOrder(overlay, true, [&](engine::Node& node) {
        if (dynamic_cast<engine::Button*>(&node)) buttons.push_back(node.name());
        if (auto* label = dynamic_cast<engine::Label*>(&node)) texts.push_back(label->getString());
    });
    return {{"class", className(overlay)},
            {"title", host ? host->title() : ""},
            {"buttons", buttons},
            {"texts", texts}};
}

// A level's dump, with the piece the player has chosen to swap: [row, column] or null.
Json dumpBoard(const LayerBoard& board) {
    Json state = boardState(board);
    std::optional<CellPosition> chosen = board.chosenCell();
    state["chosen"] = chosen ? Json::array({chosen->row, chosen->column}) : Json();
    return state;
}

Json dumpDialogs() {
    Json dialogs = Json::array();
    engine::Scene* running = runningScene();
    // Without a running scene the result is an empty array, not null, so a reader can go through
    // it either way.
    if (!running) return dialogs;
    for (BaseLayer* dialog : dialogsOf(*running)) {
        engine::Node* parent = dialog->parent();
        dialogs.push_back({{"class", className(*dialog)},
                           {"tag", dialog->tag()},
                           {"z", dialog->localZOrder()},
                           {"parentTag", parent ? parent->tag() : engine::Node::kNoTag},
                           {"parent", parent ? className(*parent) : ""},
                           {"shown", isShown(*dialog)}});
    }
    return dialogs;
}

Json dumpProfile() {
    const UserData& profile = UserData::getInstance();
    Json props = Json::object();
    // The ids run from kFirstProp to kFirstProp + kPropCount - 1, and become text because the keys
    // of a JSON object are strings.
    for (int id = UserData::kFirstProp; id < UserData::kFirstProp + item::kPropCount; ++id)
        props[std::to_string(id)] = profile.getOnePropInfo(id);
    Json boosters = Json::object();
    for (int id = UserData::kFirstBooster; id < UserData::kFirstBooster + item::kBoosterCount; ++id) {
        boosters[std::to_string(id)] = {{"count", profile.getOneOutPropInfo(id)},
                                        {"selected", profile.isOutPropsSelected(id)}};
    }
    int nextLevel = profile.getNextLevel();
    Json stars = Json::array();
    // Levels count from 1 and the array from 0: with nextLevel 3 it holds three entries, and
    // stars[0] is level 1. The minimum keeps the loop from asking for a level past kLevelCount
    // when nextLevel is beyond it.
    for (int level = 1; level <= std::min(nextLevel, UserData::kLevelCount); ++level)
        stars.push_back(profile.getLevelStar(level));
    Json state = {{"coins", profile.getUserCoins()},
                  {"owedPurchases", profile.getOwedPurchases()},
                  {"props", std::move(props)},
                  {"boosters", std::move(boosters)},
                  {"nextLevel", nextLevel},
                  {"stars", std::move(stars)},
                  {"counters",
                   {{"PauseTimes", profile.getPauseTimes()},
                    {"losetimes", profile.getLoseTimes()},
                    {"deleteAdd5MovesTimes", profile.getdeleteAdd5MovesTimes()}}},
                  {"musicOff", profile.getMusicIsOff()},
                  {"soundOff", profile.getSoundIsOff()},
                  {"scrollY", profile.getScrollViewPosY()},
                  {"videoTime", profile.getVideoLoginTime()},
                  {"initialised", profile.getIsFirst()},
                  {"firstGameGiven", profile.getIsFirstGame()},
                  {"bestValueTime", profile.getBestValueTime()}};
    // Once chosen, so that the dumps of sessions recorded before read the same.
    if (profile.hasChosenReducedMotion()) state["reducedMotion"] = profile.getReducedMotion();
    return state;
}

// What a player reads: every shown text widget (and named label) by its name, the one drawn last
// of those that share a name; each of those also by its nearest named ancestor's name and its
// own ("tools_in_1/tools_num").
Json dumpTexts() {
    struct Shown {
        engine::Node* node;
        std::string text;
    };
    // Two passes, since whether a name is shared is known only after the last node: the first
    // collects the texts and counts the names, the second writes them.
    std::vector<Shown> shown;
    std::map<std::string, int> uses;
    if (engine::Scene* running = runningScene()) {
        forEachInDrawingOrder(*running, true, [&](engine::Node& node) {
            if (node.name().empty()) return;
            auto* text = dynamic_cast<engine::Text*>(&node);
            auto* label = dynamic_cast<engine::Label*>(&node);
            if (!text && !label) return;
            shown.push_back({&node, text ? text->string() : label->getString()});
            ++uses[node.name()];
        });
    }
    Json texts = Json::object();
    for (const Shown& entry : shown) {
        // A later entry overwrites an earlier one of the same name. If "tools_num" reads "3" under
        // "tools_in_1" and then "5" under "tools_in_2", the result has "tools_num" as "5", and
        // both paths, with "3" and "5".
        texts[entry.node->name()] = entry.text;
        if (uses[entry.node->name()] > 1) texts[namedPath(*entry.node)] = entry.text;
    }
    return texts;
}

Json takeSounds(engine::RecordingAudio& audio) {
    static const std::string kPlayed = "playEffect ";
    Json sounds = Json::array();
    for (const std::string& call : audio.calls()) {
        if (!call.starts_with(kPlayed)) continue;
        // The sound is the word after the prefix of 11 characters: in "playEffect pop.mp3 1" the
        // next space is at 18, so 7 characters are kept. When no space follows, `end` is npos, the
        // length stays huge and substr() stops at the end of the call.
        size_t end = call.find(' ', kPlayed.size());
        sounds.push_back(call.substr(kPlayed.size(), end - kPlayed.size()));
    }
    // Drops the calls that were not listed too. It has to follow the loop, which holds references
    // into that list.
    audio.clearCalls();
    return sounds;
}

}  // namespace

Json dumpGame(double time, uint64_t frames, ScriptedHost& host, engine::RecordingAudio& audio) {
    engine::Director& director = engine::Director::instance();
    LayerBoard* playing = boardOnScreen();
    // Two entries change what they read, host.takeCalls() and takeSounds(), so a caller that needs
    // the same dump twice must keep the object instead of asking again. "board" is null when no
    // board is on screen.
    Json state = {{"time", time},
                  {"frames", frames},
                  {"host", {{"classPath", hostClassPath()}, {"productPrefix", productIdPrefix()}}},
                  {"scene", screenClass()},
                  {"dialogs", dumpDialogs()},
                  {"paused", director.isPaused()},
                  {"background", !director.isAnimating()},
                  {"quiet", isQuiet()},
                  {"profile", dumpProfile()},
                  {"hostCalls", host.takeCalls()},
                  {"sounds", takeSounds(audio)},
                  {"music", {{"path", audio.musicPath()}, {"playing", audio.isMusicPlaying()}}},
                  {"effectsPaused", audio.effectsPaused()},
                  {"texts", dumpTexts()},
                  {"board", playing ? dumpBoard(*playing) : Json()}};
    // Only while one shows, so that the dumps of sessions recorded before read the same.
    if (director.overlay()) state["overlay"] = dumpOverlay();
    KeyboardPlay& keys = KeyboardPlay::instance();
    std::optional<CellPosition> cursor = keys.cursor();
    // Either one is enough for the key, and the missing one is null: a focus on "play" without a
    // cursor gives {"focus": "play", "cursor": null}.
    if (keys.focused() || cursor) {
        state["keyboard"] = {{"focus", keys.focused() ? Json(keys.focused()->name()) : Json()},
                             {"cursor", cursor ? Json::array({cursor->row, cursor->column}) : Json()}};
    }
    return state;
}

}  // namespace sim

/*
 * Plays the game with random events drawn from a seed and stops at the first thing that breaks.
 * run() repeats playOne(): an event, some frames, a look at the host calls and the screen, then
 * the checks; at random intervals the back key must also lead out of wherever the game is. The
 * choices come from the class's own generator, so a seed repeats them as long as the game responds
 * alike. Events are recorded as a replay, and breakage_ is the shared stop sign: once it holds
 * text, no further event is played.
 */
#include "harness/monkey/monkey.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ostream>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "game/host/products.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "harness/view/scene_query.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sim {

namespace {

// A fixed start for runs given no clock, so that they do not depend on the real time.
constexpr std::time_t kDefaultClock = 1700000000;
constexpr size_t kLogLinesKept = 30;
// The lists of a dump (host calls, sounds) start again this often, so that they stay short.
constexpr uint64_t kDumpEvery = 500;
constexpr uint64_t kLeakCheckEvery = 20000;
constexpr size_t kMostRequestsKept = 8;
constexpr double kSettleSeconds = 20;
constexpr double kLeaveSettleSeconds = 10;

struct Neighbour {
    int row, column, direction;
};
// Two directions cover each neighbouring pair once: a cell's pair to the left is the left cell's
// pair to the right.
constexpr Neighbour kRightAndUp[] = {{0, 1, DRAG_RIGHT}, {1, 0, DRAG_UP}};

// What a swap of the two cells would match: a line of three of one colour through either.
bool swapMatches(const LayerBoard& board, int row, int column, int toRow, int toColumn) {
    // Reads the board as if the swap were made, without touching it: asking for either cell gives
    // the piece of the other. Cells off the shown board, colourless pieces and locked ones read as
    // ELE_NONE.
    auto typeAt = [&](int r, int c) {
        if (r == row && c == column)
            r = toRow, c = toColumn;
        else if (r == toRow && c == toColumn)
            r = row, c = column;
        const ElementsCell* piece = board.cellInCurShowBoard(r, c) ? board.safeGetCell(r, c, true) : nullptr;
        return LayerBoard::isColorNcell(piece) && !piece->isLocked ? piece->eleType : ELE_NONE;
    };
    for (auto [r, c] : {std::pair{row, column}, std::pair{toRow, toColumn}}) {
        int type = typeAt(r, c);
        // Without this skip the loops below would not end, as the cells beyond the edge would go
        // on matching ELE_NONE.
        if (type == ELE_NONE) continue;
        for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
            // The cell itself counts as one, then its equals on both sides: one ahead and two
            // behind make 1 + 1 + 2 = 4.
            int run = 1;
            for (int k = 1; typeAt(r + dr * k, c + dc * k) == type; ++k) ++run;
            for (int k = 1; typeAt(r - dr * k, c - dc * k) == type; ++k) ++run;
            if (run >= 3) return true;
        }
    }
    return false;
}

std::vector<Neighbour> matchingSwaps(const LayerBoard& board) {
    std::vector<Neighbour> swaps;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            for (const Neighbour& to : kRightAndUp) {
                // A neighbour beyond the edge needs no test of its own: its piece and the cells
                // around it read as ELE_NONE, so no run reaches three.
                if (swapMatches(board, row, column, row + to.row, column + to.column))
                    swaps.push_back({row, column, to.direction});
            }
        }
    }
    return swaps;
}

// What a finger could press, on the screen: the buttons (shown and enabled widgets that take
// touches), or every named node shown (the map's level buttons are named pictures).
std::vector<engine::Node*> shownTargets(engine::Node& root, bool buttonsOnly) {
    std::vector<engine::Node*> targets;
    forEachInDrawingOrder(root, true, [&](engine::Node& node) {
        auto* widget = dynamic_cast<engine::Widget*>(&node);
        bool button = widget && widget->isTouchEnabled() && widget->isEnabled();
        // When not limited to buttons, only the name counts, so a button without a name is left
        // out.
        if (buttonsOnly ? !button : node.name().empty()) return;
        // The centre must be on the screen because tapButton() presses exactly there.
        engine::Vec2 centre = centreOf(node);
        if (centre.x >= 0 && centre.x < engine::kDesignSize.width && centre.y >= 0 &&
            centre.y < engine::kDesignSize.height)
            targets.push_back(&node);
    });
    return targets;
}

std::string describeScreen(AppDriver& driver) {
    std::string text = "on " + driver.screenClass();
    engine::Scene* scene = driver.scene();
    if (!scene) return text;
    std::vector<BaseLayer*> dialogs = dialogsOf(*scene);
    for (size_t i = 0; i < dialogs.size(); ++i) text += (i == 0 ? " under " : ", ") + className(*dialogs[i]);
    return text;
}

}  // namespace

Monkey::Monkey(const Options& options) {
    uint32_t seed = seed_ = options.seed.value_or(1);
    // The 1 is added in 64 bits, so neither seed 0 nor the largest seed gives a state of 0.
    state_ = 0x9E3779B97F4A7C15ULL * (seed + 1ULL);
    clock_ = options.clock.value_or(kDefaultClock);
    // Set before the driver exists, so that lines logged during the launch are kept too. The sink
    // holds `this`, which is why the destructor has to remove it.
    engine::setLogSink([this](std::string_view line) {
        lastLogLines_.emplace_back(line);
        if (lastLogLines_.size() > kLogLinesKept) lastLogLines_.pop_front();
    });

    // The seed and clock actually chosen go into the copy, so that the game starts from the same
    // values the monkey reports and advances.
    Options game = options;
    game.seed = seed;
    game.clock = clock_;
    driver_ = std::make_unique<AppDriver>(game);
    temporaryReplay_ = options.record.empty();
    // The seed and the process id keep the files of runs going on side by side apart.
    replayFile_ = temporaryReplay_
                      ? std::filesystem::temp_directory_path() / ("vintaro-monkey-" + std::to_string(seed) +
                                                                  "-" + std::to_string(getpid()) + ".replay")
                      : std::filesystem::path(options.record);
    // An empty path marks the failure; run() then reports replayError_ and plays nothing.
    if (!driver_->recorder().writeTo(replayFile_, replayError_)) replayFile_.clear();
    checks_ = std::make_unique<GameChecks>(*driver_);
    // below(300) adds 0 to 299, so the first walk out with the back key comes after 100 to 399
    // events.
    nextLeave_ = 100 + static_cast<uint64_t>(below(300));
}

Monkey::~Monkey() {
    // The checks were built on the driver, so they go before it, and the log sink stays until the
    // driver has shut down. A temporary replay is removed only if nothing broke; a file named in
    // the options is kept either way.
    checks_.reset();
    driver_.reset();
    engine::setLogSink({});
    std::error_code error;
    if (temporaryReplay_ && breakage_.empty() && !replayFile_.empty())
        std::filesystem::remove(replayFile_, error);
}

// splitmix64: the monkey's own random source, apart from the game's.
uint64_t Monkey::random() {
    // The state moves on by this constant alone; the mixing works on a copy, and the unsigned
    // products are meant to wrap.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Returns 0 when nothing broke, 4 after a breakage and 1 when the replay could not be written.
int Monkey::run(uint64_t events, std::ostream& out, std::ostream& err) {
    if (replayFile_.empty()) {
        err << "vintaro-sim: " << replayError_ << "\n";
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    while (played_ < events && playOne()) {
    }
#if defined(__SANITIZE_ADDRESS__)
    if (breakage_.empty() && __lsan_do_recoverable_leak_check())
        fail("memory leaked (the sanitizer's report above)");
#endif
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Comes after the leak check, whose fail() still adds a comment and a dump to the recording.
    driver_->recorder().finish();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "monkey: seed " << seed_ << ", " << played_ << " events, " << driver_->time()
        << " s of game time, in " << seconds << " s ("
        << static_cast<long>(seconds > 0 ? played_ * 60 / seconds : 0) << " events a minute), peak memory "
        << usage.ru_maxrss / 1024 << " MB: " << (breakage_.empty() ? "nothing broke" : "BROKE") << "\n";
    for (const auto& [where, count] : seen_) out << "  " << count << " events ended on " << where << "\n";
    if (breakage_.empty()) return 0;
    err << "monkey: after " << played_ << " events: " << breakage_ << "\n";
    for (const std::string& line : lastLogLines_) err << "  log: " << line << "\n";
    err << "monkey: the replay: " << replayFile_.string() << "\n"
        << "        play it back with: vintaro-sim --app --replay " << replayFile_.string() << " --check\n";
    return 4;
}

// Returns false so that callers can write `return fail(...)`. The closing dump puts the state at
// the breakage into the replay.
bool Monkey::fail(const std::string& what) {
    breakage_ = what + " (" + describeScreen(*driver_) + ")";
    driver_->recorder().comment("the monkey stops: " + breakage_);
    driver_->dump();
    return false;
}

bool Monkey::playOne() {
    if (!breakage_.empty()) return false;
    playEvent();
    letTimePass();
    // Noted after time has passed, so that requests made in those frames can be answered by the
    // next event, and before the dump below, which empties the list.
    noteHostCalls();
    noteWhereItIs();
    // Counted before the checks, so the number reported includes the event that broke something.
    ++played_;
    if (std::string broken = checks_->check(); !broken.empty()) return fail(broken);
    if (played_ >= nextLeave_) {
        nextLeave_ = played_ + 100 + static_cast<uint64_t>(below(300));
        if (!leaveWithBackKeys()) return false;
    }
    if (played_ % kDumpEvery == 0) {
        driver_->dump();
        // The dump has restarted the host's list, so the read position must go back too; otherwise
        // the next calls would be skipped.
        hostCallsSeen_ = 0;
    }
#if defined(__SANITIZE_ADDRESS__)
    if (played_ % kLeakCheckEvery == 0 && __lsan_do_recoverable_leak_check())
        return fail("memory leaked (the sanitizer's report above)");
#endif
    return true;
}

void Monkey::playEvent() {
    // With the director stopped, 60 picks in 100 bring the game back, 25 answer the host and 15 do
    // nothing.
    if (!engine::Director::instance().isAnimating()) {
        int pick = below(100);
        if (pick < 60) return driver_->foreground();
        if (pick < 85) return answerHost();
        return;
    }
    LayerBoard* board = driver_->board();
    engine::Scene* scene = driver_->scene();
    bool boardInPlay = board && scene && dialogsOf(*scene, true).empty();
    // Percent shares, with a board in play and without.
    enum Choice { Board, Button, Anywhere, Drag, Back, Background, Host, Clock };
    // Each row adds up to 100 and follows the order of Choice. The 0 for Board in the first row
    // also keeps playOnBoard() from being reached without a board.
    static constexpr int kShares[][8] = {{0, 62, 10, 5, 10, 2, 9, 2}, {55, 17, 5, 3, 7, 2, 9, 2}};
    const int* shares = kShares[boardInPlay ? 1 : 0];
    int pick = below(100), choice = 0;
    // Adds up shares until the sum passes the pick. With a board in play, a pick of 75 gets past
    // 55 and 72 and stops at 77, which is Anywhere.
    for (int sum = shares[0]; pick >= sum && choice < Clock; sum += shares[++choice]) {
    }
    static constexpr std::time_t kClockSteps[] = {60, 3600, 6 * 3600, 86400, 3 * 86400};
    switch (choice) {
        case Board:
            return playOnBoard(*board);
        case Button:
            return tapButton();
        case Anywhere:
            return tapAnywhere();
        case Drag:
            return drag();
        case Back:
            return driver_->key(engine::KEY_BACK);
        case Background:
            return driver_->background();
        case Host:
            return answerHost();
        default:
            // The steps add up in clock_, so the game's clock moves forward only, by a minute to
            // three days at a time.
            clock_ += kClockSteps[below(5)];
            return driver_->setClock(clock_);
    }
}

void Monkey::tapButton() {
    engine::Scene* scene = driver_->scene();
    if (!scene) return tapAnywhere();
    // Now and then the way on into a level, where a screen offers one: random taps alone seldom
    // find it among the store's and the settings' buttons.
    if (chance(20)) {
        std::string nextLevel = "level" + std::to_string(UserData::getInstance().getNextLevel());
        // tap() does nothing for a name that is not shown, so both are tried and the ordinary
        // choice follows when neither is there.
        for (const std::string& name : {std::string("btn_play"), nextLevel}) {
            if (driver_->tap(name)) return;
        }
    }
    std::vector<BaseLayer*> dialogs = dialogsOf(*scene, true);
    engine::Node* root = scene;
    // Usually only the last dialog is searched; now and then the whole scene is, so that buttons
    // outside the dialog are pressed too.
    if (!dialogs.empty() && !chance(10)) root = dialogs.back();
    std::vector<engine::Node*> targets = shownTargets(*root, !chance(25));
    if (targets.empty()) return tapAnywhere();
    // The point is kept instead of the node, because the first tap may remove the node before the
    // second one.
    engine::Vec2 point = centreOf(*targets[static_cast<size_t>(below(static_cast<int>(targets.size())))]);
    driver_->tap(point);
    // A hasty finger: the same button again, or the back key, before a frame has passed.
    if (chance(8)) return driver_->tap(point);
    if (chance(4)) driver_->key(engine::KEY_BACK);
}

void Monkey::tapAnywhere() {
    driver_->tap(engine::Vec2{static_cast<float>(below(720)), static_cast<float>(below(1280))});
}

void Monkey::drag() {
    engine::Vec2 from{static_cast<float>(below(720)), static_cast<float>(below(1280))};
    // below(401) - 200 gives -200 to 200, so a drag may end off the screen.
    engine::Vec2 to{from.x + static_cast<float>(below(401) - 200),
                    from.y + static_cast<float>(below(401) - 200)};
    // Lasts 0 to 0.3 s; with 0 the whole drag happens between two frames.
    driver_->drag(from, to, below(4) * 0.1);
}

void Monkey::playOnBoard(LayerBoard& board) {
    // The one pick decides twice. Below matchingShare_ it asks for a matching swap; when there is
    // none, the same pick goes on to the second test. With a share of 95, a pick of 92 and no
    // match, the cell is touched.
    int pick = below(100);
    int row = board.shownRowBegin() + below(board.shownRowEnd() - board.shownRowBegin());
    int column = below(board.columns());
    if (pick < matchingShare_) {
        std::vector<Neighbour> swaps = matchingSwaps(board);
        if (!swaps.empty()) {
            const Neighbour& swap = swaps[static_cast<size_t>(below(static_cast<int>(swaps.size())))];
            driver_->swap(swap.row, swap.column, swap.direction);
            return;
        }
    }
    if (pick < 90) {
        // Relies on the four directions having consecutive values from DRAG_LEFT on.
        driver_->swap(row, column, DRAG_LEFT + below(4));
    } else {
        driver_->touch(row, column);
    }
}

void Monkey::answerHost() {
    static const std::string kStrayProducts[] = {"gems25.ori", "gems3125.ori", kMovesSuffix, kPreMovesSuffix,
                                                 "nothing.we.sell"};
    static constexpr int kVideoResults[] = {1, 1, 1, 0, 2, -1};
    if (!requestedPurchases_.empty() && chance(70)) {
        // Copied out before pop_front() destroys the queue's own string.
        std::string id = requestedPurchases_.front();
        requestedPurchases_.pop_front();
        // Of the requests taken up, 40 in 100 are approved, 35 refused and 25 left without an
        // answer.
        int answer = below(100);
        if (answer < 40) return driver_->buyOk(id);
        if (answer < 75) return driver_->buyFail(id);
        return;  // never answered
    }
    if (requestedVideos_ > 0 && chance(70)) {
        --requestedVideos_;
        return driver_->video(kVideoResults[below(6)]);
    }
    // Answers no one asked for, and videos that come and go.
    int pick = below(100);
    if (pick < 30) return driver_->buyOk(kStrayProducts[below(5)]);
    if (pick < 45) return driver_->buyFail(kStrayProducts[below(5)]);
    if (pick < 65) return driver_->video(kVideoResults[below(6)]);
    driver_->setVideoAvailable(!driver_->host().isVideoAvailable());
}

void Monkey::letTimePass() {
    // Waits 1 to 6 frames, 10 to 60, or until the game is quiet. The short waits let the next
    // event fall into the middle of an animation.
    int pick = below(100);
    if (pick < 45) {
        for (int frame = 1 + below(6); frame > 0; --frame) driver_->step();
    } else if (pick < 75) {
        for (int frame = 10 + below(51); frame > 0; --frame) driver_->step();
    } else {
        driver_->settle(kSettleSeconds);
    }
}

// The purchases and videos the game asked the host for, which it may answer.
void Monkey::noteHostCalls() {
    const Json& calls = driver_->host().calls();
    // The position persists between calls, so each host call is looked at once. A purchase that
    // finds the queue full is passed over for good, and waiting videos are capped at 3.
    for (; hostCallsSeen_ < calls.size(); ++hostCallsSeen_) {
        const Json& call = calls[hostCallsSeen_];
        const std::string& method = call["method"].get_ref<const std::string&>();
        if (method == "buyItem" && requestedPurchases_.size() < kMostRequestsKept)
            requestedPurchases_.push_back(call["argument"].get<std::string>());
        if (method == "showMyVideoAd") requestedVideos_ = std::min(requestedVideos_ + 1, 3);
    }
}

void Monkey::noteWhereItIs() {
    std::string where = driver_->screenClass();
    bool inLevel = where == "GameFightScene";
    // Drawn anew on entering a level and kept until the next entry, so that some levels are played
    // mostly with matching swaps and others mostly at random.
    if (inLevel && !inLevel_) matchingShare_ = below(100);
    inLevel_ = inLevel;
    if (engine::Scene* scene = driver_->scene()) {
        std::vector<BaseLayer*> dialogs = dialogsOf(*scene, true);
        if (!dialogs.empty()) where += " > " + className(*dialogs.back());
    }
    ++seen_[where];
}

bool Monkey::isSettledWhereBackLeads() {
    std::string screen = driver_->screenClass();
    // The home screen counts before dialogs are looked at. The map must be free of them, and a
    // level needs an idle board as well.
    if (screen == "MainHomeScene") return true;
    engine::Scene* scene = driver_->scene();
    if (!scene || !dialogsOf(*scene).empty()) return false;
    if (screen == "MapLevelsScene") return true;
    LayerBoard* board = driver_->board();
    return screen == "GameFightScene" && board && isBoardIdle(*board);
}

// From wherever the monkey is, the back key (and the time to settle after each press) must lead
// to the home screen, the map or a level that takes input: no dialog that cannot be left, no
// board that never takes input again.
bool Monkey::leaveWithBackKeys() {
    // In the background settle() would return at once without ticking a frame, so the game is
    // brought back first.
    if (!engine::Director::instance().isAnimating()) driver_->foreground();
    for (int press = 0;; ++press) {
        // The result is not used, as the tests below decide. They run before the first press and
        // after each one, so the last press is judged too before the loop gives up.
        driver_->settle(kLeaveSettleSeconds);
        noteHostCalls();
        if (std::string broken = checks_->check(); !broken.empty()) return fail(broken);
        if (isSettledWhereBackLeads()) return true;
        if (press == kBackKeysToLeave) break;
        driver_->key(engine::KEY_BACK);
    }
    return fail(std::to_string(kBackKeysToLeave) +
                " back keys did not lead to the home screen, the map or a level that takes input");
}

}  // namespace sim

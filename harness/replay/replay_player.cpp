/*
 * Plays a recorded session back into a game and notes where the two part. The game is prepared
 * from the header, a target is attached, and then playEvent or playFrame is called until it
 * returns false. Both hold one event read ahead in next_, run frames until it is due and hand it
 * to apply. Seeds are compared along the way, the end state afterwards.
 */
#include "harness/replay/replay_player.h"

#include <charconv>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "game/level/level_number.h"
#include "game/play/game_fight_scene.h"
#include "game/shell/loading_scene.h"
#include "harness/board/dump_difference.h"
#include "harness/replay/replay_input.h"
#include "harness/view/game_dump.h"

namespace replay {

void prepareGame(const Header& header, const std::filesystem::path& folder) {
    sim::openProfileStore(folder);
    engine::settings().replaceAll(header.profile);
    sim::resetRandom(header.seed);
    engine::setWallClock(header.clock);
}

// Null, with nothing prepared, when there is no temporary folder. Otherwise the caller owns the
// profile whose folder the store was opened in.
std::unique_ptr<sim::TemporaryProfile> prepareGame(const Header& header) {
    auto profile = std::make_unique<sim::TemporaryProfile>();
    if (profile->folder.empty()) return nullptr;
    prepareGame(header, profile->folder);
    return profile;
}

namespace {

// The whole text has to be a number from 0 up; "12a" and "-1" count as file names.
bool isLevelNumber(const std::string& level, int& number) {
    auto [end, status] = std::from_chars(level.data(), level.data() + level.size(), number);
    return status == std::errc() && end == level.data() + level.size() && number >= 0;
}

}  // namespace

// An empty level or a number is returned as it is. A file beside the replay wins over one in the
// level folder.
std::optional<std::string> levelToPlay(const Header& header, const std::filesystem::path& replayFolder) {
    int number = 0;
    const std::string& level = header.level;
    if (level.empty() || isLevelNumber(level, number)) return level;
    std::error_code error;
    if (std::filesystem::path beside = replayFolder / level;
        !replayFolder.empty() && std::filesystem::is_regular_file(beside, error))
        return beside.string();
    return engine::Director::instance().fileUtils().fullPath("map/" + level);
}

// A number goes through the loading screen (0: the map), a file straight to its play scene.
void startLevel(const std::string& level) {
    if (level.empty()) return;
    // The level is captured by value, as the caller's string may be gone when the next frame runs
    // this.
    engine::Director::instance().performOnNextFrame([level] {
        int number = 0;
        engine::RefPtr<engine::Scene> scene =
            isLevelNumber(level, number) ? LoadingScene::createScene(number)
                                         : GameFightScene::createScene(levelNumberOfFile(level), level);
        if (scene) engine::Director::instance().replaceScene(scene);
    });
}

// ---------------------------------------------------------------- the player

bool ReplayPlayer::readHeader() {
    if (reader_.readHeader(header_)) return true;
    error_ = reader_.error();
    return false;
}

// Comes before any playing, since isDue and step use target_. The handler keeps `this`, so the
// player has to stay alive and in place while seeds can be drawn.
void ReplayPlayer::attach(PlaybackTarget& target) {
    target_ = &target;
    // Whoever heard the seeds before (the target's recorder) hears them first.
    std::function<void(uint32_t)> before = engine::rng().onClockSeed;
    engine::rng().onClockSeed = [this, before](uint32_t seed) {
        if (before) before(seed);
        drawnSeeds_.push_back(seed);
        compareSeeds();
    };
}

// Fills next_ unless it is filled. readAll_ keeps the reader from being asked again after its end
// or a fault.
bool ReplayPlayer::fetch() {
    if (next_) return true;
    if (readAll_) return false;
    Event event;
    if (reader_.next(event)) {
        next_ = event;
        return true;
    }
    readAll_ = true;
    if (!reader_.error().empty()) error_ = reader_.error();
    return false;
}

// An answer arrives at the start of its frame; everything else comes after its frame.
bool ReplayPlayer::isDue(const Event& event) const {
    // An answer of frame 5 is due once 4 frames have run, so that answerOnNextFrame delivers it in
    // the fifth; a touch of frame 5 waits until 5 have run.
    return event.isAnswer() ? event.frame <= target_->frames() + 1 : event.frame <= target_->frames();
}

void ReplayPlayer::step() {
    lastDump_.reset();
    target_->step(frameTime_);
}

bool ReplayPlayer::playEvent() {
    if (ended_ || !error_.empty()) return false;
    if (!fetch()) {
        // After the last event the game still runs to the recorded end; without one it stops here.
        if (error_.empty()) {
            while (reader_.endFrame() && target_->frames() < *reader_.endFrame()) step();
        }
        ended_ = true;
        return false;
    }
    while (!isDue(*next_)) step();
    Event event = std::move(*next_);
    // Moving out of an optional leaves it engaged, so without the reset fetch would keep the
    // emptied event.
    next_.reset();
    apply(event);
    return true;
}

bool ReplayPlayer::playFrame() {
    if (ended_ || !error_.empty()) return false;
    // Applies all that is due before the single frame below.
    while (fetch() && isDue(*next_)) {
        Event event = std::move(*next_);
        next_.reset();
        apply(event);
    }
    if (!error_.empty()) return false;
    if (!next_ && (!reader_.endFrame() || target_->frames() >= *reader_.endFrame())) {
        ended_ = true;
        return false;
    }
    step();
    return true;
}

void ReplayPlayer::apply(const Event& event) {
    // A kept dump holds only while nothing has happened since.
    lastDump_.reset();
    switch (event.kind) {
        case Event::Kind::FrameTime:
            frameTime_ = event.seconds;
            return;
        case Event::Kind::Seed:
            // The file and the game may each be first with a seed, so both sides queue theirs.
            expectedSeeds_.emplace_back(event.frame, static_cast<uint32_t>(event.number));
            compareSeeds();
            return;
        case Event::Kind::Dump:
            lastDump_ = target_->dump();
            return;
        default:
            break;
    }
    std::optional<sim::Input> input = inputOf(event);
    if (!input) return;
    if (event.isAnswer()) {
        target_->answerOnNextFrame(*input);
    } else {
        target_->apply(*input);
    }
}

// Pairs seeds in order and keeps only the first mismatch: 7, 9 against 7, 8 reports 9 and 8.
void ReplayPlayer::compareSeeds() {
    while (!expectedSeeds_.empty() && !drawnSeeds_.empty()) {
        auto [frame, expected] = expectedSeeds_.front();
        uint32_t drawn = drawnSeeds_.front();
        expectedSeeds_.pop_front();
        drawnSeeds_.pop_front();
        if (drawn != expected && divergence_.empty()) {
            divergence_ = "at frame " + std::to_string(frame) +
                          " the session seeded its random source with " + std::to_string(expected) +
                          ", the playback with " + std::to_string(drawn);
        }
    }
}

// Reuses a dump the session ended on, because taking another would start its lists again.
sim::Json ReplayPlayer::finalDump() {
    return lastDump_ ? *lastDump_ : target_->dump();
}

std::string ReplayPlayer::differencesFromSession(const sim::Json& end) const {
    const std::string& recorded = recordedEndState();
    if (recorded.empty() || recorded == end.dump()) return {};
    // With exceptions off, text that is not JSON gives a discarded value instead of throwing.
    return sim::describeDifferences(sim::Json::parse(recorded, nullptr, false), end, 20);
}

// ---------------------------------------------------------------- a game run outside the driver

void GameTarget::answerOnNextFrame(const sim::Input& input) {
    engine::Director::instance().performOnNextFrame([this, input] { apply(input); });
}

void GameTarget::step(float dt) {
    engine::Director::instance().tick(dt);
    time_ += dt;
    ++frames_;
}

sim::Json GameTarget::dump() {
    // Rounded to milliseconds: two frames of 1/60 give 0.033.
    return sim::dumpGame(std::round(time_ * 1000) / 1000, frames_, host_, audio_);
}

}  // namespace replay

/*
 * Replays a recorded session by pulling events from the reader one at a time and running the
 * driver up to each event's frame before acting on it. The driver's recorder counts the frames, so
 * it is the clock that events are placed by. Seeds take a path of their own: the session's and the
 * game's wait in two queues and are compared in pairs, which shows where playback parts from the
 * session.
 */
#include "tools/sim/replay_player.h"

#include "engine/base/random.h"
#include "tools/sim/replay_input.h"

namespace replay {

HeadlessPlayer::HeadlessPlayer(std::istream& in, const std::string& assets) : reader_(in) {
    if (!reader_.readHeader(header_)) {
        error_ = reader_.error();
        return;
    }
    // The session's profile, in a folder of the player's own: a replay never touches a real one.
    profile_ = std::make_unique<sim::TemporaryProfile>();
    if (profile_->folder.empty()) {
        error_ = "cannot make a temporary profile folder";
        return;
    }
    sim::openProfileStore(profile_->folder);
    // The keys go in before the driver is built, so that the game launches with the session's
    // profile.
    engine::settings().replaceAll(header_.profile);

    sim::Options options;
    options.app = true;
    options.assets = assets;
    options.dataDir = profile_->folder.string();
    options.seed = header_.seed;
    options.clock = header_.clock;
    driver_ = std::make_unique<sim::AppDriver>(options);
    // The driver's recorder hears every seed first; the player compares it with the session's.
    std::function<void(uint32_t)> recorderHears = engine::rng().onClockSeed;
    engine::rng().onClockSeed = [this, recorderHears](uint32_t seed) {
        if (recorderHears) recorderHears(seed);
        drawnSeeds_.push_back(seed);
        compareSeeds();
    };
}

HeadlessPlayer::~HeadlessPlayer() {
    // The driver goes first, with the store it opened in the temporary folder.
    driver_.reset();
}

// A frame already reached steps nothing, so several events can share one frame.
void HeadlessPlayer::stepTo(uint64_t frame) {
    while (driver_->recorder().frames() < frame) driver_->step(frameTime_);
}

void HeadlessPlayer::apply(const Event& event) {
    // A kept dump describes the state only until the next event, whatever its kind.
    lastDump_.reset();
    switch (event.kind) {
        case Event::Kind::FrameTime:
            stepTo(event.frame);
            // Set after stepping: with an event at frame 10, frames up to 10 run with the old time
            // and later ones with the new.
            frameTime_ = event.seconds;
            return;
        case Event::Kind::Seed:
            expectedSeeds_.emplace_back(event.frame, static_cast<uint32_t>(event.number));
            compareSeeds();
            return;
        case Event::Kind::Dump:
            stepTo(event.frame);
            lastDump_ = driver_->dump();
            return;
        default:
            break;
    }
    std::optional<sim::Input> input = inputOf(event);
    if (!input) return;
    // Frame 0 has no frame before it, and 0 - 1 would wrap to the largest uint64_t.
    if (event.isAnswer()) {
        // It arrives at the start of its frame, as it did in the session.
        stepTo(event.frame > 0 ? event.frame - 1 : 0);
        driver_->answerOnNextFrame(*input);
    } else {
        stepTo(event.frame);
        driver_->apply(*input);
    }
}

// Seeds pair by order, not by frame, and either queue may run ahead: the rest waits for its
// partner. Only the first mismatch is kept.
void HeadlessPlayer::compareSeeds() {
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

bool HeadlessPlayer::playNext() {
    if (!ok() || ended_) return false;
    Event event;
    if (reader_.next(event)) {
        apply(event);
        return true;
    }
    if (!reader_.error().empty()) {
        error_ = reader_.error();
        return false;
    }
    if (std::optional<uint64_t> end = reader_.endFrame()) {
        // Frames still to run would make the kept dump out of date; with none left it stays the
        // final one.
        if (driver_->recorder().frames() < *end) lastDump_.reset();
        stepTo(*end);
    }
    ended_ = true;
    return false;
}

bool HeadlessPlayer::playAll() {
    while (playNext()) {
    }
    return error_.empty();
}

// Needs ok(): without a kept dump it asks the driver.
sim::Json HeadlessPlayer::finalDump() {
    return lastDump_ ? *lastDump_ : driver_->dump();
}

}  // namespace replay

#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "tools/sim/app_driver.h"
#include "tools/sim/replay_format.h"

namespace replay {

// Plays a replay back headless: the game launched as the session's was (a temporary profile that
// holds the replay's keys, its seed and its clock), then every event at its frame, with the
// session's frame times, through the app driver.
//
//     std::ifstream file("session.replay");
//     HeadlessPlayer player(file, assets);
//     if (!player.ok()) ... player.error();
//     player.playAll();            // false on a faulty line (error())
//     player.finalDump();          // the dump the session ended with
class HeadlessPlayer {
public:
    // Reads the header and launches the game; check ok().
    HeadlessPlayer(std::istream& in, const std::string& assets = {});
    ~HeadlessPlayer();

    bool ok() const { return driver_ != nullptr; }
    const std::string& error() const { return error_; }

    // The next event; false at the end or on a faulty line (error()).
    bool playNext();
    // Every event, then the frames up to the session's end.
    bool playAll();
    // The session's last frame was reached.
    bool atEnd() const { return ended_; }

    // The dump of the last `dump` event when nothing followed it, else a new one: the dump the
    // session ended with.
    sim::Json finalDump();
    // The state the session wrote at its end; empty when it wrote none.
    const std::string& recordedEndState() const { return reader_.endState(); }
    // Where playback went another way than the session did (a seed the game drew differently);
    // empty while it follows.
    const std::string& divergence() const { return divergence_; }

    sim::AppDriver& driver() { return *driver_; }
    const Header& header() const { return header_; }

private:
    void stepTo(uint64_t frame);
    void apply(const Event& event);
    void compareSeeds();

    ReplayReader reader_;
    Header header_;
    std::unique_ptr<sim::TemporaryProfile> profile_;
    std::unique_ptr<sim::AppDriver> driver_;
    std::string error_;
    float frameTime_ = kFrameTime;
    bool ended_ = false;
    std::optional<sim::Json> lastDump_;
    std::deque<std::pair<uint64_t, uint32_t>> expectedSeeds_;  // frame, seed
    std::deque<uint32_t> drawnSeeds_;
    std::string divergence_;
};

}  // namespace replay

#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "harness/game/app_driver.h"
#include "harness/replay/replay_player.h"

// Replays played headless, on the whole-game driver.
namespace replay {

// The game headless, through the app driver.
class DriverTarget : public PlaybackTarget {
public:
    explicit DriverTarget(sim::AppDriver& driver) : driver_(driver) {}
    void apply(const sim::Input& input) override { driver_.apply(input); }
    void answerOnNextFrame(const sim::Input& input) override { driver_.answerOnNextFrame(input); }
    void step(float dt) override { driver_.step(dt); }
    uint64_t frames() const override { return driver_.frames(); }
    sim::Json dump() override { return driver_.dump(); }

private:
    sim::AppDriver& driver_;
};

// A replay played back headless through the app driver, over a temporary profile.
//
//     std::ifstream file("session.replay");
//     HeadlessPlayer player(file, assets);
//     if (!player.ok()) ... player.error();
//     player.playAll();            // false on a faulty line (error())
//     player.finalDump();          // the dump the session ended with
class HeadlessPlayer {
public:
    // Reads the header and launches the game; check ok(). A level file the replay names is looked
    // for in `replayFolder` first.
    HeadlessPlayer(std::istream& in, const std::string& assets = {},
                   const std::filesystem::path& replayFolder = {});
    ~HeadlessPlayer();

    bool ok() const { return driver_ != nullptr; }
    const std::string& error() const { return error_.empty() ? player_.error() : error_; }
    // The next event; false at the end or on a faulty line (error()).
    bool playNext() { return ok() && player_.playEvent(); }
    bool playAll();
    sim::Json finalDump() { return player_.finalDump(); }
    const std::string& recordedEndState() const { return player_.recordedEndState(); }
    std::string differencesFromSession(const sim::Json& end) const {
        return player_.differencesFromSession(end);
    }
    const std::string& divergence() const { return player_.divergence(); }
    const Header& header() const { return player_.header(); }
    sim::AppDriver& driver() { return *driver_; }

private:
    ReplayPlayer player_;
    std::unique_ptr<sim::TemporaryProfile> profile_;
    std::unique_ptr<sim::AppDriver> driver_;
    std::unique_ptr<DriverTarget> target_;
    std::string error_;
};

}  // namespace replay

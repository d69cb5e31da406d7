/*
 * Plays a recorded session on a headless driver built from the replay's header: the profile, seed,
 * clock and level are in place before the player is attached. A failure on the way leaves driver_
 * null, which makes ok() false and keeps playNext() from playing anything.
 */
#include "harness/game/headless_player.h"

#include "engine/base/utf8.h"

namespace replay {

HeadlessPlayer::HeadlessPlayer(std::istream& in, const std::string& assets,
                               const std::filesystem::path& replayFolder)
    : player_(in) {
    if (!player_.readHeader()) return;
    const Header& header = player_.header();
    profile_ = prepareGame(header);
    if (!profile_) {
        error_ = "cannot make a temporary profile folder";
        return;
    }
    sim::Options options;
    options.app = true;
    options.assets = assets;
    options.dataDir = profile_->folder.string();
    options.seed = header.seed;
    options.clock = header.clock;
    driver_ = std::make_unique<sim::AppDriver>(options);
    std::optional<std::string> level = levelToPlay(header, replayFolder);
    if (!level) {
        error_ = "the level file " + engine::printable(header.level) +
                 " is neither beside the replay nor in the level folder";
        driver_.reset();
        return;
    }
    startLevel(*level);
    target_ = std::make_unique<DriverTarget>(*driver_);
    player_.attach(*target_);
}

HeadlessPlayer::~HeadlessPlayer() {
    // The driver goes first, with the store it opened in the temporary folder.
    target_.reset();
    driver_.reset();
}

bool HeadlessPlayer::playAll() {
    // playNext() returns false at the end as well as on a fault, so the error text has to tell the
    // two apart.
    while (playNext()) {
    }
    return error().empty();
}

}  // namespace replay

#pragma once

#include <filesystem>
#include <string>

// Where the player's sessions are kept.
namespace replay {

// The last sessions kept; older ones are removed when a new one starts.
inline constexpr int kKeptSessions = 20;

// $XDG_STATE_HOME/vintaro/replays (an absolute one), else ~/.local/state/vintaro/replays.
std::filesystem::path playerReplayFolder();

// A new file for a session starting now ("session-20240501-123000.replay", by the UTC time), in
// `folder`, which is made when missing; the oldest sessions are removed so that `keep` remain with
// the new one. Empty, with the reason in `error`, when the folder cannot be used.
std::filesystem::path newSessionFile(const std::filesystem::path& folder, int keep, std::string& error);

}  // namespace replay

#pragma once

#include <string>

#include "engine/audio/recording_audio.h"
#include "engine/backend/sdl/desktop_window.h"
#include "harness/replay/replay_player.h"
#include "harness/replay/replay_recorder.h"

// The window's replays (docs/replay.md): every session played in the window is recorded in the
// player's replay folder, and `vintaro --replay FILE` plays one back in a window.

// The replay of the session being played in the window. Made before the game launches; the
// window's frames, touches and keys, the host's answers and the game's clock go into it, and its
// end holds the state the session ended in.
class WindowRecording {
public:
    // `level`: the level asked for on the command line; `videos`: whether the desktop host has
    // rewarded videos. The file goes to $VINTARO_REPLAY_DIR when it is set, else to the player's
    // replay folder, where the last sessions are kept.
    WindowRecording(engine::DesktopWindow& window, const std::string& level, bool videos);
    ~WindowRecording();
    WindowRecording(const WindowRecording&) = delete;
    WindowRecording& operator=(const WindowRecording&) = delete;

    // Once the game launched: what it asks of its host is written down too, for the end's state.
    void gameLaunched();
    // The window went to the background, or came back.
    void background();
    void foreground();
    // The session ends: its state, the end, and the file closed. Also done by the destructor.
    void finish();

private:
    engine::DesktopWindow& window_;
    replay::Recorder recorder_;
    // The game as a playback of this replay plays it: its host's calls, its sounds and its dump.
    std::unique_ptr<replay::GameTarget> game_;
    bool launched_ = false;
    bool touchIsTheGames_ = true;
};

// Plays the replay in `file` in a window, `speed` frames of it in each frame of the window. Space
// pauses and goes on, Right plays one frame while paused. Prints the dump the replay ends with.
// Exit status: 0 when it ends as the session did, 1 when it cannot be played (no window, not a
// replay of this version), 3 when it ends in another state.
int playReplayInWindow(const std::string& file, double speed, const std::string& assets);

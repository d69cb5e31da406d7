#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/geometry.h"
#include "harness/view/scripted_host.h"

namespace sim {

// One thing from outside the game. Touches, keys, the background, the foreground, the clock, the
// video availability and an armed prop reach it between frames; the host's answers (BuyOk,
// BuyFail, Video) at the start of a frame, as a host's answers do.
struct Input {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyPress,
        KeyRelease,
        Background,
        Foreground,
        Clock,           // number: seconds since the epoch
        VideoAvailable,  // number: 1 or 0
        Prop,            // number: the prop armed on the board, 0 disarms
        BuyOk,           // text: the full product id
        BuyFail,         // text: the full product id
        Video,           // number: the video's result
    };
    static Input at(Kind kind, engine::Vec2 point) { return {kind, point, 0, {}}; }
    static Input of(Kind kind, int64_t number = 0) { return {kind, {}, number, {}}; }
    static Input product(Kind kind, std::string id) { return {kind, {}, 0, std::move(id)}; }

    Kind kind;
    engine::Vec2 point;  // touches, in design coordinates
    int64_t number;
    std::string text;
};

// What an input does to the game, whatever runs it (the driver, or the window playing a replay):
// touches and keys through the event dispatcher, the rest through the application, the clock,
// the host's answers and `host`.
void deliverInput(const Input& input, ScriptedHost& host);

}  // namespace sim

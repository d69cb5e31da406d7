/*
 * Translates between the simulator's inputs and replay events through a single table used in both
 * directions, so that an input recorded with eventOf comes back from inputOf as the same kind.
 */
#include "harness/replay/replay_input.h"

namespace replay {

namespace {

struct KindPair {
    sim::Input::Kind input;
    Event::Kind event;
};

// Each kind may stand on one row only, or the two directions would disagree.
constexpr KindPair kPairs[] = {
    {sim::Input::Kind::TouchDown, Event::Kind::Down},
    {sim::Input::Kind::TouchMove, Event::Kind::Move},
    {sim::Input::Kind::TouchUp, Event::Kind::Up},
    {sim::Input::Kind::TouchCancel, Event::Kind::Cancel},
    {sim::Input::Kind::KeyPress, Event::Kind::Press},
    {sim::Input::Kind::KeyRelease, Event::Kind::Release},
    {sim::Input::Kind::Background, Event::Kind::Background},
    {sim::Input::Kind::Foreground, Event::Kind::Foreground},
    {sim::Input::Kind::Clock, Event::Kind::Clock},
    {sim::Input::Kind::VideoAvailable, Event::Kind::VideoAvailable},
    {sim::Input::Kind::Prop, Event::Kind::Prop},
    {sim::Input::Kind::BuyOk, Event::Kind::BuyOk},
    {sim::Input::Kind::BuyFail, Event::Kind::BuyFail},
    {sim::Input::Kind::Video, Event::Kind::Video},
};

}  // namespace

// The frame stays 0, as nothing here knows it; the caller sets it. An input kind without a row
// would be left as Dump, the default of Event.
Event eventOf(const sim::Input& input) {
    Event event;
    for (const KindPair& pair : kPairs) {
        if (pair.input == input.kind) event.kind = pair.event;
    }
    event.point = input.point;
    event.number = input.number;
    event.text = input.text;
    return event;
}

std::optional<sim::Input> inputOf(const Event& event) {
    for (const KindPair& pair : kPairs) {
        if (pair.event == event.kind) return sim::Input{pair.input, event.point, event.number, event.text};
    }
    return std::nullopt;
}

}  // namespace replay

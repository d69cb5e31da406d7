#pragma once

#include <functional>
#include <string>

#include "game/host/host.h"
#include "harness/board/board_state.h"

namespace sim {

// The host of a headless run: it has every method a host activity has, writes down every call
// the bridge makes, answers the video query as told, and hands each purchase to `onPurchase`
// (the driver answers it when told to answer every purchase by itself).
class ScriptedHost : public Host {
public:
    bool hasMethod(const char* name, const char* signature) override;
    void callVoid(const char* name, const char* signature, const char* argument) override;
    bool callBool(const char* name, const char* signature) override;

    // What isMyVideoAvailable answers; yes until told otherwise.
    void setVideoAvailable(bool available) { videoAvailable_ = available; }
    bool isVideoAvailable() const { return videoAvailable_; }
    // Called with the full product id of every buyItem.
    std::function<void(const std::string& id)> onPurchase;
    // Every call goes on to `host` once written down, and its answers are the answers: a session
    // in the window writes down what the game asks of the desktop host. nullptr: none.
    void forwardTo(Host* host) { forward_ = host; }

    // The calls since the last take, oldest first: {"method", "argument"} for a call with an
    // argument, {"method"} for one without, {"method", "answer"} for a query.
    Json takeCalls() { return std::exchange(calls_, Json::array()); }
    // The same, left in place.
    const Json& calls() const { return calls_; }

private:
    Json calls_ = Json::array();
    bool videoAvailable_ = true;
    Host* forward_ = nullptr;
};

}  // namespace sim

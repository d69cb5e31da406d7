#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/host/host.h"

// A host with every method: it records the calls ("buyItem org.x.gems25.ori", "showMyVideoAd")
// and answers the video query with `videoAvailable`. Installed while it lives.
class RecordingHost : public Host {
public:
    RecordingHost() { setHost(this); }
    ~RecordingHost() override { setHost(nullptr); }

    bool hasMethod(const char*, const char*) override { return true; }
    void callVoid(const char* name, const char*, const char* argument) override {
        calls.push_back(argument ? std::string(name) + " " + argument : std::string(name));
    }
    bool callBool(const char* name, const char*) override {
        calls.emplace_back(name);
        return videoAvailable;
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    bool videoAvailable = false;
};

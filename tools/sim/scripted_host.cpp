#include "tools/sim/scripted_host.h"

#include <cstring>

namespace sim {

namespace {

struct Method {
    const char* name;
    const char* signature;
};

// The static methods of the host activity that the bridge looks up.
constexpr Method kMethods[] = {
    {"showMyInterstitial", "()V"},
    {"isMyVideoAvailable", "()Z"},
    {"showMyVideoAd", "()V"},
    {"buyItem", "(Ljava/lang/String;)V"},
    {"censusLevelStart", "(Ljava/lang/String;)V"},
    {"censusLevelFaild", "(Ljava/lang/String;)V"},
    {"censusLevelFinish", "(Ljava/lang/String;)V"},
    {"comment", "()V"},
    {"share", "()V"},
    {"exitgame", "()V"},
};

}  // namespace

bool ScriptedHost::hasMethod(const char* name, const char* signature) {
    for (const Method& method : kMethods) {
        if (std::strcmp(method.name, name) == 0 && std::strcmp(method.signature, signature) == 0) return true;
    }
    return false;
}

void ScriptedHost::callVoid(const char* name, const char*, const char* argument) {
    Json call = {{"method", name}};
    if (argument) call["argument"] = argument;
    calls_.push_back(std::move(call));
    if (argument && std::strcmp(name, "buyItem") == 0 && onPurchase) onPurchase(argument);
}

bool ScriptedHost::callBool(const char* name, const char*) {
    bool answer = std::strcmp(name, "isMyVideoAvailable") == 0 && videoAvailable_;
    calls_.push_back({{"method", name}, {"answer", answer}});
    return answer;
}

}  // namespace sim

/*
 * Stands in for the platform host: it logs each call as JSON in calls_, passes purchases to
 * onPurchase and answers the video question from videoAvailable_.
 */
#include "tools/sim/scripted_host.h"

#include <cstring>

namespace sim {

bool ScriptedHost::hasMethod(const char* name, const char* signature) {
    return isHostMethod(name, signature);
}

void ScriptedHost::callVoid(const char* name, const char*, const char* argument) {
    Json call = {{"method", name}};
    if (argument) call["argument"] = argument;
    calls_.push_back(std::move(call));
    // The call is logged first, so a callback that reads the log finds it there.
    if (argument && std::strcmp(name, "buyItem") == 0 && onPurchase) onPurchase(argument);
}

bool ScriptedHost::callBool(const char* name, const char*) {
    // Any other question is answered false.
    bool answer = std::strcmp(name, "isMyVideoAvailable") == 0 && videoAvailable_;
    calls_.push_back({{"method", name}, {"answer", answer}});
    return answer;
}

}  // namespace sim

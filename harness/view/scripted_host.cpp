/*
 * Records the game's calls to its host and answers them itself, or passes them to another host
 * when one is set.
 */
#include "harness/view/scripted_host.h"

#include <cstring>

namespace sim {

bool ScriptedHost::hasMethod(const char* name, const char* signature) {
    return forward_ ? forward_->hasMethod(name, signature) : isHostMethod(name, signature);
}

void ScriptedHost::callVoid(const char* name, const char* signature, const char* argument) {
    Json call = {{"method", name}};
    if (argument) call["argument"] = argument;
    // Recorded before the callback and the forwarding, so calls they trigger are listed after this
    // one.
    calls_.push_back(std::move(call));
    if (argument && std::strcmp(name, "buyItem") == 0 && onPurchase) onPurchase(argument);
    if (forward_) forward_->callVoid(name, signature, argument);
}

bool ScriptedHost::callBool(const char* name, const char* signature) {
    // With no host to forward to, a query other than the video one is answered false.
    bool answer = forward_ ? forward_->callBool(name, signature)
                           : std::strcmp(name, "isMyVideoAvailable") == 0 && videoAvailable_;
    calls_.push_back({{"method", name}, {"answer", answer}});
    return answer;
}

}  // namespace sim

#include "game/host/host.h"

#include <cstring>

namespace {

Host* installed = nullptr;

struct HostMethod {
    const char* name;
    const char* signature;
};

constexpr HostMethod kHostMethods[] = {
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

bool isHostMethod(const char* name, const char* signature) {
    for (const HostMethod& method : kHostMethods) {
        // Name and signature must both match: "buyItem" with "()V" is not a host method.
        if (std::strcmp(method.name, name) == 0 && std::strcmp(method.signature, signature) == 0) return true;
    }
    return false;
}

void setHost(Host* host) {
    installed = host;
}

Host* currentHost() {
    return installed;
}

const char* hostClassPath() {
    return VINTARO_HOST_CLASS;
}

const char* productIdPrefix() {
    return VINTARO_PRODUCT_PREFIX;
}

std::string productId(std::string_view suffix) {
    return std::string(productIdPrefix()) + "." + std::string(suffix);
}

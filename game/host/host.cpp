#include "game/host/host.h"

namespace {
Host* installed = nullptr;
}  // namespace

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

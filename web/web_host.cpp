#include "web/web_host.h"

#include <cstdio>
#include <string_view>

#include "game/host/desktop/analytics_file.h"

void WebHost::callVoid(const char* name, const char* signature, const char* argument) {
    if (!std::string_view(name).starts_with("censusLevel"))
        return desktop_.callVoid(name, signature, argument);
    // The standard output is the console's, a line at a time.
    std::printf("%s\n", analyticsLine(name, argument ? argument : "").c_str());
    std::fflush(stdout);
}

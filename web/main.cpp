// The game in a browser page. The page (web/page/vintaro.js) passes the options of its address as
// arguments, mounts the profile's folder from the browser's storage, and calls the functions
// below; the browser's main-loop callback draws one frame a call.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "web/web_game.h"

namespace {

std::unique_ptr<WebGame> game;
std::string answer;  // what the last call below returned, kept until the next

bool parseNumber(const char* text, long long& number) {
    char* end = nullptr;
    number = std::strtoll(text, &end, 10);
    return *text && !*end && number >= 0;
}

// --store ask|approve|cancel, --video play|none, --seed S, --clock T, --driven, --reduced-motion
// 0|1; anything else gets a log line and is left out.
WebGame::Settings settingsOf(int argc, char** argv) {
    WebGame::Settings settings;
    settings.driver.assets = "/assets";
    settings.driver.dataDir = "/profile";
    settings.host.exit = [] { EM_ASM({ Module.leave(); }); };
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        long long number = 0;
        if (option == "--driven") {
            settings.driven = true;
            continue;
        }
        ++i;
        if (option == "--store" && value == std::string_view("approve")) {
            settings.host.store = DesktopHost::StoreAnswer::Approve;
        } else if (option == "--store" && value == std::string_view("cancel")) {
            settings.host.store = DesktopHost::StoreAnswer::Cancel;
        } else if (option == "--store" && value == std::string_view("ask")) {
            settings.host.store = DesktopHost::StoreAnswer::Ask;
        } else if (option == "--video" &&
                   (value == std::string_view("none") || value == std::string_view("play"))) {
            settings.host.videos = value == std::string_view("play");
        } else if (option == "--seed" && parseNumber(value, number)) {
            settings.driver.seed = static_cast<uint32_t>(number);
        } else if (option == "--reduced-motion" && parseNumber(value, number) && number <= 1) {
            settings.prefersReducedMotion = number == 1;
        } else if (option == "--clock" && parseNumber(value, number)) {
            settings.driver.clock = static_cast<std::time_t>(number);
        } else {
            engine::log("the page's option %s %s is not one it knows: left out", argv[i - 1], value);
        }
    }
    return settings;
}

void frame() {
    game->frame();
}

const char* kept(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vintaro_dump() {
    return kept(game ? game->dump() : "null");
}

EMSCRIPTEN_KEEPALIVE const char* vintaro_run(const char* script) {
    return kept(game ? game->run(script) : "{\"errors\": \"the game did not start\"}\n");
}

EMSCRIPTEN_KEEPALIVE const char* vintaro_replay() {
    return kept(game ? game->replay() : "");
}

EMSCRIPTEN_KEEPALIVE const char* vintaro_where(const char* name) {
    return kept(game ? game->where(name) : "null");
}

EMSCRIPTEN_KEEPALIVE const char* vintaro_where_cell(int row, int column) {
    return kept(game ? game->whereCell(row, column) : "null");
}

EMSCRIPTEN_KEEPALIVE const char* vintaro_frame_times() {
    return kept(game ? game->frameTimes() : "[]");
}

EMSCRIPTEN_KEEPALIVE void vintaro_set_hidden(int hidden) {
    if (game) game->setHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void vintaro_back() {
    if (game) game->back();
}

}  // extern "C"

int main(int argc, char** argv) {
    game = WebGame::open(settingsOf(argc, argv));
    if (!game) return 1;
    // The browser calls frame() before each repaint; main returns and the page lives on.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

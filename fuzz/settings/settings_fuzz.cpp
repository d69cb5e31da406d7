// The settings store opening arbitrary bytes as its file: it may move the file aside and start
// fresh, never crash, and must then work.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

namespace fs = std::filesystem;

namespace {
fs::path folder;

void removeFolder() {
    fs::remove_all(folder);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    std::string pattern = (fs::temp_directory_path() / "vintaro-fuzz-settings-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    atexit(removeFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    std::ofstream(folder / "settings.db", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::SettingsStore store(folder);
    store.getBool("isfirst");
    store.getInt("usercoins");
    store.getFloat("scrollview_posy");
    store.getString("name");
    store.setInt("usercoins", 7);
    if (store.getInt("usercoins") != 7) __builtin_trap();
    return 0;
}

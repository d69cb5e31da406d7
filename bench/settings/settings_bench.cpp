// The settings store as the profile uses it: one committed write per change, reads on demand.
// A write waits for the disk, so it is measured in real time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "vintaro-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

void BM_SettingsSetInt(benchmark::State& state) {
    Folder folder;
    engine::SettingsStore store(folder.path);
    int value = 0;
    for (auto _ : state) store.setInt("usercoins", ++value);
}

void BM_SettingsGetInt(benchmark::State& state) {
    Folder folder;
    engine::SettingsStore store(folder.path);
    for (int level = 1; level <= 215; ++level) store.setInt("level_" + std::to_string(level), 3);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("level_100"));
}

// Another process holds the file: each set is kept in memory after one try that does not wait.
void BM_SettingsSetIntWhileLocked(benchmark::State& state) {
    Folder folder;
    engine::SettingsStore store(folder.path);
    sqlite3* other = nullptr;
    sqlite3_open((folder.path / "settings.db").c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    engine::setLogSink([](std::string_view) {});
    for (int level = 1; level <= 215; ++level) store.setInt("level_" + std::to_string(level), 3);
    int value = 0;
    for (auto _ : state) store.setInt("usercoins", ++value);
    engine::setLogSink({});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

// A file where the folder should be: each set tries to open the file again.
void BM_SettingsSetIntUnwritable(benchmark::State& state) {
    Folder folder;
    std::ofstream(folder.path / "file") << "not a folder";
    engine::setLogSink([](std::string_view) {});
    engine::SettingsStore store(folder.path / "file");
    int value = 0;
    for (auto _ : state) store.setInt("usercoins", ++value);
    engine::setLogSink({});
}

// Opening the store with a full profile: the integrity check runs here.
void BM_SettingsOpen(benchmark::State& state) {
    Folder folder;
    {
        engine::SettingsStore store(folder.path);
        for (int level = 1; level <= 215; ++level) {
            store.setBool("level" + std::to_string(level), true);
            store.setInt("level_" + std::to_string(level), 3);
        }
    }
    for (auto _ : state) engine::SettingsStore store(folder.path);
}

// A first launch: a new profile made, the first start and the first game's gifts committed,
// the store closed. Every sync to the disk is in it.
void BM_SettingsFirstLaunch(benchmark::State& state) {
    Folder folder;
    int launch = 0;
    for (auto _ : state) {
        engine::SettingsStore store(folder.path / std::to_string(++launch));
        store.batch([&] {
            store.setBool("isfirst", true);
            store.setInt("nextlevel", 1);
        });
        store.batch([&] {
            store.setBool("setIsFirstGame", true);
            store.setInt("usercoins", 100);
            for (const char* prop : {"propone", "proptwo", "propthree", "propfour"}) store.setInt(prop, 3);
        });
    }
}

BENCHMARK(BM_SettingsSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSetIntWhileLocked)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsSetIntUnwritable)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsGetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsOpen)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsFirstLaunch)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Runs the settings store against real SQLite files, each test in a temporary folder of its own.
 * Values are written through one store and usually read back through a second one opened on the
 * same folder, so the check covers what reached the disk and not just what the first store
 * remembers. The damage tests prepare a bad file before any store opens it, because opening is
 * what detects the damage and moves the file aside. Where messages matter, the log capture is
 * therefore created before the store.
 */
#include "engine/settings/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// The folder comes from a macro that the build has to define.
fs::path fixture(const std::string& name) {
    return fs::path(VINTARO_SETTINGS_FIXTURES) / name;
}

// Binary mode and stream buffer iterators keep every byte, whitespace included, so two results can
// be compared exactly. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the function returns. Existing content is replaced.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The moved-aside files, without what SQLite keeps beside them.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("settings.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

}  // namespace

TEST(SettingsStore, TypedValuesSurviveReopening) {
    TempFolder folder;
    // Pasted into SQL text, this would end the statement and drop the table; it is used both as a
    // key and as a value.
    const std::string hostile = "x'); DROP TABLE settings; --";
    {
        SettingsStore store(folder.path());
        store.setBool("isfirst", true);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // before the minus is applied.
        store.setInt("usercoins", -2147483647 - 1);
        store.setFloat("scrollview_posy", -1234.5f);
        // The explicit length keeps the zero byte and the "b" after it; without it the string
        // would end at "a".
        store.setString("name", std::string("a\0b", 3));
        store.setString(hostile, hostile);
        store.setInt("nextlevel", 3);
        store.setInt("nextlevel", 4);  // replaces
    }
    SettingsStore store(folder.path());
    EXPECT_EQ(store.filePath(), folder.path() / "settings.db");
    EXPECT_TRUE(store.getBool("isfirst"));
    EXPECT_EQ(store.getInt("usercoins"), -2147483647 - 1);
    EXPECT_EQ(store.getFloat("scrollview_posy"), -1234.5f);
    EXPECT_EQ(store.getString("name"), std::string("a\0b", 3));
    EXPECT_EQ(store.getString(hostile), hostile);
    EXPECT_EQ(store.getInt("nextlevel"), 4);
}

// A value is not converted between kinds: the int 3 stored below reads as "", false or the given
// 2.5, just as if the key were absent.
TEST(SettingsStore, MissingOrOtherKindReadsDefault) {
    TempFolder folder;
    SettingsStore store(folder.path());
    EXPECT_FALSE(store.getBool("level1"));
    EXPECT_EQ(store.getInt("usercoins"), 0);
    EXPECT_EQ(store.getFloat("scrollview_posy"), 0.0f);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getInt("usercoins", 100), 100);
    EXPECT_EQ(store.getString("name", "anon"), "anon");

    store.setInt("level_1", 3);
    EXPECT_EQ(store.getString("level_1"), "");
    EXPECT_FALSE(store.getBool("level_1"));
    EXPECT_EQ(store.getFloat("level_1", 2.5f), 2.5f);
}

TEST(SettingsStore, HasAndRemove) {
    TempFolder folder;
    SettingsStore store(folder.path());
    EXPECT_FALSE(store.has("music"));
    // A stored false still counts as present, which `getBool` alone could not show.
    store.setBool("music", false);
    EXPECT_TRUE(store.has("music"));
    store.remove("music");
    store.remove("never-set");
    EXPECT_FALSE(store.has("music"));
    // The first store is still open here, so the removal must already be committed for a second
    // one to see it.
    EXPECT_FALSE(SettingsStore(folder.path()).has("music"));
}

// The first variable is used as it stands, while the XDG folder gets "vintaro" appended. A
// relative XDG path is skipped in favour of the home folder.
TEST(SettingsStore, DataFolderComesFromTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/d/override", "/x", "/h", "/d/override"},
        {nullptr, "/x", "/h", "/x/vintaro"},
        {nullptr, "relative/xdg", "/h", "/h/.local/share/vintaro"},
        {nullptr, nullptr, "/h", "/h/.local/share/vintaro"},
    };
    // A null value removes the variable, which is different from setting it to an empty string.
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    const char* names[] = {"VINTARO_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    // The old values are copied into strings because later `setenv` calls may invalidate the
    // pointers `getenv` returned. An empty optional marks a variable that was not set.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names)
        saved.push_back(getenv(name) ? std::optional<std::string>(getenv(name)) : std::nullopt);

    for (const Case& c : cases) {
        set("VINTARO_DATA_DIR", c.dataDir);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        // A failed expectation does not leave the test, so the loop that restores the environment
        // still runs.
        EXPECT_EQ(engine::defaultDataDirectory(), fs::path(c.expected));
    }
    for (size_t i = 0; i < saved.size(); ++i) set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

TEST(SettingsStore, CreatesAMissingFolder) {
    TempFolder folder;
    fs::path nested = folder.path() / "a" / "b";
    SettingsStore(nested).setInt("usercoins", 7);
    EXPECT_EQ(SettingsStore(nested).getInt("usercoins"), 7);
}

// A file where the folder should be: nothing to read, changes kept until the folder can be made.
TEST(SettingsStore, UnusableFolderKeepsChangesUntilItCanBeWritten) {
    TempFolder folder;
    fs::path blocker = folder.path() / "file";
    writeFile(blocker, "not a folder");
    LogCapture log;
    SettingsStore store(blocker / "vintaro");
    EXPECT_EQ(store.filePath(), blocker / "vintaro" / "settings.db");
    // Five writes fail in a row, yet the log must hold a single line: the failure is reported
    // once, not per change.
    for (int coins = 1; coins <= 5; ++coins) store.setInt("usercoins", coins);
    EXPECT_EQ(store.getInt("usercoins"), 5);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("progress cannot be saved: cannot write " + store.filePath().string() +
                             " (unable to open database file: Not a directory)"))
        << log.lines[0];

    // With the file gone the same store can create its folder, and `flush()` writes the latest
    // value it kept, 5.
    fs::remove(blocker);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(log.contains("saved the changes kept in memory"));
    EXPECT_EQ(SettingsStore(blocker / "vintaro").getInt("usercoins"), 5);
}

// Each case leaves a file that is not a usable settings database in the folder. "corrupt_index"
// is a fuzz finding: it passes SQLite's quick check, yet every write to it failed.
class DamagedFile : public testing::TestWithParam<const char*> {
protected:
    // Call this before opening a store on the folder under test. A kind that matches no branch
    // leaves no file at all.
    void damage(const std::string& kind) {
        fs::path file = folder.path() / "settings.db";
        if (kind == "garbage") writeFile(file, "this is not a database, just some words\n");
        if (kind == "corrupt_index") fs::copy_file(fixture("corrupt_index.db"), file);
        if (kind == "truncated") {
            {
                // The inner scope closes this store before its file is cut. A hundred values of
                // 200 bytes fill several pages, so losing the last 4096 bytes still leaves rows to
                // recover.
                SettingsStore store(folder.path());
                for (int i = 0; i < kTruncatedKeys; ++i) store.setString("key" + std::to_string(i), kValue);
            }
            // The last page is lost, as when a copy stops short.
            fs::resize_file(file, fs::file_size(file) - 4096);
        }
        // "foreign" has a table of the right name with the wrong columns. "trigger" has plausible
        // columns, but each insert empties the table again, so a write would succeed and still be
        // lost.
        if (kind == "foreign" || kind == "trigger") {
            const char* sql =
                kind == "foreign"
                    ? "CREATE TABLE settings (a, b); INSERT INTO settings VALUES (1, 2)"
                    : "CREATE TABLE settings (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                      "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END";
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
    }
    static constexpr int kTruncatedKeys = 100;
    const std::string kValue = std::string(200, 'v');
    TempFolder folder;
};

TEST_P(DamagedFile, IsMovedAsideAndAFreshStoreStarts) {
    damage(GetParam());
    // Taken before the store opens the file, to prove later that moving it aside changed no byte.
    std::string original = readFile(folder.path() / "settings.db");
    LogCapture log;
    {
        SettingsStore store(folder.path());
        EXPECT_TRUE(log.contains("is damaged"));
        store.setInt("usercoins", 42);
        EXPECT_EQ(store.getInt("usercoins"), 42);
    }
    std::vector<fs::path> moved = damagedFiles(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(readFile(moved[0]) == original) << "the damaged file was changed";

    // The second opening must log nothing: the replacement file is sound and is not moved aside in
    // turn.
    log.lines.clear();
    EXPECT_EQ(SettingsStore(folder.path()).getInt("usercoins"), 42);
    EXPECT_TRUE(log.lines.empty());
}

// Each name runs through both parameterised tests and must match a branch in `damage()`.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile,
                         testing::Values("garbage", "truncated", "foreign", "trigger", "corrupt_index"));

TEST_P(DamagedFile, KeepsTheKeysThatCanStillBeRead) {
    damage(GetParam());
    SettingsStore store(folder.path());
    if (GetParam() == std::string("truncated")) {
        int kept = 0;
        for (int i = 0; i < kTruncatedKeys; ++i) {
            std::string key = "key" + std::to_string(i);
            // Keys on the lost page may be missing, but a key that is present must have its whole
            // value. The count after the loop keeps the test from passing when nothing was
            // recovered.
            if (!store.has(key)) continue;
            ++kept;
            EXPECT_EQ(store.getString(key), kValue);
        }
        EXPECT_GT(kept, 0);
    }
    if (GetParam() == std::string("corrupt_index")) {
        EXPECT_TRUE(store.getBool("isfirst"));
        EXPECT_EQ(store.getInt("level_1"), 3);
        EXPECT_EQ(store.getFloat("scrollview_posy"), -512.5f);
    }
}

TEST(SettingsStore, ABatchThatThrowsChangesNothing) {
    TempFolder folder;
    SettingsStore store(folder.path());
    store.setInt("usercoins", 5);
    // The exception undoes both writes and still reaches the caller. "owed" had no value before,
    // so it must be absent afterwards, not 0.
    EXPECT_THROW(store.batch([&] {
        store.setInt("usercoins", 100);
        store.setInt("owed", 0);
        throw std::runtime_error("credit refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(store.getInt("usercoins"), 5);
    EXPECT_FALSE(store.has("owed"));

    // An inner batch that throws, caught inside the outer one, undoes only its own changes.
    store.batch([&] {
        store.setInt("usercoins", 6);
        try {
            store.batch([&] {
                store.setInt("usercoins", 7);
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
    });
    // The inner batch falls back to 6, the value at its start, not to the 5 from before the outer
    // batch, which then commits normally.
    EXPECT_EQ(SettingsStore(folder.path()).getInt("usercoins"), 6);
}

// A profile the store cannot write for a while: another process holds the file, the folder is
// read-only, the disk is full. Changes are kept, read back, and written once the file takes
// them; the player is told once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/settings/settings_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/own_mounts.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

// Another process's connection to the profile, as the sqlite3 shell would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close(db_); }
    bool run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // What the file holds for the key, as another reader sees it; -1 when missing.
    int fileInt(const char* key) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : -1;
        sqlite3_finalize(select);
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

int countLines(const LogCapture& log, std::string_view text) {
    int count = 0;
    for (const std::string& line : log.lines) count += line.find(text) != std::string::npos;
    return count;
}

// A profile as a player leaves it: counter 42 and a key that will be removed.
void writeProfile(const fs::path& folder) {
    SettingsStore store(folder);
    store.setInt("counter", 42);
    store.setBool("music", true);
}

// The changes a session makes while the file cannot take them: many sets, a remove.
void playOn(SettingsStore& store) {
    for (int i = 0; i <= 300; ++i) store.setInt("counter", 42 + i % 2 + (i == 300));
    store.remove("music");
    store.setString("name", "kept");
}

void expectPlayedOn(const SettingsStore& store) {
    EXPECT_EQ(store.getInt("counter"), 43);
    EXPECT_FALSE(store.has("music"));
    EXPECT_EQ(store.getString("name"), "kept");
}

// Opens a profile that cannot be written and plays on it: it reads what the file holds, keeps
// what is set, and says why, once.
std::unique_ptr<SettingsStore> openAndPlayOn(const fs::path& folder, const std::string& reason) {
    LogCapture log;
    auto store = std::make_unique<SettingsStore>(folder);
    EXPECT_EQ(store->getInt("counter"), 42);
    EXPECT_TRUE(store->getBool("music"));
    playOn(*store);
    expectPlayedOn(*store);
    EXPECT_EQ(log.lines, std::vector<std::string>{"settings: progress cannot be saved: cannot write " +
                                                  store->filePath().string() + " (" + reason +
                                                  "); playing on the 2 keys read from it, with changes "
                                                  "kept in memory"});
    return store;
}

}  // namespace

// How another process holds the file, and how the kept changes reach it once it lets go.
class LockedFile : public testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(LockedFile, ChangesAreKeptAndWrittenWhenTheLockGoes) {
    auto [lock, saving] = GetParam();
    TempFolder folder;
    writeProfile(folder.path());
    OtherConnection other(folder.path() / "settings.db");
    LogCapture log;
    auto store = std::make_unique<SettingsStore>(folder.path());

    ASSERT_TRUE(other.run(lock));
    ASSERT_TRUE(other.run("INSERT OR REPLACE INTO settings VALUES ('other', 'int', 7)"));
    playOn(*store);
    expectPlayedOn(*store);
    EXPECT_EQ(countLines(log, "settings:"), 1);
    EXPECT_TRUE(
        log.contains("cannot save to " + store->filePath().string() + " for now (database is locked)"));
    EXPECT_EQ(other.fileInt("counter"), 42);

    std::string how = saving;
    if (how == "flush") {
        EXPECT_FALSE(store->flush());  // waits a moment, in vain
    }
    ASSERT_TRUE(other.run("COMMIT"));
    EXPECT_EQ(other.fileInt("counter"), 42);
    if (how == "a later set") store->setInt("level_1", 3);
    if (how == "flush") {
        EXPECT_TRUE(store->flush());
    }
    if (how == "exit") store.reset();
    EXPECT_EQ(other.fileInt("counter"), 43);
    EXPECT_EQ(other.fileInt("music"), -1);
    EXPECT_EQ(other.fileInt("other"), 7) << "the other process's own change is kept";
    EXPECT_EQ(countLines(log, "saved the changes kept in memory"), 1);
    expectPlayedOn(SettingsStore(folder.path()));
}

INSTANTIATE_TEST_SUITE_P(Locks, LockedFile,
                         testing::Combine(testing::Values("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"),
                                          testing::Values("a later set", "flush", "exit")));

// Held before the store opens, so that it cannot even read: the store reads what the file
// itself holds and writes once the other process has gone.
TEST(LockedFile, ALockThatKeepsReadersOutAtOpen) {
    TempFolder folder;
    writeProfile(folder.path());
    auto other = std::make_unique<OtherConnection>(folder.path() / "settings.db");
    ASSERT_TRUE(
        other->run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                   "INSERT OR REPLACE INTO settings VALUES ('other', 'int', 7); COMMIT"));
    std::unique_ptr<SettingsStore> store = openAndPlayOn(folder.path(), "database is locked");
    other.reset();
    EXPECT_TRUE(store->flush());
    OtherConnection reader(folder.path() / "settings.db");
    EXPECT_EQ(reader.fileInt("counter"), 43);
    EXPECT_EQ(reader.fileInt("music"), -1);
    EXPECT_EQ(reader.fileInt("other"), 7);
}

// ---------------------------------------------------------------- read-only folders, full disks

namespace {

// Fills a small disk to the last byte.
void fill(const fs::path& file) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char block[4096] = {};
    while (write(fd, block, sizeof block) > 0) {
    }
    while (write(fd, block, 1) > 0) {
    }
    close(fd);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(UnwritableFolder, IsReadAndPlayedOnUntilItCanBeWritten) {
    TempFolder folder;
    writeProfile(folder.path());
    runWithOwnMounts([&] {
        std::string before = readFile(folder.path() / "settings.db");
        setReadOnly(folder.path(), true);
        std::unique_ptr<SettingsStore> store =
            openAndPlayOn(folder.path(), "attempt to write a readonly database");
        EXPECT_FALSE(store->flush());
        EXPECT_EQ(readFile(folder.path() / "settings.db"), before);

        setReadOnly(folder.path(), false);
        EXPECT_TRUE(store->flush());
        expectPlayedOn(SettingsStore(folder.path()));
    });
}

// A new profile in a folder that cannot be written, or cannot be made: the line names the
// folder's reason, not the missing file that SQLite tried to read last.
TEST(UnwritableFolder, ANewProfileNamesTheFoldersReason) {
    const struct {
        const char* name;
        const char* data;  // the data folder, inside the read-only one
    } cases[] = {{"the folder itself", ""}, {"a folder to be made in it", "vintaro/data"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        runWithOwnMounts([&] {
            setReadOnly(folder.path(), true);
            LogCapture log;
            SettingsStore store(folder.path() / c.data);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], "settings: progress cannot be saved: cannot write " +
                                        store.filePath().string() +
                                        " (unable to open database file: Read-only file system); playing on "
                                        "a new profile, with changes kept in memory");
        });
    }
}

// Links in the place of the profile or of SQLite's files beside it: nothing is written where
// they point, a dangling one's target is not made, and the game plays on in memory, said once
// at open and once for what is lost at exit.
TEST(UnwritableFolder, ALinkInTheProfilesPlaceIsNeverWrittenThrough) {
    const struct {
        const char* name;
        const char* link;    // in the data folder
        const char* target;  // in another folder: a profile, an empty file, or nothing
        const char* reason;
        const char* playing;
    } cases[] = {
        {"to a profile", "settings.db", "profile", "it is a symbolic link", "a new profile"},
        {"to an empty file", "settings.db", "empty", "it is a symbolic link", "a new profile"},
        {"dangling", "settings.db", "", "it is a symbolic link", "a new profile"},
        {"beside the profile", "settings.db-wal", "",
         "unable to open database file: Too many levels of symbolic links", "the 2 keys read from it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, elsewhere;
        fs::path target = elsewhere.path() / "settings.db";
        if (std::string(c.target) == "profile") writeProfile(elsewhere.path());
        if (std::string(c.target) == "empty") std::ofstream{target};
        if (std::string(c.link) != "settings.db") writeProfile(folder.path());
        std::string before = fs::exists(target) ? readFile(target) : "";
        fs::create_symlink(target, folder.path() / c.link);
        {
            LogCapture log;
            SettingsStore store(folder.path());
            store.setInt("counter", 7);
            EXPECT_EQ(store.getInt("counter"), 7);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], "settings: progress cannot be saved: cannot write " +
                                        store.filePath().string() + " (" + c.reason + "); playing on " +
                                        c.playing + ", with changes kept in memory");
        }
        EXPECT_EQ(fs::exists(target) ? readFile(target) : "", before);
        EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), *c.target ? 1 : 0);
        EXPECT_EQ(fs::symlink_status(folder.path() / c.link).type(), fs::file_type::symlink);
    }
}

// A profile hidden for a while behind a file that cannot be read (as a damaged file in a
// read-only folder): the game plays on a new profile and never writes it over the real one.
TEST(UnwritableFolder, AProfileThatCannotBeReadIsNeverWrittenOver) {
    TempFolder folder, elsewhere;
    writeProfile(folder.path());
    fs::path garbage = elsewhere.path() / "garbage";
    std::ofstream(garbage) << "not a database";
    fs::path file = folder.path() / "settings.db";
    runWithOwnMounts([&] {
        ASSERT_EQ(mount(garbage.c_str(), file.c_str(), nullptr, MS_BIND, nullptr), 0);
        LogCapture log;
        auto store = std::make_unique<SettingsStore>(folder.path());
        EXPECT_TRUE(log.contains("playing on a new profile, with changes kept in memory"));
        store->setInt("counter", 1);
        EXPECT_EQ(store->getInt("counter"), 1);

        ASSERT_EQ(umount(file.c_str()), 0);
        EXPECT_FALSE(store->flush());
        store.reset();
        EXPECT_TRUE(log.contains("progress not saved: 1 change could not be written"));
        EXPECT_EQ(SettingsStore(folder.path()).getInt("counter"), 42);
    });
}

// A small disk of its own, filled up while the game runs and before it starts.
class FullDisk : public testing::TestWithParam<bool> {};

TEST_P(FullDisk, KeepsChangesUntilThereIsRoom) {
    bool fullAtOpen = GetParam();
    TempFolder folder;
    runWithOwnMounts([&] {
        ASSERT_EQ(mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=256k"), 0);
        writeProfile(folder.path());
        fs::path filler = folder.path() / "filler";
        auto store = fullAtOpen ? nullptr : std::make_unique<SettingsStore>(folder.path());
        fill(filler);
        LogCapture log;
        if (fullAtOpen) store = std::make_unique<SettingsStore>(folder.path());
        EXPECT_EQ(store->getInt("counter"), 42);
        playOn(*store);
        expectPlayedOn(*store);
        EXPECT_EQ(countLines(log, "settings:"), 1);
        EXPECT_TRUE(log.contains("No space left on device") || log.contains("disk is full")) << log.lines[0];

        fs::remove(filler);
        EXPECT_TRUE(store->flush());
        store.reset();
        expectPlayedOn(SettingsStore(folder.path()));
        umount(folder.path().c_str());
    });
}

// SQLite's log beside the file grew before the disk filled up: writing starts again at its
// beginning, and nothing needs keeping.
TEST(FullDisk, WritesOnInTheRoomTheLogAlreadyHas) {
    TempFolder folder;
    runWithOwnMounts([&] {
        ASSERT_EQ(mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=256k"), 0);
        writeProfile(folder.path());
        SettingsStore store(folder.path());
        for (int i = 0; i < 20; ++i) store.setInt("counter", i);
        fill(folder.path() / "filler");
        LogCapture log;
        playOn(store);
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        OtherConnection other(folder.path() / "settings.db");
        EXPECT_EQ(other.fileInt("counter"), 43);
        EXPECT_EQ(other.fileInt("music"), -1);
    });
}

INSTANTIATE_TEST_SUITE_P(Moments, FullDisk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AtOpen" : "WhilePlaying";
                         });

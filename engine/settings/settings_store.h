#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A persistent, typed key-value store: one SQLite file, "settings.db", in a data folder.
// Every set is its own committed transaction (a batch commits its sets together), so a crash or
// kill of the game loses nothing that was set.
// A missing key reads as false, 0, 0.0 or "", or as the default passed in; so does a key
// written with a different kind (an int read as a string, for example). An int of the file
// beyond 32 bits reads as the nearest that fits, with a log line.
// A change the file cannot take now (another process holds it, the disk is full) is kept in
// memory, read back as it was set, and written with a later change or by flush(). A file that
// cannot be written at all (a read-only folder, a lock or a full disk at open) is read into
// memory and played on the same way. A damaged file is moved aside and a fresh store started
// with the keys that could still be read from it. A symbolic link, a FIFO or anything else but a
// regular file in the file's place is neither read nor written: the game plays on a new profile
// in memory. Each of these is logged once.
class SettingsStore {
public:
    // A key's value of one kind; none for a key that is missing or removed.
    using Value = std::variant<std::monostate, bool, int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
        bool operator==(const Entry&) const = default;
    };

    // Opens the store in `directory`, creating the folder if needed; an empty path means
    // defaultDataDirectory().
    explicit SettingsStore(const std::filesystem::path& directory = {});
    // Flushes; what still cannot be written is logged.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes the current file (as the destructor does) and opens the store in another folder
    // (empty: the default one).
    void open(const std::filesystem::path& directory = {});

    bool getBool(std::string_view key, bool defaultValue = false) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool has(std::string_view key) const;
    void remove(std::string_view key);

    // Runs `writes` and commits every set and remove made inside it as one transaction: a kill
    // keeps all of them or none. Batches nest; only the outermost one commits. An exception
    // thrown by `writes` undoes its changes and goes on to the caller.
    void batch(const std::function<void()>& writes);

    // Writes the changes kept in memory, waiting a moment for another process's lock; true when
    // none is left. The app calls it when the game goes to the background.
    bool flush();

    // The profile's file, also while it cannot be written.
    const std::filesystem::path& filePath() const { return filePath_; }

    // Every key and its value, in key order, the changes kept in memory included: the whole
    // profile, as a replay starts from it.
    std::vector<Entry> entries() const;
    // Makes the store hold exactly `entries` (keys without a value are left out), in one commit.
    void replaceAll(const std::vector<Entry>& entries);

    // Called after every commit that reached the file (the kill tests die at one).
    std::function<void()> onCommit;

private:
    enum class Outcome { Opened, Damaged, Unusable, Refused };

    // A database and the statements prepared on it.
    struct Connection {
        Connection() = default;
        Connection(Connection&& other) noexcept;
        Connection& operator=(Connection&& other) noexcept;
        ~Connection();
        bool prepare();
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
        sqlite3_stmt* erase = nullptr;
    };

    Outcome openFile(int lockWaitMs);
    void playInMemory(const std::filesystem::path& source, bool read);
    // Copies into the open store the keys that can still be read from `file`; their count, or -1
    // when the file cannot be read at all.
    int copyKeys(const std::filesystem::path& file);
    int copyRows(sqlite3_stmt* rows);
    void close();
    Value lookup(std::string_view key) const;
    // Logs an int of the file that does not fit in 32 bits.
    void noteBeyondInt(std::string_view key, sqlite3_stmt* row) const;
    void change(std::string_view key, Value value);
    bool save(int lockWaitMs);
    bool writeUnsaved(int lockWaitMs);
    int commitUnsaved();
    bool write(const std::string& key, const Value& value);

    Connection connection_;
    // The connection holds a copy of what the file gave, in memory; the file is not written.
    bool inMemory_ = false;
    // The file is there but could not be read, so it is never written in this run.
    bool fileUnread_ = false;
    std::filesystem::path filePath_;
    std::string failure_;  // why the file could not be opened or written, last time
    // Changes that are not in the file yet, by key.
    std::map<std::string, Value, std::less<>> unsaved_;
    bool unsavedLogged_ = false;
    mutable std::set<std::string> beyondIntNoted_;  // "key=value" already logged
    int batchDepth_ = 0;
};

// $VINTARO_DATA_DIR when set, else $XDG_DATA_HOME/vintaro, else ~/.local/share/vintaro.
std::filesystem::path defaultDataDirectory();

// The process-wide store, opened in defaultDataDirectory() on first use. The app's data-folder
// option calls settings().open(folder) before anything reads it.
SettingsStore& settings();

}  // namespace engine

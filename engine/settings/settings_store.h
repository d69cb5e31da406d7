#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A persistent, typed key-value store: one SQLite file, "settings.db", in a data folder.
// Every set is its own committed transaction, so a crash or kill of the game loses nothing that
// was set.
// A missing key reads as false, 0, 0.0 or "", or as the default passed in; so does a key
// written with a different kind (an int read as a string, for example).
// A damaged file is moved aside and a fresh store started with the keys that could still be
// read from it; a folder that cannot be written leaves the store working in memory for the rest
// of the run. Both are logged.
class SettingsStore {
public:
    // Opens the store in `directory`, creating the folder if needed; an empty path means
    // defaultDataDirectory().
    explicit SettingsStore(const std::filesystem::path& directory = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Closes the current file and opens the store in another folder (empty: the default one).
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

    // The file in use; empty while the store works in memory.
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    // Any matches a key of every kind.
    enum class Kind { Bool, Int, Float, String, Any };
    enum class Outcome { Opened, Damaged, Unusable };

    Outcome openFile(const std::filesystem::path& file);
    void openInMemory();
    bool prepareStatements();
    // Copies into the open store the keys that can still be read from a damaged file.
    void salvage(const std::filesystem::path& damaged);
    void close();
    template <class T, class ReadColumn>
    T read(std::string_view key, Kind kind, T defaultValue, ReadColumn readColumn) const;
    template <class BindValue>
    void write(std::string_view key, Kind kind, BindValue bindValue);
    void execute(sqlite3_stmt* statement, std::string_view key, const char* verb);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::filesystem::path filePath_;
    int lastError_ = 0;  // why the last file could not be opened
    int batchDepth_ = 0;
};

// $VINTARO_DATA_DIR when set, else $XDG_DATA_HOME/vintaro, else ~/.local/share/vintaro.
std::filesystem::path defaultDataDirectory();

// The process-wide store, opened in defaultDataDirectory() on first use. The app's data-folder
// option calls settings().open(folder) before anything reads it.
SettingsStore& settings();

}  // namespace engine

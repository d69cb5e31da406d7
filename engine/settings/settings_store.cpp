#include "engine/settings/settings_store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";
// SQLite keeps these beside a database; they belong to it and move with it.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kKindNames[] = {"bool", "int", "float", "string"};

// Errors that say the file is not a usable settings database, as opposed to a folder or
// disk that cannot be used.
bool isDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_OK when integrity_check finds nothing wrong, SQLITE_CORRUPT when it finds damage, else
// the error that kept it from running. The file is small, so the full check costs little.
int integrityCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        auto verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (code == SQLITE_ROW)
            code = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(check);
    return code;
}

constexpr const char* kSchema = "CREATE TABLE settings (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

// A file with nothing in it gets the table. Any other must hold exactly that table, so that a
// file from elsewhere, or one with triggers of its own, is never written into: SQLITE_NOTADB.
int createOrCheckSchema(sqlite3* db) {
    sqlite3_stmt* list = nullptr;
    int code = sqlite3_prepare_v2(
        db, "SELECT sql FROM sqlite_master WHERE name <> 'sqlite_autoindex_settings_1'", -1, &list, nullptr);
    int objects = 0;
    bool ours = false;
    while (code == SQLITE_OK && (code = sqlite3_step(list)) == SQLITE_ROW) {
        auto sql = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
        ++objects;
        ours = sql && std::string_view(sql) == kSchema;
        code = SQLITE_OK;
    }
    sqlite3_finalize(list);
    if (code != SQLITE_DONE) return code;
    if (objects == 0) return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    return objects == 1 && ours ? SQLITE_OK : SQLITE_NOTADB;
}

fs::path withSuffix(fs::path path, const std::string& suffix) {
    return path += suffix;
}

// Renames the file (and what SQLite keeps beside it) to "settings.db.damaged-<time>"; returns
// the new name.
std::optional<fs::path> moveAside(const fs::path& file, const char* reason) {
    std::string stamp = ".damaged-" + std::to_string(std::time(nullptr));
    fs::path target = withSuffix(file, stamp);
    for (int n = 2; fs::exists(target); ++n) target = withSuffix(file, stamp + "-" + std::to_string(n));

    std::error_code error;
    fs::rename(file, target, error);
    if (error) {
        log("settings: %s is damaged (%s) and cannot be moved aside: %s", file.c_str(), reason,
            error.message().c_str());
        return std::nullopt;
    }
    for (const char* suffix : kSidecarSuffixes) {
        fs::rename(withSuffix(file, suffix), withSuffix(target, suffix), error);
    }
    log("settings: %s is damaged (%s); moved it to %s and started a fresh store", file.c_str(), reason,
        target.c_str());
    return target;
}

}  // namespace

SettingsStore::SettingsStore(const fs::path& directory) {
    open(directory);
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::open(const fs::path& directory) {
    close();
    fs::path folder = directory.empty() ? defaultDataDirectory() : directory;
    std::error_code error;
    fs::create_directories(folder, error);
    fs::path file = folder / kFileName;

    Outcome outcome = openFile(file);
    if (outcome == Outcome::Damaged) {
        std::optional<fs::path> damaged = moveAside(file, sqlite3_errstr(lastError_));
        if (damaged) outcome = openFile(file);
        if (outcome == Outcome::Opened) salvage(*damaged);
    }
    if (outcome == Outcome::Opened) return;

    log("settings: cannot use %s (%s); settings are kept in memory for this run", file.c_str(),
        sqlite3_errstr(lastError_));
    openInMemory();
}

SettingsStore::Outcome SettingsStore::openFile(const fs::path& file) {
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main")) code = SQLITE_READONLY;
    // Another instance of the game may hold the file for a moment.
    if (code == SQLITE_OK) sqlite3_busy_timeout(db_, 1000);
    // Checked before anything is written, so a file moved aside keeps its bytes.
    if (code == SQLITE_OK) code = integrityCheck(db_);
    if (code == SQLITE_OK) code = createOrCheckSchema(db_);
    if (code == SQLITE_OK && !prepareStatements()) code = sqlite3_extended_errcode(db_);
    // WAL, synced to the disk at checkpoints: every commit is in the file before the call
    // returns, so a killed process loses nothing it committed, and a write costs no disk wait
    // on the main thread. Only a power cut may take back the last commits; it never damages the
    // file.
    if (code == SQLITE_OK && !run(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) {
        code = sqlite3_extended_errcode(db_);
    }

    if (code == SQLITE_OK) {
        filePath_ = file;
        return Outcome::Opened;
    }
    lastError_ = code;
    close();
    return isDamage(code) ? Outcome::Damaged : Outcome::Unusable;
}

void SettingsStore::openInMemory() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || createOrCheckSchema(db_) != SQLITE_OK ||
        !prepareStatements()) {
        close();
    }
}

bool SettingsStore::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT kind, value FROM settings WHERE key = ?1", -1, &select_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
}

void SettingsStore::salvage(const fs::path& damaged) {
    sqlite3* old = nullptr;
    sqlite3_stmt* rows = nullptr;
    int count = 0;
    // The table is read on its own, without the key index, which may be what is damaged. A
    // writable schema lets SQLite read a file shorter than its header says.
    if (sqlite3_open_v2(damaged.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        run(old, "PRAGMA writable_schema = ON") &&
        sqlite3_prepare_v2(old, "SELECT key, kind, value FROM settings NOT INDEXED", -1, &rows, nullptr) ==
            SQLITE_OK) {
        run(db_, "BEGIN");
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column) {
                sqlite3_bind_value(upsert_, column + 1, sqlite3_column_value(rows, column));
            }
            if (sqlite3_step(upsert_) == SQLITE_DONE) ++count;
            sqlite3_reset(upsert_);
        }
        run(db_, "COMMIT");
    }
    sqlite3_finalize(rows);
    sqlite3_close(old);
    if (count > 0) log("settings: recovered %d keys from %s", count, damaged.c_str());
}

void SettingsStore::close() {
    for (sqlite3_stmt** statement : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    filePath_.clear();
}

template <class T, class ReadColumn>
T SettingsStore::read(std::string_view key, Kind kind, T defaultValue, ReadColumn readColumn) const {
    if (!select_) return defaultValue;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    T value = defaultValue;
    int code = sqlite3_step(select_);
    if (code == SQLITE_ROW) {
        auto storedKind = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        if (kind == Kind::Any || std::string_view(storedKind ? storedKind : "") == kKindNames[int(kind)]) {
            value = readColumn(select_);
        }
    } else if (code != SQLITE_DONE) {
        log("settings: cannot read \"%.*s\": %s", int(key.size()), key.data(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    return value;
}

template <class BindValue>
void SettingsStore::write(std::string_view key, Kind kind, BindValue bindValue) {
    if (!upsert_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, kKindNames[int(kind)], -1, SQLITE_STATIC);
    bindValue(upsert_, 3);
    execute(upsert_, key, "write");
}

void SettingsStore::execute(sqlite3_stmt* statement, std::string_view key, const char* verb) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log("settings: cannot %s \"%.*s\": %s", verb, int(key.size()), key.data(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(statement);
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    return read(key, Kind::Bool, defaultValue,
                [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1) != 0; });
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return read(key, Kind::Int, defaultValue, [](sqlite3_stmt* row) { return sqlite3_column_int(row, 1); });
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, Kind::Float, defaultValue,
                [](sqlite3_stmt* row) { return static_cast<float>(sqlite3_column_double(row, 1)); });
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return read(key, Kind::String, std::string(defaultValue), [](sqlite3_stmt* row) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))) : std::string();
    });
}

void SettingsStore::setBool(std::string_view key, bool value) {
    write(key, Kind::Bool, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value ? 1 : 0); });
}

void SettingsStore::setInt(std::string_view key, int value) {
    write(key, Kind::Int, [value](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void SettingsStore::setFloat(std::string_view key, float value) {
    write(key, Kind::Float, [value](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    write(key, Kind::String, [value](sqlite3_stmt* s, int i) {
        sqlite3_bind_text(s, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SettingsStore::has(std::string_view key) const {
    return read(key, Kind::Any, false, [](sqlite3_stmt*) { return true; });
}

void SettingsStore::remove(std::string_view key) {
    if (!delete_) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    execute(delete_, key, "remove");
}

void SettingsStore::batch(const std::function<void()>& writes) {
    // A savepoint per level: the outermost one is the transaction, inner ones can be undone alone.
    std::string name = "batch" + std::to_string(batchDepth_);
    bool open = db_ && run(db_, ("SAVEPOINT " + name).c_str());
    ++batchDepth_;
    try {
        writes();
    } catch (...) {
        --batchDepth_;
        if (open) run(db_, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
        throw;
    }
    --batchDepth_;
    if (open && !run(db_, ("RELEASE " + name).c_str())) {
        log("settings: cannot commit a batch of changes: %s", sqlite3_errmsg(db_));
        run(db_, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str());
    }
}

fs::path defaultDataDirectory() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string dir = variable("VINTARO_DATA_DIR"); !dir.empty()) return dir;
    // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
    if (fs::path xdg = variable("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "vintaro";
    if (std::string home = variable("HOME"); !home.empty()) return fs::path(home) / ".local/share/vintaro";
    return "vintaro-data";
}

SettingsStore& settings() {
    static SettingsStore store;
    return store;
}

}  // namespace engine

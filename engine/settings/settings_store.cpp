#include "engine/settings/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/files/regular_file.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";
// SQLite keeps these beside a database; they belong to it and move with it.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

// By a value's kind: the value's alternative less one.
constexpr const char* kKindNames[] = {"bool", "int", "float", "string"};

// At open and in a flush, another instance of the game may hold the file for a moment. A set
// never waits: what the file cannot take at once is kept for later.
constexpr int kLockWaitMs = 1000;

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

// The pages the file holds; 0 for a new one.
int pageCount(sqlite3* db) {
    sqlite3_stmt* count = nullptr;
    int pages = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        pages = sqlite3_column_int(count, 0);
    }
    sqlite3_finalize(count);
    return pages;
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

// WAL, synced to the disk at checkpoints: every commit is in the file before the call returns,
// so a killed process loses nothing it committed, and a write costs no disk wait on the main
// thread. Only a power cut may take back the last commits; it never damages the file. A new file
// is made unsynced (eight syncs fewer): a power cut can only damage an empty profile, which is
// then started afresh. Any other file must be ours before anything is written to it.
int setUp(sqlite3* db) {
    bool fresh = pageCount(db) == 0;
    if (fresh && !run(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL")) {
        return sqlite3_extended_errcode(db);
    }
    int code = createOrCheckSchema(db);
    if (code == SQLITE_OK && !run(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) {
        code = sqlite3_extended_errcode(db);
    }
    return code;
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

// SQLite's reason, with the system's where a file or folder could not be used.
std::string reasonOf(int code, sqlite3* db) {
    std::string reason = sqlite3_errstr(code);
    int primary = code & 0xff;
    int systemError = db ? sqlite3_system_errno(db) : 0;
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && systemError != 0) {
        reason += std::string(": ") + std::strerror(systemError);
    }
    return reason;
}

// SQLite gives the errno of its last try, which for a profile not made yet is its read-only
// open of a file that is not there: the folder's own reason is the one that counts. Empty when
// the folder is not the problem.
std::string folderProblem(const fs::path& file, const std::error_code& madeFolder) {
    if (madeFolder) return madeFolder.message();
    std::error_code error;
    bool missing = fs::symlink_status(file, error).type() == fs::file_type::not_found;
    if (missing && faccessat(AT_FDCWD, file.parent_path().c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return std::strerror(errno);
    }
    return "";
}

// A "file:" name, for SQLite's query parameters.
std::string uriOf(const fs::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// An int of the file written by something else may not fit in 32 bits: it reads as the nearest
// that does, never cut to its low bits (2^63 - 1 as -1, 4294967291 as -5).
int clampedInt(sqlite3_int64 stored) {
    return static_cast<int>(std::clamp<sqlite3_int64>(stored, INT_MIN, INT_MAX));
}

// The stored value of a row whose kind and value are the columns from `first`; none for a kind
// this store does not write.
template <class Value>
Value rowValueAt(sqlite3_stmt* row, int first) {
    auto kind = reinterpret_cast<const char*>(sqlite3_column_text(row, first));
    std::string_view name = kind ? kind : "";
    if (name == "bool") return sqlite3_column_int(row, first + 1) != 0;
    if (name == "int") return clampedInt(sqlite3_column_int64(row, first + 1));
    if (name == "float") return static_cast<float>(sqlite3_column_double(row, first + 1));
    if (name != "string") return {};
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, first + 1));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, first + 1)))
                : std::string();
}

template <class Value>
void bindValue(sqlite3_stmt* statement, int index, const Value& value) {
    if (auto flag = std::get_if<bool>(&value)) sqlite3_bind_int(statement, index, *flag ? 1 : 0);
    if (auto number = std::get_if<int>(&value)) sqlite3_bind_int(statement, index, *number);
    if (auto real = std::get_if<float>(&value)) sqlite3_bind_double(statement, index, *real);
    if (auto text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
}

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

template <class T, class Value>
T valueOr(const Value& value, T fallback) {
    const T* stored = std::get_if<T>(&value);
    return stored ? *stored : fallback;
}

}  // namespace

// ---------------------------------------------------------------- connection

SettingsStore::Connection::Connection(Connection&& other) noexcept {
    *this = std::move(other);
}

// Swaps, so that the moved-from connection closes what this one had.
SettingsStore::Connection& SettingsStore::Connection::operator=(Connection&& other) noexcept {
    std::swap(db, other.db);
    std::swap(select, other.select);
    std::swap(upsert, other.upsert);
    std::swap(erase, other.erase);
    return *this;
}

SettingsStore::Connection::~Connection() {
    for (sqlite3_stmt* statement : {select, upsert, erase}) sqlite3_finalize(statement);
    sqlite3_close(db);
}

bool SettingsStore::Connection::prepare() {
    return sqlite3_prepare_v2(db, "SELECT kind, value FROM settings WHERE key = ?1", -1, &select, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)",
                              -1, &upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
}

// ---------------------------------------------------------------- opening

SettingsStore::SettingsStore(const fs::path& directory) {
    open(directory);
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::open(const fs::path& directory) {
    close();
    filePath_ = (directory.empty() ? defaultDataDirectory() : directory) / kFileName;
    fs::path source = filePath_;
    Outcome outcome = openFile(kLockWaitMs);
    if (outcome == Outcome::Damaged) {
        std::optional<fs::path> damaged = moveAside(filePath_, failure_.c_str());
        if (damaged) {
            source = *damaged;
            outcome = openFile(kLockWaitMs);
        }
        if (outcome == Outcome::Opened) {
            int count = copyKeys(source);
            if (count > 0) log("settings: recovered %d keys from %s", count, source.c_str());
        }
    }
    if (outcome != Outcome::Opened) playInMemory(source, outcome != Outcome::Refused);
}

SettingsStore::Outcome SettingsStore::openFile(int lockWaitMs) {
    std::error_code madeFolder;
    fs::create_directories(filePath_.parent_path(), madeFolder);
    // A link, a FIFO or a device in the file's place is never opened: SQLite would write where it
    // points, or wait on it.
    if (std::string refused = whyNotARegularFile(filePath_); !refused.empty()) {
        failure_ = refused;
        return Outcome::Refused;
    }
    Connection file;
    int code = sqlite3_open_v2(filePath_.c_str(), &file.db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (code == SQLITE_OK && sqlite3_db_readonly(file.db, "main")) code = SQLITE_READONLY;
    if (code == SQLITE_OK) sqlite3_busy_timeout(file.db, lockWaitMs);
    // Checked before anything is written, so a file moved aside keeps its bytes.
    if (code == SQLITE_OK) code = integrityCheck(file.db);
    if (code == SQLITE_OK) code = setUp(file.db);
    if (code == SQLITE_OK && !file.prepare()) code = sqlite3_extended_errcode(file.db);
    if (code != SQLITE_OK) {
        std::string folder = (code & 0xff) == SQLITE_CANTOPEN ? folderProblem(filePath_, madeFolder) : "";
        failure_ =
            folder.empty() ? reasonOf(code, file.db) : std::string(sqlite3_errstr(code)) + ": " + folder;
        return isDamage(code) ? Outcome::Damaged : Outcome::Unusable;
    }
    sqlite3_busy_timeout(file.db, kLockWaitMs);
    connection_ = std::move(file);
    inMemory_ = false;
    return Outcome::Opened;
}

// The file cannot be written: the game plays on what can be read from it, and a later write
// or flush tries the file again. A file that is there but cannot be read is never written
// over: it may hold a whole profile. A refused one is not read either.
void SettingsStore::playInMemory(const fs::path& source, bool read) {
    std::string reason = failure_;
    Connection memory;
    if (sqlite3_open(":memory:", &memory.db) == SQLITE_OK && createOrCheckSchema(memory.db) == SQLITE_OK &&
        memory.prepare()) {
        connection_ = std::move(memory);
    }
    inMemory_ = true;
    int count = read ? copyKeys(source) : -1;
    std::error_code error;
    fileUnread_ = count < 0 && fs::symlink_status(filePath_, error).type() != fs::file_type::not_found;
    std::string playing = count < 0 ? "a new profile" : "the " + std::to_string(count) + " keys read from it";
    log("settings: progress cannot be saved: cannot write %s (%s); playing on %s, with changes kept in "
        "memory",
        filePath_.c_str(), reason.c_str(), playing.c_str());
    unsavedLogged_ = true;
}

int SettingsStore::copyKeys(const fs::path& file) {
    // Read-only first. Then without locks, for a file that another process holds exclusively or
    // whose folder cannot take SQLite's files beside it: that reads what the file itself holds.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* source = nullptr;
        sqlite3_stmt* rows = nullptr;
        // The table is read on its own, without the key index, which may be what is damaged. A
        // writable schema lets SQLite read a file shorter than its header says.
        bool readable = sqlite3_open_v2(uriOf(file, query).c_str(), &source,
                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                        run(source, "PRAGMA writable_schema = ON") &&
                        sqlite3_prepare_v2(source, "SELECT key, kind, value FROM settings NOT INDEXED", -1,
                                           &rows, nullptr) == SQLITE_OK;
        int count = readable ? copyRows(rows) : 0;
        sqlite3_finalize(rows);
        sqlite3_close(source);
        if (readable) return count;
    }
    return -1;
}

int SettingsStore::copyRows(sqlite3_stmt* rows) {
    if (!connection_.upsert) return 0;
    int count = 0;
    run(connection_.db, "BEGIN");
    while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            sqlite3_bind_value(connection_.upsert, column + 1, sqlite3_column_value(rows, column));
        }
        if (sqlite3_step(connection_.upsert) == SQLITE_DONE) ++count;
        sqlite3_reset(connection_.upsert);
    }
    run(connection_.db, "COMMIT");
    return count;
}

void SettingsStore::close() {
    if (!flush()) {
        log("settings: progress not saved: %zu change%s could not be written to %s (%s)", unsaved_.size(),
            unsaved_.size() == 1 ? "" : "s", filePath_.c_str(), failure_.c_str());
    }
    unsaved_.clear();
    unsavedLogged_ = false;
    connection_ = Connection();
    inMemory_ = false;
    fileUnread_ = false;
    filePath_.clear();
}

// ---------------------------------------------------------------- reading and writing

SettingsStore::Value SettingsStore::lookup(std::string_view key) const {
    if (auto found = unsaved_.find(key); found != unsaved_.end()) return found->second;
    sqlite3_stmt* select = connection_.select;
    if (!select) return {};
    bindKey(select, key);
    Value value;
    int code = sqlite3_step(select);
    if (code == SQLITE_ROW) {
        value = rowValueAt<Value>(select, 0);
        noteBeyondInt(key, select);
    } else if (code != SQLITE_DONE) {
        log("settings: cannot read \"%.*s\": %s", int(key.size()), key.data(),
            sqlite3_errmsg(connection_.db));
    }
    sqlite3_reset(select);
    return value;
}

// Once for each key and value, not at every read.
void SettingsStore::noteBeyondInt(std::string_view key, sqlite3_stmt* row) const {
    auto kind = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    sqlite3_int64 stored = sqlite3_column_int64(row, 1);
    if (!kind || std::string_view(kind) != "int" || stored == clampedInt(stored)) return;
    if (!beyondIntNoted_.insert(std::string(key) + "=" + std::to_string(stored)).second) return;
    log("settings: \"%.*s\" holds %lld, beyond a 32-bit int; read as %d", int(key.size()), key.data(),
        static_cast<long long>(stored), clampedInt(stored));
}

void SettingsStore::change(std::string_view key, Value value) {
    auto found = unsaved_.find(key);
    if (found != unsaved_.end()) {
        found->second = std::move(value);
    } else {
        unsaved_.emplace(std::string(key), std::move(value));
    }
    if (batchDepth_ == 0) save(0);
}

bool SettingsStore::save(int lockWaitMs) {
    if (unsaved_.empty()) return true;
    if (batchDepth_ > 0) return false;
    bool saved =
        (!inMemory_ || (!fileUnread_ && openFile(lockWaitMs) == Outcome::Opened)) && writeUnsaved(lockWaitMs);
    if (!saved) {
        if (!unsavedLogged_) {
            log("settings: cannot save to %s for now (%s); changes are kept in memory and saved when it can "
                "be "
                "written",
                filePath_.c_str(), failure_.c_str());
        }
        unsavedLogged_ = true;
        return false;
    }
    if (unsavedLogged_) log("settings: saved the changes kept in memory to %s", filePath_.c_str());
    unsavedLogged_ = false;
    unsaved_.clear();
    if (onCommit) onCommit();
    return true;
}

bool SettingsStore::writeUnsaved(int lockWaitMs) {
    sqlite3* db = connection_.db;
    if (!db) return false;
    sqlite3_busy_timeout(db, lockWaitMs);
    int code = commitUnsaved();
    // A full disk may still leave room in the log SQLite keeps beside the file: once the log's
    // pages are copied into the file, writing starts again at its beginning.
    if ((code & 0xff) == SQLITE_FULL) {
        run(db, "PRAGMA wal_checkpoint(RESTART)");
        code = commitUnsaved();
    }
    sqlite3_busy_timeout(db, kLockWaitMs);
    return code == SQLITE_OK;
}

// Every unsaved change in one transaction, so that a batch among them stays whole.
int SettingsStore::commitUnsaved() {
    sqlite3* db = connection_.db;
    bool written = run(db, "BEGIN IMMEDIATE");
    for (auto change = unsaved_.begin(); written && change != unsaved_.end(); ++change) {
        written = write(change->first, change->second);
    }
    written = written && run(db, "COMMIT");
    if (written) return SQLITE_OK;
    int code = sqlite3_extended_errcode(db);
    failure_ = sqlite3_errmsg(db);
    if (!sqlite3_get_autocommit(db)) run(db, "ROLLBACK");
    return code;
}

bool SettingsStore::write(const std::string& key, const Value& value) {
    bool removal = std::holds_alternative<std::monostate>(value);
    sqlite3_stmt* statement = removal ? connection_.erase : connection_.upsert;
    bindKey(statement, key);
    if (!removal) {
        sqlite3_bind_text(statement, 2, kKindNames[value.index() - 1], -1, SQLITE_STATIC);
        bindValue(statement, 3, value);
    }
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

void SettingsStore::batch(const std::function<void()>& writes) {
    // What the changes go back to if `writes` throws.
    std::map<std::string, Value, std::less<>> before = unsaved_;
    ++batchDepth_;
    try {
        writes();
    } catch (...) {
        --batchDepth_;
        unsaved_ = std::move(before);
        throw;
    }
    --batchDepth_;
    if (batchDepth_ == 0) save(0);
}

bool SettingsStore::flush() {
    return save(kLockWaitMs);
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::map<std::string, Value, std::less<>> all;
    sqlite3_stmt* rows = nullptr;
    if (connection_.db && sqlite3_prepare_v2(connection_.db, "SELECT key, kind, value FROM settings", -1,
                                             &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            auto key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            // The kind and the value are the row's columns 1 and 2.
            all[key ? key : ""] = rowValueAt<Value>(rows, 1);
        }
    }
    sqlite3_finalize(rows);
    for (const auto& [key, value] : unsaved_) all[key] = value;
    std::vector<Entry> list;
    for (auto& [key, value] : all) {
        if (!std::holds_alternative<std::monostate>(value)) list.push_back({key, std::move(value)});
    }
    return list;
}

void SettingsStore::replaceAll(const std::vector<Entry>& wanted) {
    batch([&] {
        for (const Entry& entry : entries()) remove(entry.key);
        for (const Entry& entry : wanted) change(entry.key, entry.value);
    });
}

bool SettingsStore::getBool(std::string_view key, bool defaultValue) const {
    return valueOr(lookup(key), defaultValue);
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return valueOr(lookup(key), defaultValue);
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    return valueOr(lookup(key), defaultValue);
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    return valueOr(lookup(key), std::string(defaultValue));
}

void SettingsStore::setBool(std::string_view key, bool value) {
    change(key, value);
}

void SettingsStore::setInt(std::string_view key, int value) {
    change(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    change(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    change(key, std::string(value));
}

bool SettingsStore::has(std::string_view key) const {
    return !std::holds_alternative<std::monostate>(lookup(key));
}

void SettingsStore::remove(std::string_view key) {
    change(key, std::monostate());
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

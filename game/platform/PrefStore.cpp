#include "game/platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "game/platform/AppServices.h"

namespace hw {

std::unique_ptr<PrefStore> PrefStore::s_instance;

namespace {
const char* const c_memoryPath = ":memory:";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a reused statement when a call is done with it, whatever path it leaves by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Values the game can read back: ints in int range and text. Anything else reads as absent.
std::optional<PrefStore::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return PrefStore::Value(static_cast<int>(value));
        }
        case SQLITE_TEXT:
            return PrefStore::Value(ColumnText(statement, column));
        default:
            return std::nullopt;
    }
}

bool IsCorruption(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The database and its -wal/-shm are the player's own data: owner-only. SQLite gives the
// -wal and -shm files the permissions of the database file, so fixing that one suffices for
// new files; leftovers from an older run are tightened too.
void RestrictPermissions(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string side = path + suffix;
        if (::access(side.c_str(), F_OK) == 0) ::chmod(side.c_str(), 0600);
    }
}

// Renames a damaged database (and its -wal/-shm, which must not meet a fresh database)
// to a free "<path>.corruptN" name. Returns the new name, or empty if it could not move.
std::string MoveAside(const std::string& path) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string aside = path + ".corrupt" + (attempt ? std::to_string(attempt) : "");
        std::error_code error;
        if (std::filesystem::exists(aside, error) || error) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return "";
        for (const char* suffix : {"-wal", "-shm"}) {
            std::string side = path + suffix;
            if (::access(side.c_str(), F_OK) == 0 && ::rename(side.c_str(), (aside + suffix).c_str()) != 0)
                ::unlink(side.c_str());
        }
        return aside;
    }
    return "";
}
}  // namespace

struct PrefStore::Statements {
    Statement get, set, has, remove, removeAll, all;
};

namespace {
// A store that cannot be opened: why, and whether the file itself is damaged.
struct SetupError {
    std::string message;
    bool corrupt = false;
};

// Runs one setup statement; for the pragmas that answer, checks the answer.
bool Exec(sqlite3* db, SetupError& error, const char* sql, const char* expected = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
        if (code == SQLITE_ROW && expected && ColumnText(raw, 0) != expected) {
            error = {std::string(sql) + " answered \"" + ColumnText(raw, 0) + "\"", true};
            return false;
        }
        if (code == SQLITE_ROW || code == SQLITE_DONE) return true;
    }
    error = {sqlite3_errmsg(db), IsCorruption(sqlite3_extended_errcode(db))};
    return false;
}

bool Prepare(sqlite3* db, SetupError& error, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        error = {sqlite3_errmsg(db), IsCorruption(sqlite3_extended_errcode(db))};
        sqlite3_finalize(raw);
        return false;
    }
    statement.reset(raw);
    return true;
}
}  // namespace

struct PrefStore::OpenError : SetupError {};

PrefStore::PrefStore(sqlite3* db, std::string path)
    : _db(db), _path(std::move(path)), _statements(std::make_unique<Statements>()) {}

PrefStore::~PrefStore() {
    // Statements first: a connection with live statements does not close.
    _statements.reset();
    sqlite3_close_v2(_db);
}

std::unique_ptr<PrefStore> PrefStore::Create(const std::string& path, OpenError& error) {
    bool inMemory = path == c_memoryPath;
    if (!inMemory) RestrictPermissions(path);
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefStore> store(new PrefStore(db, path));
    if (code != SQLITE_OK) {
        error = {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsCorruption(code)};
        return nullptr;
    }
    // Another process (a dump tool) may hold the file briefly; wait rather than fail.
    sqlite3_busy_timeout(db, 2000);
    // synchronous=NORMAL: in WAL mode a commit then survives any crash or kill of the process,
    // which is what players meet, and costs no fsync on the main thread. FULL would add an
    // fsync to every commit, several times the cost, only to guard the last commits against a
    // power loss; Flush() gives that guarantee at moments the game chooses. Automatic
    // checkpoints stay at SQLite's default: a stall of a few milliseconds every thousand pages
    // or so is the price of a log that never grows without bound.
    bool ready = Exec(db, error, "PRAGMA journal_mode=WAL", inMemory ? "memory" : "wal") &&
                 Exec(db, error, "PRAGMA synchronous=NORMAL") && Exec(db, error, "PRAGMA quick_check", "ok") &&
                 Exec(db, error, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    // Keys and values are always bound, never spliced into the SQL.
    Statements& s = *store->_statements;
    ready = ready && Prepare(db, error, "SELECT value FROM prefs WHERE key = ?1", s.get) &&
            Prepare(db, error,
                    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                    s.set) &&
            Prepare(db, error, "SELECT 1 FROM prefs WHERE key = ?1", s.has) &&
            Prepare(db, error, "DELETE FROM prefs WHERE key = ?1", s.remove) &&
            Prepare(db, error, "DELETE FROM prefs", s.removeAll) &&
            Prepare(db, error, "SELECT key, value FROM prefs ORDER BY key", s.all);
    return ready ? std::move(store) : nullptr;
}

bool PrefStore::IsOpen() { return s_instance != nullptr; }

PrefStore& PrefStore::Instance() {
    if (!s_instance) {
        Log::Error("PrefStore used before it was opened: keeping preferences in memory for this run");
        OpenInMemory();
    }
    return *s_instance;
}

void PrefStore::Open(const std::string& folder) {
    AppServices::CreateFolder(folder);
    OpenFile((std::filesystem::path(folder) / "prefs.db").string());
}

void PrefStore::OpenFile(const std::string& path) {
    Close();
    OpenError error;
    auto store = Create(path, error);
    if (!store && error.corrupt) {
        // A damaged file is kept for inspection, never overwritten; the game starts afresh.
        std::string reason = error.message;
        std::string aside = MoveAside(path);
        if (!aside.empty()) {
            Log::Error("Preference store " + path + " is damaged (" + reason + "); moved it to " + aside +
                       " and started a new one");
            store = Create(path, error);
        }
    }
    if (!store) {
        // Unreadable, locked or unmovable: leave the file alone so nothing in it is lost.
        Log::Error("Can't open preference store " + path + " (" + error.message +
                   "); keeping preferences in memory for this run");
        store = Create(c_memoryPath, error);
    }
    s_instance = std::move(store);
}

void PrefStore::OpenInMemory() {
    Close();
    OpenError error;
    s_instance = Create(c_memoryPath, error);
}

void PrefStore::Close() { s_instance.reset(); }

void PrefStore::LogError(const char* action) const {
    Log::Error(std::string("PrefStore ") + action + " failed: " + sqlite3_errmsg(_db));
}

bool PrefStore::Step(sqlite3_stmt* statement, const char* action) {
    int code = sqlite3_step(statement);
    if (code == SQLITE_ROW || code == SQLITE_DONE) return code == SQLITE_ROW;
    LogError(action);
    return false;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) {
    sqlite3_stmt* get = _statements->get.get();
    StatementUse use(get);
    BindText(get, 1, key);
    if (!Step(get, "read")) return defaultValue;
    auto value = ColumnValue(get, 0);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

void PrefStore::SetInt(const std::string& key, int value) {
    sqlite3_stmt* set = _statements->set.get();
    StatementUse use(set);
    BindText(set, 1, key);
    sqlite3_bind_int(set, 2, value);
    Step(set, "write");
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    sqlite3_stmt* get = _statements->get.get();
    StatementUse use(get);
    BindText(get, 1, key);
    if (!Step(get, "read") || sqlite3_column_type(get, 0) != SQLITE_TEXT) return defaultValue;
    return ColumnText(get, 0);
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_stmt* set = _statements->set.get();
    StatementUse use(set);
    BindText(set, 1, key);
    BindText(set, 2, value);
    Step(set, "write");
}

bool PrefStore::HasKey(const std::string& key) {
    sqlite3_stmt* has = _statements->has.get();
    StatementUse use(has);
    BindText(has, 1, key);
    return Step(has, "read");
}

void PrefStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* remove = _statements->remove.get();
    StatementUse use(remove);
    BindText(remove, 1, key);
    Step(remove, "delete");
}

void PrefStore::DeleteAll() {
    StatementUse use(_statements->removeAll.get());
    Step(_statements->removeAll.get(), "delete-all");
}

void PrefStore::Flush() {
    if (_path == c_memoryPath) return;
    int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) LogError("flush");
}

std::vector<std::pair<std::string, PrefStore::Value>> PrefStore::All() {
    std::vector<std::pair<std::string, Value>> entries;
    sqlite3_stmt* all = _statements->all.get();
    StatementUse use(all);
    while (Step(all, "read")) {
        if (auto value = ColumnValue(all, 1)) entries.emplace_back(ColumnText(all, 0), std::move(*value));
    }
    return entries;
}

}  // namespace hw

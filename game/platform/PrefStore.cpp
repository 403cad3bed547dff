#include "game/platform/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace hw {

std::unique_ptr<PrefStore> PrefStore::s_instance;
std::uint64_t PrefStore::s_serials = 0;

namespace {
const char* const c_memoryPath = ":memory:";
const char* const c_fileName = "prefs.db";
// The checkpointer moves the log into the file at most this often: the longest a power loss
// may reach back.
constexpr auto c_checkpointInterval = std::chrono::milliseconds(500);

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

// Values another program put in the file that the game cannot read (ColumnValue above): each
// key is named once when the file is opened, so that a hand-edited save does not lose a value
// unseen. Its value stays until the game sets the key; hostile files are not logged beyond a
// few dozen keys.
void ReportUnreadableValues(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT key, typeof(value) FROM prefs WHERE typeof(value) NOT IN ('integer', 'text') "
                           "OR (typeof(value) = 'integer' AND value NOT BETWEEN -2147483648 AND 2147483647) ORDER BY key",
                           -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return;
    }
    constexpr int MaxReported = 32;
    int count = 0;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        if (++count > MaxReported) continue;
        const std::string type = ColumnText(raw, 1);
        const std::string what = type == "integer" ? "a whole number beyond the int range"
                                 : type == "real"  ? "a real number"
                                 : type == "blob"  ? "binary data"
                                                   : "no value";
        Log::Error("Stored " + ColumnText(raw, 0) + " holds " + what +
                   ", which the game does not store; it reads as absent until the game sets it");
    }
    if (count > MaxReported)
        Log::Error("... and " + std::to_string(count - MaxReported) + " more stored values the game cannot read");
    sqlite3_finalize(raw);
}

bool IsCorruption(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::string ErrnoText() { return std::strerror(errno); }

bool IsSymlink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The save folder holds the whole save: folders created for it are the owner's alone. Folders
// that already exist keep their modes (the player may point --save-dir anywhere).
bool CreateOwnerOnlyFolder(const std::string& folder, std::string& error) {
    std::filesystem::path path(folder);
    std::filesystem::path partial;
    for (const auto& part : path) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "can't create folder " + partial.string() + ": " + ErrnoText();
        return false;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "can't create folder " + folder + ": a file is in the way";
        return false;
    }
    return true;
}

// Locks the folder for this process (released by closing the descriptor, also when the process
// dies). -1 with errno EWOULDBLOCK when another process holds it; -1 with another errno when the
// folder cannot be opened, in which case nothing in it can be written either.
int LockFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The database and its -wal/-shm are the player's own data: owner-only. SQLite gives the
// -wal and -shm files the permissions of the database file, so fixing that one suffices for
// new files; leftovers from an older run are tightened too. Never through a link (checked by
// the caller for the side files).
void RestrictPermissions(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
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

// Copies a file that must not be a link, byte for byte, into a new owner-only file.
bool CopyFile(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = out >= 0;
    char buffer[1 << 16];
    while (ok) {
        ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < count;) {
            ssize_t written = ::write(out, buffer + done, static_cast<std::size_t>(count - done));
            if (written < 0 && errno == EINTR) continue;
            ok = written > 0;
            done += written;
        }
    }
    ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}

using Rows = std::vector<std::pair<std::string, PrefStore::Value>>;

// Reads every row of a database that this process may not write, log included: SQLite needs to
// write beside a WAL database even to read it, so it reads a private copy. None when the file
// cannot be read or is damaged.
std::optional<Rows> ReadPrivateCopy(const std::string& path, std::string& why) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-save-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        why = "no room for a private copy: " + ErrnoText();
        return std::nullopt;
    }
    const std::string folder = pattern;
    const std::string copy = folder + "/" + c_fileName;
    std::optional<Rows> rows;
    if (!CopyFile(path, copy)) {
        why = "can't read it: " + ErrnoText();
    } else {
        // A log left by a killed game holds its last commits.
        if (::access((path + "-wal").c_str(), F_OK) == 0 && !IsSymlink(path + "-wal")) CopyFile(path + "-wal", copy + "-wal");
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &raw, nullptr) == SQLITE_OK) {
                Statement all(raw);
                ReportUnreadableValues(db);
                rows.emplace();
                int code;
                while ((code = sqlite3_step(raw)) == SQLITE_ROW)
                    if (auto value = ColumnValue(raw, 1)) rows->emplace_back(ColumnText(raw, 0), std::move(*value));
                if (code != SQLITE_DONE) {
                    why = sqlite3_errmsg(db);
                    rows.reset();
                }
            } else {
                // A file without the table is an empty store; anything else is damage.
                std::string message = sqlite3_errmsg(db);
                if (message.find("no such table") != std::string::npos)
                    rows.emplace();
                else
                    why = message;
            }
        } else {
            why = db ? sqlite3_errmsg(db) : "out of memory";
        }
        sqlite3_close_v2(db);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return rows;
}
}  // namespace

// One change to the store, kept while its group is open in case the file refuses it.
struct PrefStore::Change {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind = Kind::Set;
    std::string key;
    Value value;
};

struct PrefStore::Statements {
    Statement get, set, has, remove, removeAll, all, begin, commit, rollback;
};

// A thread with its own connection that checkpoints the log soon after commits, so that the
// frame thread never runs a checkpoint (and its syncs) inside a set.
class PrefStore::Checkpointer {
public:
    static std::unique_ptr<Checkpointer> Start(const std::string& path) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
            Log::Error(std::string("PrefStore checkpoints stay on the writer: ") + (db ? sqlite3_errmsg(db) : "no memory"));
            sqlite3_close_v2(db);
            return nullptr;
        }
        return std::unique_ptr<Checkpointer>(new Checkpointer(db));
    }
    ~Checkpointer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
        sqlite3_close_v2(_db);
    }
    // Called by SQLite on the writer's thread after each commit.
    static int OnCommit(void* self, sqlite3*, const char*, int) {
        auto* checkpointer = static_cast<Checkpointer*>(self);
        {
            std::lock_guard<std::mutex> lock(checkpointer->_mutex);
            checkpointer->_due = true;
        }
        checkpointer->_wake.notify_one();
        return SQLITE_OK;
    }

private:
    explicit Checkpointer(sqlite3* db) : _db(db), _thread([this] { Run(); }) {}

    void Run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _due || _stop; });
            if (_stop) return;
            _due = false;
            lock.unlock();
            // Passive: copies what it can without waiting for, or holding up, the writer.
            sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
            _wake.wait_for(lock, c_checkpointInterval, [this] { return _stop; });
        }
    }

    sqlite3* _db;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _due = false;
    bool _stop = false;
    std::thread _thread;
};

// A store that cannot be opened: why, and whether the file itself is damaged.
struct PrefStore::OpenError {
    std::string message;
    bool corrupt = false;
};

namespace {
// Runs one setup statement; for the pragmas that answer, checks the answer. Only an integrity
// check's wrong answer means damage.
bool Exec(sqlite3* db, std::string& message, bool& corrupt, const char* sql, const char* expected = nullptr,
          bool wrongAnswerIsDamage = false) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
        if (code == SQLITE_ROW && expected && ColumnText(raw, 0) != expected) {
            message = std::string(sql) + " answered \"" + ColumnText(raw, 0) + "\"";
            corrupt = wrongAnswerIsDamage;
            return false;
        }
        if (code == SQLITE_ROW || code == SQLITE_DONE) return true;
    }
    message = sqlite3_errmsg(db);
    corrupt = IsCorruption(sqlite3_extended_errcode(db));
    return false;
}

bool Prepare(sqlite3* db, std::string& message, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        message = sqlite3_errmsg(db);
        sqlite3_finalize(raw);
        return false;
    }
    statement.reset(raw);
    return true;
}
}  // namespace

PrefStore::PrefStore(sqlite3* db, std::string path)
    : _db(db), _path(std::move(path)), _statements(std::make_unique<Statements>()), _serial(++s_serials) {}

PrefStore::~PrefStore() {
    if (_groupDepth > 0) {
        // Closed inside a change: what it set so far is kept rather than lost.
        _groupDepth = 1;
        EndGroup();
    }
    // The checkpointer's connection first, so that the writer's close is the last one and folds
    // the log into the file; statements before their connection, which does not close with them.
    if (_checkpointer) sqlite3_wal_hook(_db, nullptr, nullptr);
    _checkpointer.reset();
    _statements.reset();
    sqlite3_close_v2(_db);
    if (_folderLock >= 0) ::close(_folderLock);
}

std::unique_ptr<PrefStore> PrefStore::Create(const std::string& path, OpenError& error) {
    bool inMemory = path == c_memoryPath;
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? 0 : SQLITE_OPEN_NOFOLLOW);
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    std::unique_ptr<PrefStore> store(new PrefStore(db, path));
    if (code != SQLITE_OK) {
        error = {db ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsCorruption(code)};
        return nullptr;
    }
    // A file the player made read-only is read, never replaced or moved.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        error = {"the file is read-only", false};
        return nullptr;
    }
    // Another process (a dump tool) may hold the file briefly; wait rather than fail.
    sqlite3_busy_timeout(db, 2000);
    // synchronous=NORMAL: in WAL mode a commit then survives any crash or kill of the process,
    // which is what players meet, and costs no sync on the frame thread. FULL would add a sync
    // to every commit, several times the cost, to guard the last commits against a power loss;
    // the checkpointer's syncs shortly after each commit, and Flush(), narrow that instead.
    std::string& message = error.message;
    bool& corrupt = error.corrupt;
    bool ready = Exec(db, message, corrupt, "PRAGMA journal_mode=WAL", inMemory ? "memory" : "wal") &&
                 Exec(db, message, corrupt, "PRAGMA synchronous=NORMAL") &&
                 Exec(db, message, corrupt, "PRAGMA quick_check", "ok", true) &&
                 Exec(db, message, corrupt,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    // Keys and values are always bound, never spliced into the SQL.
    Statements& s = *store->_statements;
    ready = ready && Prepare(db, message, "SELECT value FROM prefs WHERE key = ?1", s.get) &&
            Prepare(db, message,
                    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                    s.set) &&
            Prepare(db, message, "SELECT 1 FROM prefs WHERE key = ?1", s.has) &&
            Prepare(db, message, "DELETE FROM prefs WHERE key = ?1", s.remove) &&
            Prepare(db, message, "DELETE FROM prefs", s.removeAll) &&
            Prepare(db, message, "SELECT key, value FROM prefs ORDER BY key", s.all) &&
            Prepare(db, message, "BEGIN IMMEDIATE", s.begin) && Prepare(db, message, "COMMIT", s.commit) &&
            Prepare(db, message, "ROLLBACK", s.rollback);
    if (!ready) return nullptr;
    if (!inMemory) {
        ReportUnreadableValues(db);
        // Checkpoints belong to the checkpointer; with none, SQLite's own automatic ones stay.
        store->_checkpointer = Checkpointer::Start(path);
        if (store->_checkpointer) sqlite3_wal_hook(db, &Checkpointer::OnCommit, store->_checkpointer.get());
    }
    return store;
}

std::unique_ptr<PrefStore> PrefStore::CreateInMemory() {
    OpenError error;
    auto store = Create(c_memoryPath, error);
    if (!store) Log::Error("PrefStore: can't create an in-memory store: " + error.message);
    return store;
}

bool PrefStore::IsOpen() { return s_instance != nullptr; }

PrefStore& PrefStore::Instance() {
    if (!s_instance) {
        Log::Error("PrefStore used before it was opened: keeping preferences in memory for this run");
        OpenInMemory();
    }
    return *s_instance;
}

PrefStore::OpenState PrefStore::Open(const std::string& folder) {
    Close();
    std::string error;
    if (!CreateOwnerOnlyFolder(folder, error)) {
        s_instance = CreateInMemory();
        s_instance->_saveProblem = error;
        Log::Error("Can't save progress: " + error + "; keeping it in memory for this run");
        return OpenState::CannotSave;
    }
    return OpenFile((std::filesystem::path(folder) / c_fileName).string());
}

PrefStore::OpenState PrefStore::OpenFile(const std::string& path) {
    Close();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    int lock = LockFolder(folder);
    if (lock < 0 && errno == EWOULDBLOCK) {
        s_instance = CreateInMemory();
        s_instance->_saveProblem = "another game is using the save folder " + (folder.empty() ? "." : folder);
        Log::Error("Can't save progress: " + s_instance->_saveProblem);
        return OpenState::InUse;
    }
    // A folder that cannot even be opened cannot be written either: the file is read below.
    return OpenLocked(path, lock);
}

PrefStore::OpenState PrefStore::OpenLocked(const std::string& path, int folderLock) {
    std::string problem;
    if (IsSymlink(path) || IsSymlink(path + "-wal") || IsSymlink(path + "-shm"))
        problem = path + " (or its -wal or -shm) is a symbolic link, which the game does not follow";
    else if (folderLock < 0)
        problem = "can't open the save folder: " + ErrnoText();

    std::unique_ptr<PrefStore> store;
    OpenError error;
    if (problem.empty()) {
        RestrictPermissions(path);
        store = Create(path, error);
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
        if (!store) problem = "can't write " + path + " (" + error.message + ")";
    }
    if (store) {
        store->_folderLock = folderLock;
        s_instance = std::move(store);
        return OpenState::Saving;
    }

    // Unwritable, locked or unmovable: the file is left alone, and the game goes on in memory
    // from what it holds.
    store = CreateInMemory();
    std::string why;
    std::optional<Rows> rows;
    if (!IsSymlink(path) && ::access(path.c_str(), F_OK) == 0) rows = ReadPrivateCopy(path, why);
    if (rows) {
        PrefStore& memory = *store;
        memory.BeginGroup();
        for (auto& [key, value] : *rows) memory.Write({Change::Kind::Set, key, value});
        memory.EndGroup();
    }
    store->_saveProblem = problem;
    store->_folderLock = folderLock;
    s_instance = std::move(store);
    Log::Error("Can't save progress: " + problem + "; " +
               (rows ? "playing on from what it holds, in memory"
                     : why.empty() ? "keeping progress in memory for this run"
                                   : "and can't read it either (" + why + "); keeping progress in memory for this run"));
    return OpenState::CannotSave;
}

void PrefStore::OpenInMemory() {
    Close();
    s_instance = CreateInMemory();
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

bool PrefStore::Run(sqlite3_stmt* statement) {
    StatementUse use(statement);
    int code = sqlite3_step(statement);
    return code == SQLITE_DONE || code == SQLITE_ROW;
}

// ---- Reads ----

std::optional<PrefStore::Value> PrefStore::Get(const std::string& key) {
    if (auto known = _reads.find(key); known != _reads.end()) return known->second;
    sqlite3_stmt* get = _statements->get.get();
    StatementUse use(get);
    BindText(get, 1, key);
    int code = sqlite3_step(get);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        // Not known either way: the next read asks the database again.
        LogError("read");
        return std::nullopt;
    }
    std::optional<Value> value = code == SQLITE_ROW ? ColumnValue(get, 0) : std::nullopt;
    _reads.emplace(key, value);
    return value;
}

int PrefStore::GetInt(const std::string& key, int defaultValue) {
    auto value = Get(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto value = Get(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : defaultValue;
}

bool PrefStore::HasKey(const std::string& key) {
    sqlite3_stmt* has = _statements->has.get();
    StatementUse use(has);
    BindText(has, 1, key);
    return Step(has, "read");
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

// ---- Writes ----

void PrefStore::SetInt(const std::string& key, int value) { Write({Change::Kind::Set, key, value}); }

void PrefStore::SetString(const std::string& key, const std::string& value) { Write({Change::Kind::Set, key, value}); }

void PrefStore::DeleteKey(const std::string& key) { Write({Change::Kind::Delete, key, 0}); }

void PrefStore::DeleteAll() { Write({Change::Kind::DeleteAll, {}, 0}); }

bool PrefStore::Apply(const Change& change) {
    switch (change.kind) {
        case Change::Kind::Set: {
            sqlite3_stmt* set = _statements->set.get();
            StatementUse use(set);
            BindText(set, 1, change.key);
            if (auto* number = std::get_if<int>(&change.value))
                sqlite3_bind_int(set, 2, *number);
            else
                BindText(set, 2, std::get<std::string>(change.value));
            int code = sqlite3_step(set);
            return code == SQLITE_DONE;
        }
        case Change::Kind::Delete: {
            sqlite3_stmt* remove = _statements->remove.get();
            StatementUse use(remove);
            BindText(remove, 1, change.key);
            return sqlite3_step(remove) == SQLITE_DONE;
        }
        case Change::Kind::DeleteAll:
            return Run(_statements->removeAll.get());
    }
    return false;
}

void PrefStore::Remember(const Change& change) {
    switch (change.kind) {
        case Change::Kind::Set:
            _reads.insert_or_assign(change.key, change.value);
            break;
        case Change::Kind::Delete:
            _reads.insert_or_assign(change.key, std::nullopt);
            break;
        case Change::Kind::DeleteAll:
            _reads.clear();
            break;
    }
}

void PrefStore::Write(Change change) {
    if (_groupDepth > 0) {
        _pending.push_back(change);
        if (Apply(change)) {
            Remember(change);
            return;
        }
        FallBackToMemory(sqlite3_errmsg(_db), _pending);
        return;
    }
    if (Apply(change)) {
        Remember(change);
        ++_commits;
        return;
    }
    FallBackToMemory(sqlite3_errmsg(_db), {change});
}

void PrefStore::BeginGroup() {
    if (_groupDepth++ > 0) return;
    _pending.clear();
    if (!Run(_statements->begin.get())) {
        // Nothing of the group reached the file yet; from here it goes to memory.
        std::string reason = sqlite3_errmsg(_db);
        FallBackToMemory(reason, {});
    }
}

void PrefStore::EndGroup() {
    if (_groupDepth <= 0 || --_groupDepth > 0) return;
    if (Run(_statements->commit.get()))
        ++_commits;
    else
        FallBackToMemory(sqlite3_errmsg(_db), _pending);
    _pending.clear();
}

void PrefStore::FallBackToMemory(const std::string& reason, const std::vector<Change>& unsaved) {
    // What the store holds from here on is rebuilt below (or, in memory, not known for sure).
    _reads.clear();
    if (_path == c_memoryPath) {
        LogError("write");
        return;
    }
    // Whatever of an open group did reach the database is undone: it is replayed below.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    Rows rows = All();
    std::unique_ptr<PrefStore> memory = CreateInMemory();
    if (!memory) return;
    memory->BeginGroup();
    for (auto& [key, value] : rows) memory->Write({Change::Kind::Set, key, value});
    for (const Change& change : unsaved) memory->Write(change);
    memory->EndGroup();
    // This store stays the instance (callers hold references to it); it takes the memory
    // connection, and the file's goes away with `memory`.
    sqlite3_wal_hook(_db, nullptr, nullptr);
    _checkpointer.reset();
    std::swap(_db, memory->_db);
    std::swap(_statements, memory->_statements);
    std::string filePath = _path;
    _path = c_memoryPath;
    _saveProblem = "can't write " + filePath + " (" + reason + ")";
    if (_groupDepth > 0) Run(_statements->begin.get());
    Log::Error("Can't save progress: " + _saveProblem + "; keeping it in memory for this run");
}

void PrefStore::Flush() {
    if (_path == c_memoryPath) return;
    int code = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) LogError("flush");
}

// ---- Groups ----

PrefStore::Group::Group() : _serial(Instance()._serial) { s_instance->BeginGroup(); }

PrefStore::Group::~Group() {
    // A store closed or replaced meanwhile has ended its groups itself.
    if (s_instance && s_instance->_serial == _serial) s_instance->EndGroup();
}

}  // namespace hw

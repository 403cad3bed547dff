#pragma once
// The preference store: key -> int or text, kept in one SQLite table in the save folder. The
// game has no save action, so every set is committed when it happens; a killed process loses
// nothing that was set. One store serves the run (Instance()); tests open fresh in-memory stores.
//
// Durability: WAL with synchronous=NORMAL. A set that returned survives a kill or crash of the
// process at once; a power loss may take the sets of the last moment, never the file. A thread
// of the store's own moves the log into the database file shortly after each commit (syncing
// both), so the frame never waits for a disk sync or a checkpoint, and a power loss takes at
// most the sets of about the last half second. Flush() syncs everything at once.
//
// The sets of one change (a room change, a purchase, a chest) go into one Group: they commit
// together or not at all.
//
// Reads are answered from a copy of what the database returned or accepted, kept per key: a
// room build reads the same few flags dozens of times. The copy changes only after the
// database took a write; a write it refused falls back to memory, which drops the whole copy.
// The store is the file's only writer while it is open (it locks the folder), so the copy
// cannot go stale.
//
// One game per save folder: the store locks the folder while it is open; a second game finds
// it InUse. When the file cannot be written (a read-only file or folder, a full disk, a file
// that is a symbolic link) the store reads what it can, keeps the game going in memory and
// CanSave() turns false; nothing of the file is changed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hw {

class PrefStore {
public:
    using Value = std::variant<int, std::string>;

    enum class OpenState {
        Saving,      // the file is open for reading and writing
        CannotSave,  // the game goes on in memory; SaveProblem() says why
        InUse,       // another game holds the save folder; the game goes on in memory
    };

    // The store of this run. Used before any Open, it opens an in-memory store and logs so.
    static PrefStore& Instance();
    // Opens (or creates) folder/prefs.db, creating the folder owner-only if missing, and locks
    // the folder for this process; becomes Instance().
    static OpenState Open(const std::string& folder);
    // Opens (or creates) the database at an explicit path, locking its folder; becomes Instance().
    static OpenState OpenFile(const std::string& path);
    // A fresh, empty store that lives in memory only (and saves nowhere, by design).
    static void OpenInMemory();
    static void Close();
    // Whether a store is open (Instance() would not have to make one).
    static bool IsOpen();

    // A key that is absent or holds the other type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetString(const std::string& key, const std::string& value);
    // The value under the key, whatever its type; none when absent.
    std::optional<Value> Get(const std::string& key);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Moves every commit from the write-ahead log into the database file and syncs it.
    void Flush();
    // Every key and its value (ints as int, strings as string), sorted by key.
    std::vector<std::pair<std::string, Value>> All();

    // False once the store could not reach its file: what is set from then on lives in memory.
    bool CanSave() const { return _saveProblem.empty(); }
    // Why the store cannot save; empty while it can.
    const std::string& SaveProblem() const { return _saveProblem; }

    // The database file, or ":memory:" (also after falling back to memory).
    const std::string& Path() const { return _path; }
    // Commits to the database so far; a Group is one.
    std::uint64_t Commits() const { return _commits; }

    // The sets made while a Group lives commit together when the outermost one ends: a kill
    // before that keeps none of them. Groups nest; reads inside see the group's own sets.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        std::uint64_t _serial;
    };

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();

private:
    struct Statements;
    struct Change;
    struct OpenError;
    class Checkpointer;

    PrefStore(sqlite3* db, std::string path);
    // Null when the database cannot be set up; error says why.
    static std::unique_ptr<PrefStore> Create(const std::string& path, OpenError& error);
    static std::unique_ptr<PrefStore> CreateInMemory();
    static OpenState OpenLocked(const std::string& path, int folderLock);

    bool Step(sqlite3_stmt* statement, const char* action);
    bool Run(sqlite3_stmt* statement);
    // Applies one change to the database; inside a group it waits for the group's commit.
    void Write(Change change);
    bool Apply(const Change& change);
    // Brings the read cache in line with a change the database took (a refused one drops the
    // whole cache with the fall back to memory).
    void Remember(const Change& change);
    void BeginGroup();
    void EndGroup();
    // The file could not take a write: from now on the store lives in memory, starting from
    // what the file holds plus the changes that did not reach it.
    void FallBackToMemory(const std::string& reason, const std::vector<Change>& unsaved);
    void LogError(const char* action) const;

    sqlite3* _db;
    std::string _path;
    std::unique_ptr<Statements> _statements;
    std::unique_ptr<Checkpointer> _checkpointer;
    std::string _saveProblem;
    int _folderLock = -1;
    int _groupDepth = 0;
    std::vector<Change> _pending;  // the open group's changes, for a fall back to memory
    // Key -> what a read of it gives (none: absent or of a type the game cannot read).
    std::unordered_map<std::string, std::optional<Value>> _reads;
    std::uint64_t _commits = 0;
    std::uint64_t _serial = 0;

    static std::unique_ptr<PrefStore> s_instance;
    static std::uint64_t s_serials;
};

}  // namespace hw

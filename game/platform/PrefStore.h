#pragma once
// The preference store: key -> int or text, kept in one SQLite table. The game has no save
// action, so every set is committed when it happens; a killed process loses nothing that was
// set. One store serves the run (Instance()); tests open fresh in-memory stores.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hw {

class PrefStore {
public:
    using Value = std::variant<int, std::string>;

    // The store of this run. Used before any Open, it opens an in-memory store and logs so.
    static PrefStore& Instance();
    // Opens (or creates) folder/prefs.db, creating the folder if missing; becomes Instance().
    static void Open(const std::string& folder);
    // Opens (or creates) the database at an explicit path; becomes Instance().
    static void OpenFile(const std::string& path);
    // A fresh, empty store that lives in memory only.
    static void OpenInMemory();
    static void Close();
    // Whether a store is open (Instance() would not have to make one).
    static bool IsOpen();

    // A key that is absent or holds the other type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0);
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "");
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Moves every commit from the write-ahead log into the database file and syncs it.
    void Flush();
    // Every key and its value (ints as int, strings as string), sorted by key.
    std::vector<std::pair<std::string, Value>> All();

    // The database file, or ":memory:".
    const std::string& Path() const { return _path; }

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();

private:
    struct Statements;
    struct OpenError;

    PrefStore(sqlite3* db, std::string path);
    // Null when the database cannot be set up; error says why.
    static std::unique_ptr<PrefStore> Create(const std::string& path, OpenError& error);
    bool Step(sqlite3_stmt* statement, const char* action);
    void LogError(const char* action) const;

    sqlite3* _db;
    std::string _path;
    std::unique_ptr<Statements> _statements;

    static std::unique_ptr<PrefStore> s_instance;
};

}  // namespace hw

// PrefStore::SetInt beside a bare SQLite upsert with the same pragmas and table, so the
// store's own overhead shows as the ratio of the two.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/platform/PrefStore.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The game writes a few dozen distinct keys over and over.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("key-" + std::to_string(i));
    return keys;
}

void BM_PrefStoreSetInt(benchmark::State& state) {
    ScratchFolder folder;
    hw::PrefStore::Open(folder.Path().string());
    hw::PrefStore& store = hw::PrefStore::Instance();
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
        ++i;
    }
    hw::PrefStore::Close();
}
BENCHMARK(BM_PrefStoreSetInt);

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_BareSqliteUpsert(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "bare.db").c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    auto keys = Keys();
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, i);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_reset(upsert);
        ++i;
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteUpsert);

}  // namespace

// Store writes on the frame thread: PrefStore sets and room changes (one group each) on a real
// save folder, beside a bare prepared SQLite upsert with the same pragmas and table and SQLite's
// own automatic checkpoints. Each reports the median, 99th percentile and longest write in
// microseconds (counters median_us, p99_us, max_us): the frame cares about the longest.
// RUSAGE_THREAD makes this Linux only, as the game's builds are.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"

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

// The game writes a few dozen distinct keys over and over: ints, and records of a few hundred
// bytes (the fog record is about 600).
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("key-" + std::to_string(i));
    return keys;
}
const std::string c_Record(600, 'r');

// On a busy machine the scheduler may take the CPU from the writer mid-write; such a write is
// long without the store being slow. `stalls_over_1ms` counts the writes over 1 ms that were not
// preempted: the ones the store itself made wait.
long Preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

class Durations {
public:
    template <class F> void Time(F&& write) {
        const long preempted = Preemptions();
        auto start = std::chrono::steady_clock::now();
        write();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        _us.push_back(us);
        if (us > 1000 && Preemptions() == preempted) ++_stalls;
    }
    void Report(benchmark::State& state) {
        std::sort(_us.begin(), _us.end());
        if (_us.empty()) return;
        auto at = [&](double q) { return _us[std::min(_us.size() - 1, static_cast<std::size_t>(q * static_cast<double>(_us.size())))]; };
        state.counters["median_us"] = at(0.5);
        state.counters["p99_us"] = at(0.99);
        state.counters["max_us"] = _us.back();
        state.counters["stalls_over_1ms"] = _stalls;
    }

private:
    std::vector<double> _us;
    int _stalls = 0;
};

void BM_PrefStoreSet(benchmark::State& state) {
    hw::Log::SetConsole(false);
    ScratchFolder folder;
    hw::PrefStore::Open(folder.Path().string());
    hw::PrefStore& store = hw::PrefStore::Instance();
    auto keys = Keys();
    Durations durations;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
        durations.Time([&] { i % 2 ? store.SetInt(key, i) : store.SetString(key, c_Record); });
        ++i;
    }
    durations.Report(state);
    hw::PrefStore::Close();
}
BENCHMARK(BM_PrefStoreSet)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void BM_BareUpsert(benchmark::State& state) {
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
    Durations durations;
    int i = 0;
    for (auto _ : state) {
        const std::string& key = keys[static_cast<std::size_t>(i) % keys.size()];
        durations.Time([&] {
            sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (i % 2)
                sqlite3_bind_int(upsert, 2, i);
            else
                sqlite3_bind_text(upsert, 2, c_Record.data(), static_cast<int>(c_Record.size()), SQLITE_STATIC);
            if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(upsert);
        });
        ++i;
    }
    durations.Report(state);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareUpsert)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A door used: the new room, the transition and the fog, and the hero's record, as one group.
void BM_PrefStoreRoomChange(benchmark::State& state) {
    hw::Log::SetConsole(false);
    ScratchFolder folder;
    hw::PrefStore::Open(folder.Path().string());
    hw::GameData::DropCaches();
    Durations durations;
    int i = 0;
    for (auto _ : state) {
        durations.Time([&] {
            hw::PrefStore::Group change;
            hw::GameData::SetNewRoom(i % 2 ? hw::GridPoint{3, 0} : hw::GridPoint{4, 0});
            hw::GameData::SavePlayer({10 - i % 3, 10, 1, 1, 0, 0});
        });
        ++i;
    }
    durations.Report(state);
    hw::PrefStore::Close();
    hw::GameData::DropCaches();
}
BENCHMARK(BM_PrefStoreRoomChange)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

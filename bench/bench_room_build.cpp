// A room change: the "GameScene" load of a level file, from tearing down the previous room to
// the hero standing in the new one, beside parsing the same file alone.
//
//   bench_room_build [--level FILE] [benchmark options]
//   bench_room_build [--level FILE] --profile-changes N
//
// FILE defaults to the start room's level. The second form runs no benchmark: after a few
// changes that fill the caches it makes N more inside ProfiledChanges, for a profiler that
// counts that function alone (valgrind --tool=callgrind
// --toggle-collect='hw::ProfiledChanges(hw::Runtime&, int)'), so its total divided by N is
// the cost of one change. It is built as an ordinary room (number 50), so
// nothing that the rules tie to a room number joins in.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/support/BenchSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/StaticBatching.h"
#include "game/content/ContentTemplates.h"
#include "game/level/LevelLoader.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"

namespace hw {
namespace {

constexpr int RoomNumber = 50;
constexpr int RoomX = 1, RoomY = 3;

std::string g_levelText;
bench::ScratchFolder* g_levels = nullptr;

void Prepare() {
    Log::SetConsole(false);
    AudioSystem::UseHeadless();  // the room's sound controller would open the sound device
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    Resources::SetLevelsOverride(g_levels->Path().string());
    PrefStore::OpenInMemory();
    PrefStore::Instance().SetInt("room-x", RoomX);
    PrefStore::Instance().SetInt("room-y", RoomY);
    GameData::DropCaches();
}

// The game's services, templates and scenes, as the executable registers them.
void SetUpGame(Runtime& runtime) {
    runtime.Service<PhysicsWorld>();
    RegisterTemplates(runtime);
    RegisterGameScenes(runtime);
}

// A room change: the previous room torn down, the level file built until the hero stands.
void ChangeRoom(Runtime& runtime) {
    runtime.LoadSceneNow("GameScene");
    while (!runtime.GetScene().Find("Player")) runtime.Tick(0.02f);
}

// The reference: nlohmann's parse of the file's text, nothing more.
void BM_Parse(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(g_levelText));
    state.counters["bytes"] = static_cast<double>(g_levelText.size());
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMicrosecond);

// Reading the file into the game's level record (file read, parse, record).
void BM_LevelRecordLoad(benchmark::State& state) {
    Prepare();
    for (auto _ : state) benchmark::DoNotOptimize(LevelLoader::Load(RoomNumber));
}
BENCHMARK(BM_LevelRecordLoad)->Unit(benchmark::kMicrosecond);

// Every iteration tears the previous room down and builds the next; the cells are built at
// the load, one fixed step later the shell, the doors and the hero.
void BM_RoomBuild(benchmark::State& state) {
    Prepare();
    Runtime runtime;
    SetUpGame(runtime);
    bench::Samples samples;
    std::size_t objects = 0;
    for (auto _ : state) {
        samples.Start();
        ChangeRoom(runtime);
        samples.Stop();
        objects = runtime.GetScene().Objects().size();
    }
    samples.Report(state);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_RoomBuild)->Unit(benchmark::kMicrosecond);

// The same change into a room not built lately: its static geometry is merged anew instead of
// taken from the last few rooms' (named apart from RoomBuild, which scripts read alone).
void BM_FirstVisit(benchmark::State& state) {
    Prepare();
    Runtime runtime;
    SetUpGame(runtime);
    bench::Samples samples;
    for (auto _ : state) {
        StaticBatching::DropKept();
        samples.Start();
        ChangeRoom(runtime);
        samples.Stop();
    }
    samples.Report(state);
}
BENCHMARK(BM_FirstVisit)->Unit(benchmark::kMicrosecond);

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A thousand room changes in a row: what the process holds after them beside what it held
// after the first hundred (the stores and caches have their size by then), and its peak.
void BM_ThousandRoomChanges(benchmark::State& state) {
    Prepare();
    Runtime runtime;
    SetUpGame(runtime);
    long settled = 0, after = 0;
    for (auto _ : state) {
        for (int change = 0; change < 1000; ++change) {
            ChangeRoom(runtime);
            if (change == 99) settled = ResidentKb();
        }
        after = ResidentKb();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rss_growth_kb"] = static_cast<double>(after - settled);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ThousandRoomChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Out of line and outside the anonymous namespace, so a profiler can be told its name.
[[gnu::noinline]] void ProfiledChanges(Runtime& runtime, int changes) {
    for (int change = 0; change < changes; ++change) ChangeRoom(runtime);
}

int ProfileChanges(int changes) {
    Prepare();
    Runtime runtime;
    SetUpGame(runtime);
    for (int warmUp = 0; warmUp < 3; ++warmUp) ChangeRoom(runtime);
    ProfiledChanges(runtime, changes);
    return 0;
}

}  // namespace hw

int main(int argc, char** argv) {
    std::string path = hw::bench::TakeOption(argc, argv, "--level", HATCHWORKS_SOURCE_ASSETS "/Resources/Levels/88.json");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) {
        std::cerr << "bench_room_build: cannot read the level file " << path << "\n";
        return 2;
    }
    hw::g_levelText = text.str();
    hw::bench::ScratchFolder levels;
    std::ofstream(levels.Path() / (std::to_string(hw::RoomNumber) + ".json")) << hw::g_levelText;
    hw::g_levels = &levels;

    const std::string profiled = hw::bench::TakeOption(argc, argv, "--profile-changes", "");
    if (!profiled.empty()) {
        const int changes = std::atoi(profiled.c_str());
        if (changes <= 0) {
            std::cerr << "bench_room_build: --profile-changes needs a positive count, not " << profiled << "\n";
            return 2;
        }
        return hw::ProfileChanges(changes);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::AddCustomContext("level", path);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

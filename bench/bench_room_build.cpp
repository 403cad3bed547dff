// Building the densest fixture room (single floor pieces, 70 of them) from the "GameScene" load
// to the hero standing in it, beside parsing the same level file alone.

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ContentTemplates.h"
#include "game/level/build/LevelBuilderGame.h"
#include "game/level/records/LevelLoader.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"

namespace hw {
namespace {

constexpr int DensestRoom = 90;

void Prepare() {
    Log::SetConsole(false);
    Resources::SetLevelsOverride(HATCHWORKS_SOURCE_ASSETS "/../tests/data/levels");
    PrefStore::OpenInMemory();
    PrefStore::Instance().SetInt("room-x", 5);
    PrefStore::Instance().SetInt("room-y", 0);
    GameData::DropCaches();
}

void BM_ParseLevel(benchmark::State& state) {
    Prepare();
    for (auto _ : state) benchmark::DoNotOptimize(LevelLoader::Load(DensestRoom));
}
BENCHMARK(BM_ParseLevel);

void BM_BuildRoom(benchmark::State& state) {
    Prepare();
    Runtime runtime;
    runtime.Service<PhysicsWorld>();
    RegisterTemplates(runtime);
    RegisterGameScenes(runtime);
    for (auto _ : state) {
        runtime.LoadSceneNow("GameScene");
        // Start builds the cells, one fixed step later the rest and the hero.
        while (!runtime.GetScene().Find("Player")) runtime.Tick(0.02f);
    }
}
BENCHMARK(BM_BuildRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hw

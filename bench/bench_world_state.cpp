// What a room change costs the world state: reading the next room's level file, and the
// store writes of moving (four ints and, for a new room, the fog record) and of an inventory
// change (its whole record), on a store file as the game uses it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/level/LevelData.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace {

class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        hw::Log::SetConsole(false);
        hw::PrefStore::Open(_path.string());
        hw::GameData::DropCaches();
    }
    ~ScratchStore() {
        hw::PrefStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
        hw::Log::SetConsole(true);
    }

private:
    std::filesystem::path _path;
};

std::string StandardLevelText() {
    hw::LevelData level;
    level.width = hw::DefaultLevelWidth;
    for (int i = 0; i < hw::DefaultLevelWidth * hw::DefaultLevelHeight; ++i)
        level.cells.push_back({static_cast<hw::LevelObjectType>(i % 139), (i % 4) * 90});
    level.doors = {{hw::Direction::Up, hw::DoorStatus::Opened}, {hw::Direction::Down, hw::DoorStatus::EnemiesLocked}};
    return hw::ToJsonText(level);
}

void BM_ParseStandardLevel(benchmark::State& state) {
    const std::string text = StandardLevelText();
    for (auto _ : state) {
        auto level = hw::FromJsonText<hw::LevelData>(text, "level");
        benchmark::DoNotOptimize(level);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseStandardLevel);

// Back and forth between two visited rooms: four int commits, the fog already revealed.
void BM_SetNewRoomVisited(benchmark::State& state) {
    ScratchStore store;
    hw::GameData::SetNewRoom({4, 0});
    hw::GameData::SetNewRoom({3, 0});
    bool right = true;
    for (auto _ : state) {
        hw::GameData::SetNewRoom(right ? hw::GridPoint{4, 0} : hw::GridPoint{3, 0});
        right = !right;
    }
}
BENCHMARK(BM_SetNewRoomVisited);

// A first visit also writes the fog record.
void BM_SetNewRoomRevealing(benchmark::State& state) {
    ScratchStore store;
    for (auto _ : state) {
        state.PauseTiming();
        hw::GameData::GetWorldFog().world.fill(false);
        state.ResumeTiming();
        hw::GameData::SetNewRoom({5, 5}, true);
    }
}
BENCHMARK(BM_SetNewRoomRevealing);

// A picked-up item with a dozen kinds already carried.
void BM_InventoryAddItem(benchmark::State& state) {
    ScratchStore store;
    hw::Inventory& inventory = hw::Inventory::GetInstance();
    for (int type = 100; type < 112; ++type) inventory.Collection.emplace_back(static_cast<hw::LevelObjectType>(type), 1);
    for (auto _ : state) inventory.AddItem(hw::LevelObjectType::Bomb, 1);
}
BENCHMARK(BM_InventoryAddItem);

}  // namespace

// Any text as a stored record, read by the game's own readers: the first byte picks the key
// (player, world, fog, inventory, a room's placed objects, or the room coordinates as ints).
// Whatever a reader makes of a record must read again without a single fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/level/LevelPlayerData.h"
#include "game/platform/JsonRecord.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGrid.h"

namespace {
template <class T> void ReadsAgainWithoutFaults(const T& record) {
    auto again = hw::ReadJsonRecord<T>(hw::ToJsonText(record), "written back");
    if (!again.record || again.faults != 0) __builtin_trap();
}

int AsInt(std::string_view text) {
    int value = 0;
    for (char c : text) value = static_cast<int>(static_cast<unsigned>(value) * 31u + static_cast<unsigned char>(c));
    return value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    if (size < 1) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    hw::PrefStore::OpenInMemory();
    hw::GameData::DropCaches();
    hw::PrefStore& store = hw::PrefStore::Instance();
    switch (data[0] % 6) {
        case 0:
            store.SetString("player-data", text);
            ReadsAgainWithoutFaults(hw::GameData::GetPlayer());
            break;
        case 1:
            store.SetString("world-data", text);
            ReadsAgainWithoutFaults(hw::WorldData::GetWorld());
            break;
        case 2:
            store.SetString("world-fog-data", text);
            ReadsAgainWithoutFaults(hw::GameData::GetWorldFog());
            break;
        case 3:
            store.SetString("inventory-data", text);
            ReadsAgainWithoutFaults(hw::Inventory::GetInstance());
            break;
        case 4:
            store.SetString("level-player-data-88", text);
            if (auto placed = hw::GameData::LoadLevelPlayerData(88)) ReadsAgainWithoutFaults(*placed);
            break;
        default: {
            // The room and its transition, from four numbers the text makes.
            const std::size_t quarter = text.size() / 4;
            const char* keys[] = {"room-x", "room-y", "room-transition-x", "room-transition-y"};
            for (std::size_t i = 0; i < 4; ++i) store.SetInt(keys[i], AsInt(std::string_view(text).substr(i * quarter, quarter)));
            hw::GameData::Initialize();
            hw::GridPoint room = hw::GameData::GetCurrentRoomCoordinates();
            hw::GridPoint step = hw::GameData::GetRoomTransitionDirection();
            if (!hw::WorldGrid::IsRoomPosition(room) || !hw::WorldGrid::IsRoomNumber(hw::GameData::GetCurrentRoomNumber()))
                __builtin_trap();
            if (step.x < -1 || step.x > 1 || step.y < -1 || step.y > 1) __builtin_trap();
            break;
        }
    }
    return 0;
}

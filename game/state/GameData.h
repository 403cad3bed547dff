#pragma once
// The world state of the run, over the preference store: the world grid, the room the hero
// is in and how he entered it, the fog of war, and every saved record. All static; records
// are written the moment they change (the game has no save action).
//
// Store keys: "room-x", "room-y", "room-transition-x", "room-transition-y", "player-data",
// "world-data", "world-fog-data", "inventory-data", "level-player-data-<room>", and each
// DataKey under its own name.

#include <cstddef>
#include <optional>

#include "game/level/GridPoint.h"
#include "game/level/LevelPlayerData.h"
#include "game/state/DataKey.h"
#include "game/state/IconType.h"
#include "game/state/KnownRooms.h"
#include "game/state/PartsAmountChangedEvent.h"
#include "game/state/PlayerData.h"
#include "game/state/WorldData.h"
#include "game/state/WorldFogData.h"
#include "game/state/WorldGrid.h"

namespace hw {

class Inventory;

// Where the hero is and how he came in, read at once (a room build reads it once and hands it
// down).
struct CurrentRoom {
    GridPoint Coordinates;
    int Number = 0;
    GridPoint TransitionDirection;
};

class GameData {
public:
    static constexpr float MovingSpeed = 3.5f;
    static constexpr int MaxBombsCountWithoutBackpack = 10;
    static constexpr int MaxBombsCountWithBackpack = 30;
    // A stored record is a few kilobytes; text beyond this is no record of the game's.
    static constexpr std::size_t MaxRecordBytes = 1u << 20;
    // Where the text of a record that could not be read as it was is kept: "player-data" ->
    // "player-data-unreadable".
    static constexpr const char* UnreadableSuffix = "-unreadable";

    // Raised by SetData(Coins, ...) with the new amount.
    static PartsAmountChangedEvent OnPartsAmountChanged;

    // World grid and current room.
    static void Initialize();
    static WorldGrid::Table GetWorldGrid() { return WorldGrid::Values(); }
    static GridPoint GetCurrentRoomCoordinates();
    // Rooms above the grid (y 8 and up) are 104 at x 9, else y + 93.
    static int GetCurrentRoomNumber();
    static GridPoint GetRoomTransitionDirection();
    static CurrentRoom GetCurrentRoom();
    // Moves the hero to another room, stores where he is and reveals the room on the fog.
    // A teleport arrives with no direction and skips the two-cell corrections.
    static void SetNewRoom(GridPoint newRoom, bool teleport = false);
    static IconType GetRoomIcon(int number);

    // Fog of war: loaded or created on first use, then cached.
    static WorldFogData& GetWorldFog();
    static void SaveWorldFog();
    static void OpenWorldFogCell(GridPoint coordinates);
    // Hides a room on the fog again, both cells of a two-cell room; saves only on a change.
    // For a room that cannot be built: the move into it revealed it before its file was read.
    static void CloseWorldFogRoom(GridPoint room);

    // Flags, counters and records.
    static int GetData(DataKey key);
    static void SetData(DataKey key, int value);
    static PlayerData GetPlayer();
    static PlayerData GetDefaultPlayer() { return PlayerData{}; }
    static void SavePlayer(const PlayerData& player);
    // The stored world, upgraded from version 0 if needed, or a new (unstored) one.
    static WorldData LoadOrCreateWorld();
    static void SaveWorld(const WorldData& world);
    static Inventory GetInventory();
    static void SaveInventory(const Inventory& inventory);
    static std::optional<LevelPlayerData> LoadLevelPlayerData(int levelNumber);
    static void SaveLevelPlayerData(int levelNumber, const LevelPlayerData& playerData);

    // Death without a medical kit: back to room 41 once room 42 was cleared, else to the start
    // room, with full health. Everything else stays.
    static void RestarAfterDeath();
    // New game: empties the store and every cached record.
    static void FullResetGameData();

    // Forgets every cached record (room, fog, world, inventory) so the next reader loads them
    // from the store; for when the store itself was replaced.
    static void DropCaches();

private:
    static void EnsureInitialized();
    static void StoreCurrentRoom();
    static void RevealCurrentRoom();

    static GridPoint s_CurrentRoomCoordinates;
    static GridPoint s_RoomTransitionDirection;
    static std::optional<WorldFogData> worldFogData;
    static bool s_Initialized;
    static constexpr GridPoint startCoordinates = KnownRooms::StartCoordinates;
};

}  // namespace hw

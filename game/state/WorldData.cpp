/*
 * Holds the changing state of the world: the special doors and the lists of rooms and collectables
 * already activated. GetWorld loads it through GameData once and then returns the same object, so
 * changes made through that reference are shared by its users. They reach the store only through
 * Save.
 */
#include "game/state/WorldData.h"

#include <algorithm>

#include "game/state/GameData.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldGrid.h"

namespace hw {

std::optional<WorldData> WorldData::LoadedWorld;

WorldData& WorldData::GetWorld() {
    if (!LoadedWorld) LoadedWorld = GameData::LoadOrCreateWorld();
    return *LoadedWorld;
}

WorldData WorldData::CreateNew() {
    using enum DoorStatus;
    WorldData world;
    world.Version = CurrentVersion;
    // Each entry names two neighbouring grid cells and the state of the door between them at the
    // start of a new game.
    world.specialDoors = {
        {{1, 3}, {2, 3}, BombLocked},   {{2, 4}, {3, 4}, LockedSilver}, {{4, 2}, {4, 3}, LockedSilver},
        {{4, 3}, {5, 3}, BombLocked},   {{5, 4}, {5, 5}, BombLocked},   {{5, 5}, {6, 5}, BombLocked},
        {{7, 4}, {7, 3}, BombLocked},   {{10, 7}, {11, 7}, LockedGold}, {{8, 1}, {8, 2}, LockedSilver},
        {{10, 4}, {10, 5}, LockedSilver}, {{10, 3}, {10, 4}, BombLocked},
        // The support room and the room above it.
        {KnownRooms::SupportRoomCoordinates, KnownRooms::AboveSupportRoomCoordinates, Hidden},
    };
    return world;
}

void WorldData::Save() const { GameData::SaveWorld(*this); }

void WorldData::UnlockDoor(GridPoint coordinate1, GridPoint coordinate2) {
    for (DoorData& door : specialDoors) {
        // Doors already open are passed over, and only the first match changes. A pair with no
        // closed door between them changes nothing. The caller has to save afterwards.
        if (door.status != DoorStatus::Opened && door.Joins(coordinate1, coordinate2)) {
            door.status = DoorStatus::Opened;
            return;
        }
    }
}

namespace {
// Keeps the entries that pass, reporting each one that does not.
template <class T, class Keep>
void DropUnless(std::vector<T>& list, const char* field, RecordCheck& check, Keep keep, const char* why) {
    // The list is replaced only after the loop, so a reported index is the position in the stored
    // record: if the second of three entries fails, [1] is reported and the other two stay in
    // order.
    std::vector<T> kept;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (keep(list[i]))
            kept.push_back(list[i]);
        else
            check.Fault(std::string(field) + "[" + std::to_string(i) + "]", std::string(why) + "; dropped");
    }
    list = std::move(kept);
}
}  // namespace

void WorldData::Check(RecordCheck& check) {
    DropUnless(specialDoors, "specialDoors", check, [](const DoorData& door) {
        return WorldGrid::IsRoomPosition(door.roomsCoordinates[0]) && WorldGrid::IsRoomPosition(door.roomsCoordinates[1]);
    }, "joins a room outside the world");
    auto isRoom = [](int number) { return WorldGrid::IsRoomNumber(number); };
    // Both lists hold room numbers, a collectable being recorded by its room, so one test serves
    // the two.
    DropUnless(activatedRooms, "activatedRooms", check, isRoom, "is no room's number");
    DropUnless(activatedCollectables, "activatedCollectables", check, isRoom, "is no room's number");
}

bool WorldData::IsRoomActivated(int roomId) const {
    return std::find(activatedRooms.begin(), activatedRooms.end(), roomId) != activatedRooms.end();
}

bool WorldData::IsCollectableActivated(int roomId) const {
    return std::find(activatedCollectables.begin(), activatedCollectables.end(), roomId) !=
           activatedCollectables.end();
}

}  // namespace hw

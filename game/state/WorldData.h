#pragma once
// The world record: world-owned door locks, cleared rooms and taken collectables. One cached
// copy serves the run; changes go to it and are written by the next Save().

#include <optional>
#include <vector>

#include "game/level/GridPoint.h"
#include "game/platform/JsonRecord.h"
#include "game/state/DoorData.h"

namespace hw {

struct WorldData {
    static constexpr int CurrentVersion = 1;

    std::vector<DoorData> specialDoors;
    std::vector<int> activatedRooms;         // appended without a duplicate check
    std::vector<int> activatedCollectables;  // likewise
    int Version = 0;                         // records written before versions existed read as 0

    // The cached record; loaded (or created) on first use.
    static std::optional<WorldData> LoadedWorld;
    static WorldData& GetWorld();

    // A new world: the current version and the twelve special doors, all locked.
    static WorldData CreateNew();

    void Save() const;
    // Opens the first still locked special door between the two rooms, given in either order.
    // Does not save.
    void UnlockDoor(GridPoint coordinate1, GridPoint coordinate2);
    void ActivateRoom(int roomId) { activatedRooms.push_back(roomId); }
    void ActivateCollectable(int roomId) { activatedCollectables.push_back(roomId); }
    bool IsRoomActivated(int roomId) const;
    bool IsCollectableActivated(int roomId) const;

    // Drops special doors between rooms that do not exist and room numbers no room has.
    // Version stays as it is: an unknown version is used unchanged.
    void Check(RecordCheck& check);

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("specialDoors", self.specialDoors);
        field("activatedRooms", self.activatedRooms);
        field("activatedCollectables", self.activatedCollectables);
        field("Version", self.Version);
    }
};

}  // namespace hw

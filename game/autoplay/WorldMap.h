#pragma once
// The autoplay's map of the world for getting about: every room's level file, which of its
// doors lead where and between which pieces of its floor, and the way from where the hero is
// to a room, through the doors that are open to him now (or will open when he beats a room's
// fighters) and through the teleports he has seen.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/level/Direction.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelData.h"
#include "game/level/RoomReach.h"
#include "game/state/DoorData.h"

namespace hw::autoplay {

// What decides which ways are open: the saved game as it stands.
struct Standing {
    RoomMode mode;                       // a weapon, the rocket boots
    std::vector<int> activatedRooms;
    std::vector<DoorData> specialDoors;  // the world record's
    std::vector<int> seenTeleports;      // rooms on the map with a teleport
    bool personalTeleport = false;
    // Read from the store: the player record, the inventory, the world record, the fog.
    static Standing FromSave();
};

struct Leg {
    enum class Kind { Door, Teleport };
    Kind kind = Kind::Door;
    int from = 0;             // room number
    Direction side = Direction::None;  // the door's side, for a door
    int to = 0;               // the room it leads into
};

class WorldMap {
public:
    // Loads every room of the grid and the rooms above it.
    WorldMap();

    const RoomReach* Room(int number) const;
    int NumberAt(GridPoint coords) const;
    std::optional<GridPoint> CoordinatesOf(int number) const;

    // The room behind a door of a room, and how the hero enters it.
    struct Arrival {
        int room = 0;
        GridPoint transition;
    };
    std::optional<Arrival> Behind(int room, Direction side) const;
    // Whether a door is open to the hero, the special doors of the standing included.
    bool DoorOpen(int room, Direction side, const Standing& standing) const;
    // The side of a room whose special door leads to the other room.
    std::optional<Direction> SideTowards(int room, int other) const;

    // What the hero can get to in the room he is in, as the room is now (the level file may
    // not know: boxes broken, shelves that are not there).
    struct Here {
        std::function<bool(Direction)> door;
        std::function<bool()> teleport;
    };
    // The legs from the room the hero is in to a room (any of its floor pieces will do); none
    // when it cannot be reached. Empty when already there.
    std::optional<std::vector<Leg>> Route(int fromRoom, const Here& here, int toRoom, const Standing& standing) const;

private:
    struct Place {
        int room = 0;
        int zone = 0;
        bool operator<(const Place& o) const { return room != o.room ? room < o.room : zone < o.zone; }
        bool operator==(const Place& o) const = default;
    };
    struct Entry {
        GridPoint coords;
        RoomReach reach;
    };

    std::map<int, Entry> _rooms;
};

}  // namespace hw::autoplay

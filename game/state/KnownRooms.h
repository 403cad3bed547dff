#pragma once
// The rooms that the game's rules name by number or by place. Everything that treats a room
// specially asks here, so a room's role is written down once.

#include <algorithm>
#include <array>

#include "game/level/GridPoint.h"

namespace hw::KnownRooms {

// A new game, and a death before the generator runs, start here.
inline constexpr GridPoint StartCoordinates{3, 0};
inline constexpr int Start = 88;

// The support room: its hidden floors and chests follow flags of their own, never the
// cleared-room logic. A hidden door leads up from it to room 104.
inline constexpr int SupportRoom = 10;
inline constexpr GridPoint SupportRoomCoordinates{9, 7};
inline constexpr GridPoint AboveSupportRoomCoordinates{9, 8};

// Marked evil on the map; its fog cell starts revealed.
inline constexpr int FirstRevealed = 12;
inline constexpr GridPoint FirstRevealedCoordinates{11, 7};

// Dark until the generator in room 42 runs; once it does, deaths restart in room 41.
inline constexpr int Home = 41;
inline constexpr GridPoint HomeCoordinates{4, 4};
inline constexpr int GeneratorRoom = 42;
// The map cell that the running generator reveals.
inline constexpr GridPoint GeneratorRevealsCoordinates{4, 5};

// Above the grid: two dark rooms, the final boss room (dark until cleared) and the room over
// the support room.
inline constexpr int DarkRoomAbove1 = 101;
inline constexpr int DarkRoomAbove2 = 102;
inline constexpr int FinalBossRoom = 103;
inline constexpr int AboveSupportRoom = 104;

// Where older saves took the rocket boots.
inline constexpr int RocketBootsRoom = 57;

inline constexpr std::array<int, 7> BossRooms{17, 20, 22, 55, 69, 73, 78};

constexpr bool IsBossRoom(int room) { return std::find(BossRooms.begin(), BossRooms.end(), room) != BossRooms.end(); }

// Rooms that start dark until they are cleared (or, for 41 and 42, until the generator runs).
constexpr bool StartsDark(int room) {
    return room == DarkRoomAbove1 || room == DarkRoomAbove2 || room == FinalBossRoom || room == Home ||
           room == GeneratorRoom;
}

// Rooms where nothing can be used in the dark.
constexpr bool NeedsGeneratorToUse(int room) { return room == Home || room == GeneratorRoom; }

}  // namespace hw::KnownRooms

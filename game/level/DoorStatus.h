#pragma once
#include <cstdint>

namespace hw {

// The state of a door. In a level file: Opened is a plain open door, Hidden a hidden door that
// is not locked, every other value the lock the room builder puts on it.
enum class DoorStatus : std::int32_t {
    Opened = 0,
    EnemiesLocked = 1,
    RoomLocked = 2,
    LockedSilver = 3,
    BombLocked = 4,
    LockedGold = 5,
    Hidden = 6,
};

constexpr bool IsKnown(DoorStatus status) {
    return static_cast<std::int32_t>(status) >= 0 && static_cast<std::int32_t>(status) <= 6;
}

}  // namespace hw

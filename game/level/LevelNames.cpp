/*
 * Turns a level enumeration's value into text through one switch per type, with the decimal number
 * as the fallback for values no case matches.
 */
#include "game/level/LevelNames.h"

namespace hw {

namespace {
// A scoped enumeration does not convert to a number by itself, and std::to_string needs one, hence
// the cast.
template <class E> std::string Number(E value) { return std::to_string(static_cast<int>(value)); }
}  // namespace

std::string DirectionName(Direction direction) {
    switch (direction) {
        case Direction::None: return "None";
        case Direction::Up: return "Up";
        case Direction::Right: return "Right";
        case Direction::Down: return "Down";
        case Direction::Left: return "Left";
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added side here.
    return Number(direction);
}

std::string DoorStatusName(DoorStatus status) {
    switch (status) {
        case DoorStatus::Opened: return "Opened";
        case DoorStatus::EnemiesLocked: return "EnemiesLocked";
        case DoorStatus::RoomLocked: return "RoomLocked";
        case DoorStatus::LockedSilver: return "LockedSilver";
        case DoorStatus::BombLocked: return "BombLocked";
        case DoorStatus::LockedGold: return "LockedGold";
        case DoorStatus::Hidden: return "Hidden";
    }
    return Number(status);
}

std::string LevelThemeName(LevelTheme theme) {
    switch (theme) {
        case LevelTheme::None: return "None";
        case LevelTheme::Storehouse: return "Storehouse";
        case LevelTheme::Hall: return "Hall";
        case LevelTheme::Garden: return "Garden";
        case LevelTheme::ShootingRange: return "ShootingRange";
        case LevelTheme::FinalBossDungeon: return "FinalBossDungeon";
    }
    return Number(theme);
}

std::string LevelSizeTypeName(LevelSizeType sizeType) {
    switch (sizeType) {
        case LevelSizeType::Default: return "Default";
        case LevelSizeType::HightA: return "HightA";
        case LevelSizeType::WideA: return "WideA";
        case LevelSizeType::WideB: return "WideB";
    }
    // The known sizes are 0, 1, 10 and 11, so 2 to 9 come out as digits too.
    return Number(sizeType);
}

}  // namespace hw

#pragma once
// The names of the level's enumerations, as the editor, the world checker and the logs write
// them ("Theme = Garden", "Up(Opened)").
// A value outside its enumeration reads as its decimal digits, so a damaged file still shows
// what it holds.

#include <string>

#include "game/level/Direction.h"
#include "game/level/DoorStatus.h"
#include "game/level/LevelSizeType.h"
#include "game/level/LevelTheme.h"

namespace hw {

std::string DirectionName(Direction direction);
std::string DoorStatusName(DoorStatus status);
std::string LevelThemeName(LevelTheme theme);
std::string LevelSizeTypeName(LevelSizeType sizeType);

}  // namespace hw

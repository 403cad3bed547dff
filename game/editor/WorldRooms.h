#pragma once
// The numbers of the world's rooms and where each lies: every room of the world grid (the
// second halves of two-cell rooms are no rooms) and the four rooms above it.

#include <optional>

#include "game/level/GridPoint.h"

namespace hw::editor {

// The room's own cell; none for a number that names no room.
std::optional<GridPoint> WorldRoomCoordinates(int number);
inline bool IsWorldRoom(int number) { return WorldRoomCoordinates(number).has_value(); }

}  // namespace hw::editor

#pragma once
// The groups of object types that the room builders tell apart. Chests are asked through
// LevelCell::IsChest.

#include "game/level/LevelObjectType.h"

namespace hw {

// Items and markers that are never built from a cell: no template in the catalogue.
bool IsWithoutTemplate(LevelObjectType type);
// Level buttons 1 to 3: with the chests, what a level's hideActiveObjects puts under hatches.
bool IsHiddenActiveButton(LevelObjectType type);
// One of these makes a room a puzzle room; they bring their own floor.
bool IsPuzzleCell(LevelObjectType type);
// Cells the room builder puts no floor under (the puzzle cells included).
bool IsCellDontNeedFloor(LevelObjectType type);
// Types whose templates are marked static, so that the room builder combines them with the
// room: scenery and floors, which never move, change their look or leave the room.
// Catalogue.md says why these and no others.
bool IsStaticTemplate(LevelObjectType type);

}  // namespace hw

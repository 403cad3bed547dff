/*
 * Sorts object types into the groups the room builders ask about, mixing named cases with ranges
 * of consecutive numbers. The ranges rest on the order of the type list, and IsCellDontNeedFloor
 * builds on IsPuzzleCell, so a type added to the puzzle group also loses the builder's floor.
 */
#include "game/level/LevelObjectSets.h"

namespace hw {

namespace {
// Both ends belong to the range; the types compare by their stored numbers.
bool Between(LevelObjectType type, LevelObjectType first, LevelObjectType last) {
    return type >= first && type <= last;
}
}  // namespace

bool IsWithoutTemplate(LevelObjectType type) {
    using enum LevelObjectType;
    switch (type) {
    case None:
    case Bed:
    case ReceiptBed:
    case Bomb:
    case MedicalKit:
    case GoldKey:
    case LockedBombDoor:
    case LockedSilverDoor:
    case LockedGoldDoor:
    case ShootingRangeTarget:
    case PersonalTeleport:
    case Backpack:
    case FishFeedRegular:
    case FishFeedTasty:
    case FishFeedPremium:
    case HiddenDoor:
    case ChestHeartSupportDeveloper1:
    case ChestHeartSupportDeveloper2:
        return true;
    default:
        return false;
    }
}

bool IsHiddenActiveButton(LevelObjectType type) {
    using enum LevelObjectType;
    return type == LevelButton1 || type == LevelButton2 || type == LevelButton3;
}

bool IsPuzzleCell(LevelObjectType type) {
    using enum LevelObjectType;
    switch (type) {
    case PuzzleBall:
    case PuzzleActivatableColumnActive:
    case PuzzleActivatableColumnDisabled:
    case LevelButtonUnhided:
    case PuzzleFloor:
        return true;
    default:
        // The puzzle cubes are 103 to 112 without a gap.
        return Between(type, FloorPuzzleCube1, FloorPuzzleCube10);
    }
}

bool IsCellDontNeedFloor(LevelObjectType type) {
    using enum LevelObjectType;
    switch (type) {
    case FloorHole:
    case FloorButton:
    case BridgeHorizontal:
    case HiddenTurret:
    case FloorCube10:
    case FloorCube11:
    case ActivatableFloorHidden1:
    case ActivatableFloorHidden2:
        return true;
    default:
        // FloorCube1 to 9 are 94 to 102, but FloorCube10 and 11 are 113 and 114, so they are named
        // as cases above; one range over all eleven would take in the puzzle cubes between them.
        return Between(type, FloorCube1, FloorCube9) || IsPuzzleCell(type);
    }
}

bool IsStaticTemplate(LevelObjectType type) {
    using enum LevelObjectType;
    switch (type) {
    case LowBlock:
    case LowBlockWide:
    case BlockCenter:
    case BlockSide:
    case BlockCorner:
    case Stairs:
    case Box:
    case Shelf:
    case ShelfWide:
    case Cola:
    case Hologram:
    case TreeSmall:
    case Grass:
    case GrassWide:
    case ShootingRangeTable:
    case ShootingRangeTableShort:
    case Floor:
    case PuzzleFloor:
    case FloorCube10:
    case FloorCube11:
        return true;
    default:
        // The puzzle cubes are asked for by range rather than through IsPuzzleCell, which would
        // also make the ball, the columns and the puzzle's button static.
        return Between(type, FloorCube1, FloorCube9) || Between(type, FloorPuzzleCube1, FloorPuzzleCube10);
    }
}

}  // namespace hw

/*
 * Keeps the type list in one macro, from which the enumeration here is generated and from which
 * the implementation file generates its table of names and its numbering check. A new type is one
 * new row at the end with the next number, plus a raised LevelObjectTypeCount; the row before it
 * then needs a closing backslash. IsKnown and LevelObjectTypeName both take 0 to
 * LevelObjectTypeCount - 1 as the whole list, and the effect table is indexed by the same numbers,
 * so they all depend on the list having no gaps.
 */
#pragma once
// Every placeable object, item and usable type: cell type of level files, item type of the
// inventory, and type of usable objects and pickups. Stored as its number; the numbers are
// part of the level files and saves, so never reorder or reuse them.

#include <cstdint>
#include <string>

namespace hw {

// The one list of the types: X(name, number), in order and without gaps.
#define HW_LEVEL_OBJECT_TYPES(X) \
    X(None, 0) \
    X(LowBlock, 1) \
    X(EnemyMelee, 2) \
    X(SilverKey, 3) \
    X(Boss1, 4) \
    X(LevelButton1, 5) \
    X(LiftHorizontal, 6) \
    X(Floor, 7) \
    X(FloorHole, 8) \
    X(ActivatableFloor, 9) \
    X(Box, 10) \
    X(ChestSword, 11) \
    X(ChestPistol, 12) \
    X(Cola, 13) \
    X(Turret, 14) \
    X(Laser, 15) \
    X(Boss2, 16) \
    X(MedicineShop, 17) \
    X(EnemySaw, 18) \
    X(Bed, 19) \
    X(EnemyMoveLineAndShot, 20) \
    X(PuzzleBall, 21) \
    X(SpawnPoint, 22) \
    X(FloorButton, 23) \
    X(Shelf, 24) \
    X(Heal, 25) \
    X(ChestSilverKey, 26) \
    X(ElectricGenerator, 27) \
    X(BridgeHorizontal, 28) \
    X(BombShop, 29) \
    X(ReceiptBed, 30) \
    X(LevelButton2, 31) \
    X(LevelButton3, 32) \
    X(LogicMachine1, 33) \
    X(LogicMachine2, 34) \
    X(LogicMachine3, 35) \
    X(Bomb, 36) \
    X(ChestHeart, 37) \
    X(MedicalKit, 38) \
    X(Teleport, 39) \
    X(BlockCenter, 40) \
    X(Stairs, 41) \
    X(GoldKey, 42) \
    X(ChestMoney50, 43) \
    X(ChestMoney100, 44) \
    X(EnemyMeleeJump, 45) \
    X(EnemyFlying, 46) \
    X(LockedBombDoor, 47) \
    X(Boss3, 48) \
    X(Boss4, 49) \
    X(Boss5, 50) \
    X(Boss6, 51) \
    X(TreeSmall, 52) \
    X(LockedSilverDoor, 53) \
    X(BlockCorner, 54) \
    X(BlockSide, 55) \
    X(LowBlockWide, 56) \
    X(Grass, 57) \
    X(GrassWide, 58) \
    X(ShelfWide, 59) \
    X(ChestPersonalMap, 60) \
    X(LockedGoldDoor, 61) \
    X(Workbench, 62) \
    X(Hologram, 63) \
    X(ShootingRangeTerminal, 64) \
    X(ShootingRangeTargetSpawner1, 65) \
    X(ShootingRangeTargetSpawner2, 66) \
    X(ShootingRangeTargetSpawner3, 67) \
    X(ShootingRangeTable, 68) \
    X(ShootingRangeTarget, 69) \
    X(ChestPistol3, 70) \
    X(ChestSword3, 71) \
    X(InfoTerminal1, 72) \
    X(InfoTerminal2, 73) \
    X(InfoTerminal3, 74) \
    X(InfoTerminal4, 75) \
    X(LevelButtonOnHighBlock, 76) \
    X(MapTable, 77) \
    X(Boss7, 78) \
    X(ChestPersonalTeleportRecipe, 79) \
    X(ChestRocketBoots, 80) \
    X(PuzzleActivatableColumnActive, 81) \
    X(PuzzleActivatableColumnDisabled, 82) \
    X(LevelButtonUnhided, 83) \
    X(BossFinal, 84) \
    X(HiddenTurret, 85) \
    X(InfoTerminalRateUs, 86) \
    X(PersonalTeleport, 87) \
    X(ChestBackpackRecipe, 88) \
    X(Backpack, 89) \
    X(InfoTerminal5, 90) \
    X(BoxWithHealth, 91) \
    X(PuzzleFloor, 92) \
    X(FinalBossComputer, 93) \
    X(FloorCube1, 94) \
    X(FloorCube2, 95) \
    X(FloorCube3, 96) \
    X(FloorCube4, 97) \
    X(FloorCube5, 98) \
    X(FloorCube6, 99) \
    X(FloorCube7, 100) \
    X(FloorCube8, 101) \
    X(FloorCube9, 102) \
    X(FloorPuzzleCube1, 103) \
    X(FloorPuzzleCube2, 104) \
    X(FloorPuzzleCube3, 105) \
    X(FloorPuzzleCube4, 106) \
    X(FloorPuzzleCube5, 107) \
    X(FloorPuzzleCube6, 108) \
    X(FloorPuzzleCube7, 109) \
    X(FloorPuzzleCube8, 110) \
    X(FloorPuzzleCube9, 111) \
    X(FloorPuzzleCube10, 112) \
    X(FloorCube10, 113) \
    X(FloorCube11, 114) \
    X(FishFeedRegular, 115) \
    X(FishFeedTasty, 116) \
    X(FishFeedPremium, 117) \
    X(Aquarium, 118) \
    X(TutorialDoorOpener, 119) \
    X(ElectricGeneratorWithoutTerminal, 120) \
    X(HeartsShop, 121) \
    X(ShootingRangeEndArea, 122) \
    X(ActivatableFloorPuzzle, 123) \
    X(InfoTerminal6, 124) \
    X(ChestGoldKey, 125) \
    X(HiddenDoor, 126) \
    X(InfoTerminalWeaponColorChangerMain, 127) \
    X(InfoTerminalWeaponColorChanger1, 128) \
    X(InfoTerminalWeaponColorChanger2, 129) \
    X(InfoTerminalWeaponColorChanger3, 130) \
    X(ActivatableFloorHidden1, 131) \
    X(ActivatableFloorHidden2, 132) \
    X(ShootingRangeTableShort, 133) \
    X(ShootingRangeTargetSpawnerShort, 134) \
    X(FishFeedShop, 135) \
    X(ChestHeartSupportDeveloper1, 136) \
    X(ChestHeartSupportDeveloper2, 137) \
    X(InfoTerminalHintGoBack, 138)

// The fixed 32-bit base lets any std::int32_t read from a file be cast to this type with a defined
// result, even when no enumerator has that number. Such a value keeps its number until IsKnown or
// a range check sorts it out.
enum class LevelObjectType : std::int32_t {
// Turns a row into an enumerator: X(Box, 10) becomes Box = 10, with the comma that parts it from
// the next one. The comma left after the last row is allowed in an enumeration.
#define HW_LEVEL_OBJECT_TYPE_ENUM(name, number) name = number,
    HW_LEVEL_OBJECT_TYPES(HW_LEVEL_OBJECT_TYPE_ENUM)
#undef HW_LEVEL_OBJECT_TYPE_ENUM
};

// One more than the highest number, 138. The implementation file sizes its tables with it: a count
// too small leaves too many initialisers, and one too large leaves a zero-filled entry that fails
// the numbering check, so either mistake stops the build.
constexpr int LevelObjectTypeCount = 139;

// None is 0 and counts as known. With no gaps in the list the two bounds are enough: 138 passes,
// -1 and 139 do not.
constexpr bool IsKnown(LevelObjectType type) {
    return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) < LevelObjectTypeCount;
}

// The value's name ("EnemyMelee"); a number outside the list reads as its decimal digits.
std::string LevelObjectTypeName(LevelObjectType type);

}  // namespace hw

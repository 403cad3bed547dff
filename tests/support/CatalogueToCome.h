#pragma once
// Cell types whose templates come with the puzzles and mechanisms: until they are registered,
// the catalogue's tests name them as still to come instead of failing on them. Once they are,
// their rows are checked like every other.

#include <algorithm>
#include <array>

namespace hw::test {

inline constexpr std::array<int, 25> c_ComingWithThePuzzles = {
    5,    // LevelButton1
    6,    // LiftHorizontal
    21,   // PuzzleBall
    23,   // FloorButton
    27,   // ElectricGenerator
    28,   // BridgeHorizontal
    31,   // LevelButton2
    32,   // LevelButton3
    33,   // LogicMachine1
    34,   // LogicMachine2
    35,   // LogicMachine3
    65,   // ShootingRangeTargetSpawner1
    66,   // ShootingRangeTargetSpawner2
    67,   // ShootingRangeTargetSpawner3
    68,   // ShootingRangeTable
    76,   // LevelButtonOnHighBlock
    81,   // PuzzleActivatableColumnActive
    82,   // PuzzleActivatableColumnDisabled
    83,   // LevelButtonUnhided
    118,  // Aquarium
    119,  // TutorialDoorOpener
    120,  // ElectricGeneratorWithoutTerminal
    122,  // ShootingRangeEndArea
    133,  // ShootingRangeTableShort
    134,  // ShootingRangeTargetSpawnerShort
};

inline bool IsStillToCome(int type) {
    return std::find(c_ComingWithThePuzzles.begin(), c_ComingWithThePuzzles.end(), type) != c_ComingWithThePuzzles.end();
}

}  // namespace hw::test

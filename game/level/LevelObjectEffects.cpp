/*
 * Answers what an object type means for getting through a room from a table indexed by the type's
 * number. The short builders at the top spell the common kinds of effect, c_Entries pairs them
 * with types, and BuildTable spreads those pairs over one slot per type at compile time. EffectOf
 * then only checks the range and indexes, so a lookup needs no search and returns a reference to
 * constant data that lives as long as the program. Types without an entry and numbers outside the
 * list both read as open scenery.
 */
#include "game/level/LevelObjectEffects.h"

#include <array>

namespace hw {

namespace {
using enum LevelObjectType;
using W = CellWalk;
using R = ObjectRole;
using G = Gain;

// The five values follow ObjectEffect's field order: walk, role, gain, usable, wide. Keep the
// braced lists here and in c_Entries in step with it; swapping the last two would still compile,
// since both are bools.
constexpr ObjectEffect Open(R role = R::Scenery, G gain = G::Nothing) { return {W::Open, role, gain, false, false}; }
// Blocks the cell but is not worked with the Use button, which is why turrets and shot switches
// are entered this way and terminals are not.
constexpr ObjectEffect Solid(R role = R::Scenery) { return {W::Blocked, role, G::Nothing, false, false}; }
// What is used from beside it is both blocked and usable. The gain stays Nothing for objects that
// only do something, such as a teleport or a workbench.
constexpr ObjectEffect Use(R role, G gain = G::Nothing) { return {W::Blocked, role, gain, true, false}; }
// Chest(G::Sword) gives {Blocked, Chest, Sword, true, false}.
constexpr ObjectEffect Chest(G gain) { return Use(R::Chest, gain); }
// Fits only the plain Shop role; the fish feed shop has a role of its own and is entered through
// Use.
constexpr ObjectEffect Shop(G gain) { return Use(R::Shop, gain); }
// The one builder that sets wide, so a reader of the table must also count the neighbouring cells
// as blocked.
constexpr ObjectEffect WideSolid() { return {W::Blocked, R::Scenery, G::Nothing, false, true}; }

// The order of entries does not matter, because each is filed under its type's number.
struct Entry {
    LevelObjectType type;
    ObjectEffect effect;
};

// Only the types a level may hold; the rest (items, markers) keep the open default.
constexpr Entry c_Entries[] = {
    {LowBlock, Solid()},
    {EnemyMelee, Open(R::Fighter)},
    // A key on the floor comes back with the room's next build, so levels hold key chests.
    {SilverKey, Open(R::Pickup, G::SilverKey)},
    {Boss1, Open(R::Fighter)},
    {LevelButton1, Solid(R::ShotSwitch)},
    // A lift or a bridge is floor only while its switch holds it there.
    {LiftHorizontal, {W::Hole, R::SwitchTarget, G::Nothing, false, false}},
    {Floor, Open()},
    {FloorHole, {W::Hole, R::Scenery, G::Nothing, false, false}},
    {ActivatableFloor, Open(R::SwitchTarget)},
    {Box, {W::Breakable, R::MoneySource, G::Coins, false, false}},
    {ChestSword, Chest(G::Sword)},
    {ChestPistol, Chest(G::Pistol)},
    {Cola, Solid()},
    {Turret, Solid(R::Fighter)},
    {Laser, Open()},
    {Boss2, Open(R::Fighter)},
    {MedicineShop, Shop(G::MedicalKit)},
    {EnemySaw, Open(R::Fighter)},
    {EnemyMoveLineAndShot, Open(R::Fighter)},
    {PuzzleBall, Solid(R::PuzzleBall)},
    {SpawnPoint, Open(R::Spawn)},
    {FloorButton, Open(R::FloorButton)},
    {Shelf, Solid()},
    {Heal, Use(R::Heal)},
    {ChestSilverKey, Chest(G::SilverKey)},
    {ElectricGenerator, Use(R::Generator)},
    {BridgeHorizontal, {W::Hole, R::SwitchTarget, G::Nothing, false, false}},
    {BombShop, Shop(G::Bombs)},
    {LevelButton2, Solid(R::ShotSwitch)},
    {LevelButton3, Solid(R::ShotSwitch)},
    {LogicMachine1, Solid(R::LogicMachine)},
    {LogicMachine2, Solid(R::LogicMachine)},
    {LogicMachine3, Solid(R::LogicMachine)},
    {ChestHeart, Chest(G::Heart)},
    {Teleport, Use(R::Teleport)},
    {BlockCenter, Solid()},
    {Stairs, Solid()},
    {ChestMoney50, Chest(G::Coins)},
    {ChestMoney100, Chest(G::Coins)},
    {EnemyMeleeJump, Open(R::Fighter)},
    {EnemyFlying, Open(R::Fighter)},
    {Boss3, Open(R::Fighter)},
    {Boss4, Open(R::Fighter)},
    {Boss5, Open(R::Fighter)},
    {Boss6, Open(R::Fighter)},
    {TreeSmall, Solid()},
    {BlockCorner, Solid()},
    {BlockSide, Solid()},
    {LowBlockWide, WideSolid()},
    {Grass, Open()},
    {GrassWide, Open()},
    {ShelfWide, WideSolid()},
    {ChestPersonalMap, Chest(G::PersonalMap)},
    {Workbench, Use(R::Workbench)},
    {Hologram, Open()},
    {ShootingRangeTerminal, Use(R::ShootingRange)},
    {ShootingRangeTargetSpawner1, Solid(R::SwitchTarget)},
    {ShootingRangeTargetSpawner2, Solid(R::SwitchTarget)},
    {ShootingRangeTargetSpawner3, Solid(R::SwitchTarget)},
    {ShootingRangeTable, Solid()},
    {ChestPistol3, Chest(G::Pistol3)},
    {ChestSword3, Chest(G::Sword3)},
    {InfoTerminal1, Use(R::Terminal)},
    {InfoTerminal2, Use(R::Terminal)},
    {InfoTerminal3, Use(R::Terminal)},
    {InfoTerminal4, Use(R::Terminal)},
    {LevelButtonOnHighBlock, Solid(R::HighShotSwitch)},
    {MapTable, Use(R::MapTable)},
    {Boss7, Open(R::Fighter)},
    {ChestPersonalTeleportRecipe, Chest(G::PersonalTeleportRecipe)},
    {ChestRocketBoots, Chest(G::RocketBoots)},
    {PuzzleActivatableColumnActive, Solid()},
    {PuzzleActivatableColumnDisabled, Solid()},
    {LevelButtonUnhided, Solid(R::ColumnSwitch)},
    {BossFinal, Open(R::Fighter)},
    // Sunk into the floor and not counted among the room's enemies.
    {HiddenTurret, Open()},
    {InfoTerminalRateUs, Use(R::Terminal)},
    {ChestBackpackRecipe, Chest(G::BackpackRecipe)},
    {InfoTerminal5, Use(R::Terminal)},
    {BoxWithHealth, {W::Breakable, R::MoneySource, G::Coins, false, false}},
    {PuzzleFloor, Open()},
    {FinalBossComputer, Use(R::FinalBossComputer)},
    {Aquarium, Use(R::Aquarium)},
    {TutorialDoorOpener, Open(R::TutorialDoorOpener)},
    {ElectricGeneratorWithoutTerminal, Solid(R::SwitchTarget)},
    {HeartsShop, Shop(G::Heart)},
    {ActivatableFloorPuzzle, Open(R::SwitchTarget)},
    {InfoTerminal6, Use(R::Terminal)},
    {ChestGoldKey, Chest(G::GoldKey)},
    {InfoTerminalWeaponColorChangerMain, Use(R::Terminal)},
    {InfoTerminalWeaponColorChanger1, Use(R::Terminal)},
    {InfoTerminalWeaponColorChanger2, Use(R::Terminal)},
    {InfoTerminalWeaponColorChanger3, Use(R::Terminal)},
    {ActivatableFloorHidden1, Open(R::HiddenFloor, G::Heart)},
    {ActivatableFloorHidden2, Open(R::HiddenFloor, G::Heart)},
    {ShootingRangeTableShort, Solid()},
    {ShootingRangeTargetSpawnerShort, Solid(R::SwitchTarget)},
    {FishFeedShop, Use(R::FishFeedShop, G::FishFeed)},
    {InfoTerminalHintGoBack, Use(R::Terminal)},
};

constexpr std::array<ObjectEffect, LevelObjectTypeCount> BuildTable() {
    // The empty braces give each slot ObjectEffect's defaults, which is what a type missing from
    // c_Entries keeps.
    std::array<ObjectEffect, LevelObjectTypeCount> table{};
    // Box is number 10, so its effect lands in table[10]. A type listed twice silently takes its
    // later entry.
    for (const Entry& entry : c_Entries) table[static_cast<std::size_t>(entry.type)] = entry.effect;
    return table;
}

// Being constexpr, the table is finished before the program starts, and an entry numbered past its
// end would stop the build.
constexpr std::array<ObjectEffect, LevelObjectTypeCount> c_Table = BuildTable();
// EffectOf returns a reference, so the fallback has to be a lasting object rather than a
// temporary.
const ObjectEffect c_Nothing{};
}  // namespace

const ObjectEffect& EffectOf(LevelObjectType type) {
    const int value = static_cast<int>(type);
    // The sign is tested before the cast below, which would turn -1 into a huge index; 138 is the
    // last number let through.
    if (value < 0 || value >= LevelObjectTypeCount) return c_Nothing;
    return c_Table[static_cast<std::size_t>(value)];
}

}  // namespace hw

#pragma once
// What each object type means for getting through the world: whether the hero can walk over
// its cell, what using or collecting it gives, and which mechanism it is. One table beside the
// catalogue, read by the world's lock-and-ability graph (state/WorldGraph.h), and so by the
// world checker and the autoplay planner.

#include <cstdint>

#include "game/level/LevelObjectType.h"

namespace hw {

// How a cell lets the hero pass.
enum class CellWalk : std::uint8_t {
    Open,       // floor, or something he walks through or kills on the way
    Hole,       // no floor: crossed only by a jump over one cell
    Breakable,  // a box: in the way until a weapon breaks it
    Blocked,    // solid: blocks, shelves, machines, everything used from beside it
};

// What the hero gains, once, from a chest, a pickup or a shop.
enum class Gain : std::uint8_t {
    Nothing,
    Sword,
    Pistol,
    Bombs,  // the first bomb purchase: the bomb button, refilled at any bomb shop
    RocketBoots,
    PersonalMap,
    BackpackRecipe,
    PersonalTeleportRecipe,
    Sword3,
    Pistol3,
    SilverKey,
    GoldKey,
    Heart,
    Coins,
    MedicalKit,
    FishFeed,
};

// The part an object plays.
enum class ObjectRole : std::uint8_t {
    Scenery,
    Chest,          // opened once; its room's collectable
    Pickup,         // collected by walking over it
    Shop,           // sells its gain for coins
    MoneySource,    // breaks into coins, again on every visit
    Fighter,        // counts towards clearing the room
    ShotSwitch,     // a button the hero's strikes or shots press
    HighShotSwitch, // the same, out of the sword's reach: the pistol presses it
    ColumnSwitch,   // toggles the puzzle columns, never the room
    FloorButton,    // pressed by the puzzle ball; activates the room
    PuzzleBall,
    SwitchTarget,   // what a shot switch reaches instead of the room (bridges, lifts, floors...)
    TutorialDoorOpener,
    LogicMachine,
    Generator,
    ShootingRange,  // the paid terminal; three hits activate the room
    Aquarium,
    FishFeedShop,
    HiddenFloor,    // the support room's hidden floors, opened by fish feed
    Teleport,
    Workbench,
    MapTable,
    Terminal,
    Heal,
    Spawn,
    FinalBossComputer,  // the end of the adventure
};

struct ObjectEffect {
    CellWalk walk = CellWalk::Open;
    ObjectRole role = ObjectRole::Scenery;
    Gain gain = Gain::Nothing;
    // Used through the Use button (so only where the usable-object detector works).
    bool usable = false;
    // Stands across two cells: its own and the one on each side along its local x.
    bool wide = false;
};

// Every type's entry; types that never stand in a cell read as open scenery.
const ObjectEffect& EffectOf(LevelObjectType type);

}  // namespace hw

#pragma once
// The world's lock-and-ability graph: from the level files, the world record's special doors
// and the table of what each object gives (level/LevelObjectEffects.h), which rooms a
// player can reach with what he holds, and whether every way of playing still leads to the
// final boss's computer.
//
// A state is where the hero stands (a room and the piece of its floor he can walk) and what he
// has achieved: weapons and abilities, keys in hand, special doors opened, rooms activated,
// chests opened, teleports seen. Everything a player can do and undo freely (walking to and
// fro, opening chests, buying bombs, clearing rooms, blowing up rubble, crafting the personal
// teleport, feeding the fish) is taken at once wherever he can walk and come back; the search
// branches only where a choice cannot be undone: spending a key on one door rather than
// another, and stepping through a door or teleport with no way back. Money counts as earnable
// wherever a box can be broken, since boxes come back with every visit.
//
// What it takes on trust: enemies can be beaten with any weapon, a logic machine's
// combination can be found once every one of its buttons can be hit, and the shooting range
// can be won with the pistol; ball puzzles it plays out roll by roll (RoomReach). Deliberate
// deaths are not a way out: a room the hero cannot leave is a dead end.
//
// The autoplay planner searches from where a saved game stands (Standing::FromSave(), with the
// saved world record's special doors) and follows Result.route: the milestones of one way
// through, in order. Between milestones the hero walks through open doors (or teleports).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/level/GridPoint.h"
#include "game/level/LevelData.h"
#include "game/level/LevelObjectEffects.h"
#include "game/state/DoorData.h"
#include "game/state/KnownRooms.h"

namespace hw {

struct WorldProblem {
    int room = 0;
    std::string text;
};

class WorldGraph {
public:
    // The level file of a room number; none when it has none.
    using LevelSource = std::function<std::optional<LevelData>(int room)>;

    WorldGraph(LevelSource levels, std::vector<DoorData> specialDoors);
    ~WorldGraph();
    WorldGraph(const WorldGraph&) = delete;
    WorldGraph& operator=(const WorldGraph&) = delete;

    // Where a game stands: the room, how the hero came in, and what he has achieved. The
    // special doors that are open are the graph's own (its world record).
    struct Standing {
        GridPoint room = KnownRooms::StartCoordinates;
        GridPoint transition{};
        std::vector<Gain> gains;  // weapons, bombs, boots, map, recipes
        int silverKeys = 0;
        int goldKeys = 0;
        bool personalTeleport = false;
        std::vector<int> activatedRooms;
        std::vector<int> takenCollectables;
        std::vector<int> seenRooms;  // rooms the map shows
        // The saved game: the current room, the player record, the inventory, the world record
        // and the fog of war.
        static Standing FromSave();
    };

    struct Milestone {
        int room = 0;
        std::string what;  // "open the ChestSword chest", "spend a silver key on the door to room 39"
    };
    struct Result {
        // The computer can be reached from a new game.
        bool finished = false;
        // States explored; the search gives up (and says so) past the limit.
        int states = 0;
        bool gaveUp = false;
        // Ways of playing after which the computer can no longer be reached, and, when the
        // computer cannot be reached at all, where a new game gets stuck.
        std::vector<WorldProblem> problems;
        // One way from a new game to the computer.
        std::vector<Milestone> route;
    };
    // From a new game.
    Result Search(int maxStates = 200000) const;
    Result Search(const Standing& from, int maxStates = 200000) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace hw

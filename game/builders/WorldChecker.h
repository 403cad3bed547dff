#pragma once
// The world checker: what a designer runs after every edit of a level file (hatchworks
// --check-world) and what CI runs on the shipped world. It reads the level files and the world
// map file that the resources hold now and reports, each with its room number:
//   - a grid room (or one of the four rooms above the grid) without its level file, a file
//     that does not read, a grid whose size does not fit its size type;
//   - a size type that disagrees with the grid's two-cell rooms, a door on a side its size type
//     does not have, two doors on one side, a door in front of a blocked cell;
//   - a door without its partner in the room behind it, a door that leads above the grid
//     anywhere but from room 10 or room 12 up, a special door of the world record on a wall;
//   - key and rubble locks written into a level file (they lock again on every visit), locks
//     that nothing in their room opens, several chests in one room, silver keys on the floor;
//   - a cell type without a template, a room without a free cell to arrive on (Continue and
//     a restart start in any room, at its spawn point or its centre);
//   - a shipped world map file that differs from what the builder makes;
//   - and, by a search over the lock-and-ability graph (state/WorldGraph.h), whether the final
//     boss's computer can be reached from a new game and stays reachable whatever the player
//     does on the way.

#include <functional>
#include <vector>

#include "game/level/LevelObjectType.h"
#include "game/state/DoorData.h"
#include "game/state/WorldGraph.h"

namespace hw {

class WorldChecker {
public:
    using HasTemplate = std::function<bool(LevelObjectType)>;

    struct Report {
        std::vector<WorldProblem> problems;
        int rooms = 0;            // level files read
        WorldGraph::Result graph;  // the search, with one way through when there is one
    };

    // The world in the resources, with the special doors of a new game.
    static Report Check(const HasTemplate& hasTemplate);
    // The same with other special doors (fixture worlds).
    static Report Check(const HasTemplate& hasTemplate, const std::vector<DoorData>& specialDoors);

    // "room 88: ..." (or the text alone for the world as a whole).
    static std::string Describe(const WorldProblem& problem);
};

}  // namespace hw

/*
 * Gathers faults in the level files as lines of text, each tied to a room number, and goes on
 * after each one so that a single run shows them all. The levels are read first into one shared
 * map, because the door checks look up neighbouring rooms there. Each loaded room is then checked
 * for shape, doors and content, followed by the special doors and the world map file. The findings
 * are sorted by room, and those of the graph search are added behind them.
 */
#include "game/builders/WorldChecker.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "game/builders/GameMapJSONBuilder.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelNames.h"
#include "game/level/LevelObjectEffects.h"
#include "game/level/LevelObjectSets.h"
#include "game/level/RoomLayout.h"
#include "game/level/RoomReach.h"
#include "game/platform/Resources.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGrid.h"

namespace hw {

namespace {

// The sides a level file may name for a door, and also the order in which Partner tries the doors
// of the room behind.
constexpr std::array<Direction, 4> c_Sides{Direction::Up, Direction::Right, Direction::Down, Direction::Left};




std::string Cell(GridPoint cell) { return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")"; }

// The rooms of the world: every own cell of the grid and the four rooms above it, where their
// doors from rooms 10 and 12 lead.
std::vector<GridPoint> WorldRooms() {
    // A special cell is the second half of a two-cell room. It is left out because the room's
    // level file belongs to its own cell.
    std::vector<GridPoint> rooms;
    for (int y = WorldGrid::Height - 1; y >= 0; --y)
        for (int x = 0; x < WorldGrid::Width; ++x)
            if (!WorldGrid::IsSpecial(WorldGrid::ValueAt({x, y}))) rooms.push_back({x, y});
    for (GridPoint above : {GridPoint{11, 8}, GridPoint{11, 9}, GridPoint{11, 10}, KnownRooms::AboveSupportRoomCoordinates})
        rooms.push_back(above);
    return rooms;
}

// A room number alone does not prove that a door may lead somewhere: a place above the grid can
// have a number and still not be in this list.
bool IsWorldRoom(GridPoint coords) {
    auto rooms = WorldRooms();
    return std::find(rooms.begin(), rooms.end(), coords) != rooms.end();
}

// The size type the grid gives a room's own cell.
bool ShapeFits(GridPoint coords, LevelSizeType size) {
    // The cell to the right must be special and also point back left. For a room at (3, 2), that
    // means (4, 2) moves by (-1, 0). Without the second test, a special cell belonging to some
    // other neighbour would make this room look wide.
    const bool wide = WorldGrid::IsSpecial(WorldGrid::ValueAt(coords + GridPoint{1, 0})) &&
                      WorldGrid::SpecialMove(WorldGrid::ValueAt(coords + GridPoint{1, 0})) == GridPoint{-1, 0};
    // The own cell of a tall room is the upper one, so the cell with the lower y has to point up
    // by (0, 1).
    const bool tall = WorldGrid::IsSpecial(WorldGrid::ValueAt(coords - GridPoint{0, 1})) &&
                      WorldGrid::SpecialMove(WorldGrid::ValueAt(coords - GridPoint{0, 1})) == GridPoint{0, 1};
    // The grid shows only that a room is wide, not which of the two wide types it is, so either
    // passes.
    if (wide) return size == LevelSizeType::WideA || size == LevelSizeType::WideB;
    if (tall) return size == LevelSizeType::HightA;
    return size == LevelSizeType::Default;
}

// A two-cell room doubles one measure of the default room and keeps the other. A size type not
// named here counts as a default room.
std::pair<int, int> CellsOf(LevelSizeType size) {
    switch (size) {
    case LevelSizeType::HightA: return {DefaultLevelWidth, DefaultLevelHeight * 2};
    case LevelSizeType::WideA:
    case LevelSizeType::WideB: return {DefaultLevelWidth * 2, DefaultLevelHeight};
    default: return {DefaultLevelWidth, DefaultLevelHeight};
    }
}

struct Checks {
    // Holds only levels that were read, keyed by the room's own cell. The checks keep pointers and
    // references into this map, so nothing may be removed from it while they run.
    std::map<std::pair<int, int>, LevelData> levels;
    std::vector<WorldProblem> problems;

    // Room 0 stands for the world as a whole, and Describe then leaves out the room prefix.
    void Add(int room, std::string text) { problems.push_back({room, std::move(text)}); }

    const LevelData* LevelAt(GridPoint coords) const {
        auto it = levels.find({coords.x, coords.y});
        return it == levels.end() ? nullptr : &it->second;
    }

    void Read() {
        for (GridPoint coords : WorldRooms()) {
            const int number = WorldGrid::RoomNumberAt(coords);
            const std::string name = std::to_string(number);
            // The raw file is asked for before the loader, so that a missing file and an
            // unreadable one get different messages. Either way the room stays out of the map and
            // the later checks pass over it.
            if (!Resources::Load("Levels/" + name)) {
                Add(number, "no level file (Levels/" + name + ".json) for the room at " + Cell(coords));
                continue;
            }
            auto level = LevelLoader::Load(number);
            if (!level) {
                Add(number, "its level file does not read as a level record");
                continue;
            }
            levels.emplace(std::make_pair(coords.x, coords.y), *level);
        }
    }

    void Shape(GridPoint coords, const LevelData& level, int number) {
        if (!ShapeFits(coords, level.SizeType))
            Add(number, "its size type " + LevelSizeTypeName(level.SizeType) + " does not fit the grid's cells at " + Cell(coords));
        const auto [w, h] = CellsOf(level.SizeType);
        const LevelGrid grid = level.Grid();
        // The width is tested first because the remainder would otherwise divide by zero. With a
        // width of 10, 64 cells leave 4 over and are reported here. The measures are compared only
        // when the rows are full, so one wrong width does not give two messages.
        if (level.width <= 0 || level.cells.size() % static_cast<std::size_t>(level.width) != 0)
            Add(number, "its " + std::to_string(level.cells.size()) + " cells do not fill whole rows of width " +
                            std::to_string(level.width));
        else if (grid.Width() != w || grid.Height() != h)
            Add(number, "its grid is " + std::to_string(grid.Width()) + " by " + std::to_string(grid.Height()) + ", a " +
                            LevelSizeTypeName(level.SizeType) + " room is " + std::to_string(w) + " by " + std::to_string(h));
    }

    // Each test that ends in continue guards the ones after it: a door's place and partner can be
    // looked up only for a valid side that this size type has.
    void Doors(GridPoint coords, const LevelData& level, int number) {
        const RoomReach reach(level);
        std::set<int> sides;
        for (const LevelDoor& door : level.doors) {
            if (std::find(c_Sides.begin(), c_Sides.end(), door.direction) == c_Sides.end()) {
                Add(number, "a door names the side " + DirectionName(door.direction) + ", not one of Up, Right, Down, Left");
                continue;
            }
            // The insert fails when the side is already in the set, so a second door there is
            // reported once and its partner is not checked.
            if (!sides.insert(static_cast<int>(door.direction)).second) {
                Add(number, "it lists two doors on its " + DirectionName(door.direction) + " side; only the first counts");
                continue;
            }
            const std::string side = DirectionName(door.direction);
            if (!RoomLayout::DoorPlaceFor(level.SizeType, door.direction, reach.Width(), reach.Height())) {
                Add(number, "it has a " + side + " door, which a " + LevelSizeTypeName(level.SizeType) + " room does not have");
                continue;
            }
            // A lock in the file is reported without leaving the loop, since the door's cell and
            // partner can still be wrong as well.
            if (door.status == DoorStatus::LockedSilver || door.status == DoorStatus::LockedGold ||
                door.status == DoorStatus::BombLocked)
                Add(number, "its " + side + " door is " + DoorStatusName(door.status) +
                                " in the level file, so it locks again on every visit; lock it as a special door of the world");
            if (auto cell = reach.DoorCell(door.direction); cell && !reach.Standable(*cell, {true, false}))
                Add(number, "its " + side + " door opens onto the cell " + Cell(*cell) + ", where the hero cannot stand");
            Partner(coords, level, door.direction, number);
        }
    }

    // Follows the door the way the hero would: out to the next room, to the cell he arrives on,
    // and back through the door at that cell. At most one message comes of it, because each
    // outcome returns.
    void Partner(GridPoint coords, const LevelData& level, Direction side, int number) {
        const std::string sideName = DirectionName(side);
        const GridPoint destination = coords + RoomLayout::DestinationOffset(level.SizeType, side);
        const WorldGrid::Move move = WorldGrid::Walk(coords, destination);
        const int other = WorldGrid::RoomNumberAt(move.room);
        if (other == 0) {
            Add(number, "its " + sideName + " door leads out of the world, to " + Cell(destination));
            return;
        }
        if (!IsWorldRoom(move.room)) {
            Add(number, "its " + sideName + " door leads to room " + std::to_string(other) + " at " + Cell(move.room) +
                            " above the grid; only room 10 and the way up from room 12 lead there");
            return;
        }
        // The level is missing here only when Read could not load it.
        const LevelData* next = LevelAt(move.room);
        if (!next) return;  // reported as missing
        const RoomReach there(*next);
        const GridPoint arrival = there.ArrivalCell(move.transition);
        // The way back is found by its cell and not by taking the opposite side. A two-cell room
        // can be entered at different places, so the door that counts is the one whose cell is the
        // arrival cell.
        for (Direction back : c_Sides) {
            if (!next->DoorOn(back)) continue;
            auto cell = there.DoorCell(back);
            if (!cell || *cell != arrival) continue;
            // Walking on from the found door must end at the own cell this check started from. If
            // it does not, the hero could go through and come out in a third room.
            const GridPoint returns = WorldGrid::Walk(move.room, move.room + RoomLayout::DestinationOffset(next->SizeType, back)).room;
            if (returns != coords)
                Add(number, "its " + sideName + " door leads into room " + std::to_string(other) + " beside its " + DirectionName(back) +
                                " door, which leads on to room " + std::to_string(WorldGrid::RoomNumberAt(returns)) + " instead");
            return;
        }
        Add(number, "its " + sideName + " door leads into room " + std::to_string(other) +
                        ", which has no door there to come back by");
    }

    void Content(const LevelData& level, int number, const WorldChecker::HasTemplate& hasTemplate) {
        const RoomReach reach(level);
        // Counted by type so that five cells of one kind give a single line, "5 cells hold ...",
        // and not five.
        std::map<LevelObjectType, int> missing;
        int chests = 0;
        for (int x = 0; x < reach.Width(); ++x)
            for (int z = 0; z < reach.Height(); ++z) {
                const LevelObjectType type = level.CellAt({x, z}).type;
                if (type == LevelObjectType::None) continue;
                // The types known to have no template are settled first, so the caller's function
                // is not asked about them. For the others it must hold something callable, since
                // calling an empty std::function throws.
                if (IsWithoutTemplate(type) || !hasTemplate(type)) ++missing[type];
                if (LevelCell::IsChest(type)) ++chests;
                if (type == LevelObjectType::SilverKey)
                    Add(number, "a silver key lies on the floor at " + Cell({x, z}) + "; it comes back on every visit");
            }
        for (const auto& [type, count] : missing)
            Add(number, std::to_string(count) + (count == 1 ? " cell holds " : " cells hold ") + LevelObjectTypeName(type) +
                            ", which has no template");
        if (chests > 1 && number != KnownRooms::SupportRoom)
            Add(number, "it holds " + std::to_string(chests) + " chests; opening one shows the others opened");

        const bool switches = reach.Has(ObjectRole::ShotSwitch) || reach.Has(ObjectRole::HighShotSwitch);
        // A floor button counts only together with a puzzle ball. A switch or a shooting range is
        // enough alone, and the home room passes without any of them.
        const bool activator = switches || (reach.Has(ObjectRole::FloorButton) && reach.Has(ObjectRole::PuzzleBall)) ||
                               reach.Has(ObjectRole::ShootingRange) || number == KnownRooms::Home;
        const bool fighters = reach.Has(ObjectRole::Fighter);
        for (const LevelDoor& door : level.doors) {
            if (door.status == DoorStatus::RoomLocked && !activator)
                Add(number, "its " + DirectionName(door.direction) + " door waits for the room to be activated, and nothing in the room activates it");
            if (door.status == DoorStatus::EnemiesLocked && !fighters)
                Add(number, "its " + DirectionName(door.direction) + " door waits for the room's enemies, and the room has none");
        }
        if (switches) {
            // A press reaches one target of the room, any one: more than one kind is a gamble.
            int kinds = 0;
            kinds += reach.Has(ObjectRole::TutorialDoorOpener) ? 1 : 0;
            kinds += reach.Has(ObjectRole::LogicMachine) ? 1 : 0;
            kinds += reach.Has(ObjectRole::Generator) ? 1 : 0;
            // Floors and other targets each count as one kind, however many cells they fill. Two
            // activatable floors and a hidden floor set both flags, which already makes two kinds
            // and a message.
            bool floors = false, others = reach.Has(ObjectRole::HiddenFloor);
            for (GridPoint cell : reach.CellsWith(ObjectRole::SwitchTarget)) {
                const LevelObjectType type = reach.TypeAt(cell);
                (type == LevelObjectType::ActivatableFloor || type == LevelObjectType::ActivatableFloorPuzzle ? floors : others) = true;
            }
            // Cells that stay hidden until the room is cleared join the floors, although their own
            // type may not be a switch target.
            for (int x = 0; x < reach.Width(); ++x)
                for (int z = 0; z < reach.Height(); ++z) floors = floors || reach.HiddenUntilCleared({x, z});
            kinds += (floors ? 1 : 0) + (others ? 1 : 0);
            if (kinds > 1) Add(number, "a button press may reach any of its " + std::to_string(kinds) + " kinds of switch targets");
        }
        // Continue and the restart after a death start in whatever room was stored, so every room
        // needs a free cell to arrive on: its spawn point, or its centre.
        const GridPoint arrival = reach.ArrivalCell({0, 0});
        const LevelObjectType arrivalType = reach.TypeAt(arrival);
        // The three cases run from worst to mildest and only the first that holds is reported: a
        // blocked cell, then one taken by something other than a spawn point, then one with a
        // fighter next to it.
        if (!reach.Standable(arrival, {true, false}))
            Add(number, "the hero arrives here by continuing, a restart or a teleport at " + Cell(arrival) +
                            ", a cell he cannot stand on; give the room a spawn point");
        else if (arrivalType != LevelObjectType::None && arrivalType != LevelObjectType::SpawnPoint)
            Add(number, "the hero arrives here by continuing, a restart or a teleport at " + Cell(arrival) + ", on its " +
                            LevelObjectTypeName(arrivalType) + "; give the room a spawn point");
        else
            for (GridPoint fighter : reach.CellsWith(ObjectRole::Fighter))
                if (std::abs(fighter.x - arrival.x) <= 1 && std::abs(fighter.y - arrival.y) <= 1) {
                    // Diagonal neighbours count too: with the arrival at (5, 6), a fighter at (4,
                    // 5) is too close and one at (3, 6) is not. The loop stops at the first, so a
                    // room gets one such message.
                    Add(number, "the hero arrives here by continuing, a restart or a teleport at " + Cell(arrival) +
                                    ", beside its " + LevelObjectTypeName(reach.TypeAt(fighter)) + "; move the spawn point");
                    break;
                }
    }

    void SpecialDoors(const std::vector<DoorData>& doors) {
        for (std::size_t i = 0; i < doors.size(); ++i) {
            const DoorData& door = doors[i];
            if (door.status == DoorStatus::Opened) continue;
            // A special door joins two rooms, so it is checked once from each. When one of them
            // has no level, the other is still checked.
            for (int k = 0; k < 2; ++k) {
                const GridPoint here = door.roomsCoordinates[static_cast<std::size_t>(k)];
                const GridPoint there = door.roomsCoordinates[static_cast<std::size_t>(1 - k)];
                const int number = WorldGrid::RoomNumberAt(here);
                const LevelData* level = LevelAt(here);
                if (!level) continue;
                // The record names rooms and no sides, so the wall is worked out from the two
                // coordinates.
                const Direction side = RoomLayout::SideTowards(here, there);
                const std::string what = "the " + DoorStatusName(door.status) + " special door to room " +
                                         std::to_string(WorldGrid::RoomNumberAt(there));
                if (!level->DoorOn(side)) {
                    Add(number, what + " sits on its " + DirectionName(side) + " wall, where its level file has no door");
                    continue;
                }
                // A door on the right wall is not enough, because where it leads also depends on
                // the room's size type. The walk shows whether it really reaches the other room of
                // the record.
                const GridPoint leads =
                    WorldGrid::Walk(here, here + RoomLayout::DestinationOffset(level->SizeType, side)).room;
                if (leads != there)
                    Add(number, what + " sits on its " + DirectionName(side) + " door, which leads to room " +
                                    std::to_string(WorldGrid::RoomNumberAt(leads)) + " instead");
            }
        }
    }

    void Map() {
        auto text = Resources::Load("gamemap");
        if (!text) {
            Add(0, "there is no world map file (Resources/gamemap.json); run hatchworks --build-gamemap");
            return;
        }
        auto shipped = FromJsonText<GameMap>(*text, "gamemap");
        // Made anew from the levels the resources hold now, so an edited level shows up as a
        // difference until the map file is built again.
        const GameMap made = GameMapJSONBuilder::Make();
        std::vector<int> differ;
        for (int i = 0; i < GameMap::CellCount; ++i) {
            const auto u = static_cast<std::size_t>(i);
            // A map file that does not parse makes every cell differ. That test has to stand
            // first, because the others read through the empty optional.
            if (!shipped || shipped->transitions[u] != made.transitions[u] || shipped->emptySides[u] != made.emptySides[u] ||
                shipped->themes[u] != made.themes[u])
                differ.push_back(i);
        }
        if (differ.empty()) return;
        std::string cells;
        // The message names six cells at most, while the number in it counts them all.
        for (std::size_t k = 0; k < differ.size() && k < 6; ++k) {
            // The map's arrays run column by column, so index 3 * Rows + 2 is the cell (3, 2).
            const GridPoint cell{differ[k] / GameMap::Rows, differ[k] % GameMap::Rows};
            cells += (k ? ", " : "") + std::to_string(WorldGrid::ValueAt(cell)) + " " + Cell(cell);
        }
        Add(0, "the world map file differs from the level files at " + std::to_string(differ.size()) + " cells (" + cells +
                   (differ.size() > 6 ? ", ..." : "") + "); run hatchworks --build-gamemap");
    }
};

}  // namespace

WorldChecker::Report WorldChecker::Check(const HasTemplate& hasTemplate) {
    // A fresh world record supplies the locks, so the result does not depend on a saved game.
    return Check(hasTemplate, WorldData::CreateNew().specialDoors);
}

WorldChecker::Report WorldChecker::Check(const HasTemplate& hasTemplate, const std::vector<DoorData>& specialDoors) {
    Checks checks;
    checks.Read();
    for (const auto& [key, level] : checks.levels) {
        const GridPoint coords{key.first, key.second};
        const int number = WorldGrid::RoomNumberAt(coords);
        checks.Shape(coords, level, number);
        checks.Doors(coords, level, number);
        checks.Content(level, number, hasTemplate);
    }
    checks.SpecialDoors(specialDoors);
    checks.Map();
    // The map is ordered by coordinates, so the findings still have to be put in room order. The
    // stable sort keeps the order of the checks within a room and puts room 0, the world as a
    // whole, first.
    std::stable_sort(checks.problems.begin(), checks.problems.end(),
                     [](const WorldProblem& a, const WorldProblem& b) { return a.room < b.room; });

    Report report;
    // Counts the levels that were read, so it is lower than the number of world rooms when files
    // are missing or unreadable.
    report.rooms = static_cast<int>(checks.levels.size());
    auto levels = checks.levels;
    WorldGraph graph(
        [levels](int room) -> std::optional<LevelData> {
            for (const auto& [key, level] : levels)
                if (WorldGrid::RoomNumberAt({key.first, key.second}) == room) return level;
            return std::nullopt;
        },
        specialDoors);
    report.graph = graph.Search();
    report.problems = std::move(checks.problems);
    // Added after the sort, so the search's findings come last whatever room they name.
    report.problems.insert(report.problems.end(), report.graph.problems.begin(), report.graph.problems.end());
    return report;
}

std::string WorldChecker::Describe(const WorldProblem& problem) {
    if (problem.room == 0) return problem.text;
    return "room " + std::to_string(problem.room) + ": " + problem.text;
}

}  // namespace hw

/*
 * Explores the states a playthrough can reach and finds out whether the final boss's computer
 * stays reachable from them. Search turns a Standing into a Location and a Progress, and Normalize
 * settles such a pair by collecting whatever costs no way back, until nothing changes. What is
 * left are real choices, a one-way step or a key to spend, and each leads to another settled
 * state. A backward pass from the finishing states then marks those that can still win, which
 * yields a route or the reported problems. Rooms are loaded through the level source and cached in
 * Impl.
 */
#include "game/state/WorldGraph.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "game/level/LevelNames.h"
#include "game/level/LevelObjectEffects.h"
#include "game/level/RoomLayout.h"
#include "game/level/RoomReach.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGrid.h"

namespace hw {

namespace {

// Room numbers index the bitsets of Progress directly, so 1 to 127 are usable. RoomAt gives no
// room for a number outside that range, and Search ignores such numbers in a Standing.
constexpr int c_MaxRoom = 128;
// Special doors past this many are left locked (a new world has twelve).
constexpr std::size_t c_MaxSpecialDoors = 64;


// The words complete the sentence Frontier builds, as in "the way on stops at its ... door,
// silver-locked".
std::string LockName(DoorStatus status) {
    switch (status) {
    case DoorStatus::EnemiesLocked: return "locked until its enemies are beaten";
    case DoorStatus::RoomLocked: return "locked until the room is activated";
    case DoorStatus::LockedSilver: return "silver-locked";
    case DoorStatus::BombLocked: return "blocked by rubble";
    case DoorStatus::LockedGold: return "gold-locked";
    case DoorStatus::Hidden: return "hidden";
    default: return "open";
    }
}

// What the player has achieved. Everything but the keys in hand only ever grows.
struct Progress {
    // One bit per Gain, shifted by the enum value, so those values must stay below 32.
    std::uint32_t gains = 0;
    int silverKeys = 0;
    int goldKeys = 0;
    std::bitset<c_MaxSpecialDoors> doors;  // opened special doors, by index
    // This and the two sets below are indexed by room number, while doors is indexed by position
    // in Impl::specialDoors.
    std::bitset<c_MaxRoom> activated;
    std::bitset<c_MaxRoom> taken;
    std::bitset<c_MaxRoom> seen;  // teleport rooms the map shows
    bool personalTeleport = false;

    bool Has(Gain gain) const { return (gains >> static_cast<unsigned>(gain)) & 1u; }
    void Add(Gain gain) { gains |= 1u << static_cast<unsigned>(gain); }
    // Sword and pistol count alike as a weapon here. The mode decides how a room's floor splits
    // into pieces, so zone numbers taken under different modes must not be compared.
    RoomMode Mode() const { return {Has(Gain::Sword) || Has(Gain::Pistol), Has(Gain::RocketBoots)}; }
    // Part of the key by which Search recognises a state it has met. A field left out would merge
    // states that differ in it. The slashes keep counts apart, so 1 and 23 do not read like 12 and
    // 3; the bitsets have a fixed width and need none between them.
    std::string Key() const {
        return std::to_string(gains) + "/" + std::to_string(silverKeys) + "/" + std::to_string(goldKeys) + "/" +
               doors.to_string() + "/" + activated.to_string() + taken.to_string() + seen.to_string() +
               (personalTeleport ? "T" : "t");
    }
};

// Where the hero stands: a room's own cell and the first cell of the floor piece he is on.
struct Location {
    GridPoint room;
    int cell = 0;
    bool operator==(const Location&) const = default;
    // Compares x, then y, then cell. The maps and sets of ClosureOf need this order, and Normalize
    // names a whole closure after its smallest place.
    bool operator<(const Location& o) const {
        if (room.x != o.room.x) return room.x < o.room.x;
        if (room.y != o.room.y) return room.y < o.room.y;
        return cell < o.cell;
    }
    std::string Key() const { return std::to_string(room.x) + "," + std::to_string(room.y) + ":" + std::to_string(cell); }
};

// A loaded room with its floor analysis. CellOf and IndexOf are inverse: with a height of 8, cell
// (2, 3) has index 2 * 8 + 3 = 19, and 19 gives back 19 / 8 = 2 and 19 % 8 = 3. The lower bound of
// 1 keeps a room without height from dividing by zero.
struct Room {
    GridPoint coords;
    int number = 0;
    RoomReach reach;
    Room(GridPoint c, int n, const LevelData& level) : coords(c), number(n), reach(level) {}
    GridPoint CellOf(int index) const { return {index / std::max(1, reach.Height()), index % std::max(1, reach.Height())}; }
    int IndexOf(GridPoint cell) const { return cell.x * reach.Height() + cell.y; }
};

struct Edge {
    Location to;
    std::string how;
    // The number of the room the step starts in, not of the one it leads to.
    int room = 0;
};

// A set of places that can all reach one another with the current progress. Leaving it by an exit
// is a real choice, since no way back exists until something more is gained.
struct Closure {
    std::vector<Location> inside;  // sorted
    std::vector<Edge> exits;       // one-way steps out of it
};

struct Normalized {
    Location at;
    Progress progress;
    // The computer is within reach: the player may end the game here (or play on first).
    std::optional<WorldGraph::Milestone> finish;
    Closure closure;
    // The free gains in the order they were taken, later copied into the route.
    std::vector<WorldGraph::Milestone> log;
};

// A settled state of the search. parent and how record only the first way it was found, while next
// lists the states its choices lead to, so the backward pass works on next and the route on
// parent.
struct Node {
    Location at;
    Progress progress;
    std::optional<WorldGraph::Milestone> finish;
    int parent = -1;
    WorldGraph::Milestone how;
    std::vector<WorldGraph::Milestone> log;
    std::vector<int> next;
};

}  // namespace

struct WorldGraph::Impl {
    LevelSource levels;
    std::vector<DoorData> specialDoors;
    // Filled on demand, even from const methods. An empty optional records that a place has no
    // room, so the level source is not asked about it twice.
    mutable std::map<std::pair<int, int>, std::optional<Room>> rooms;
    std::vector<GridPoint> teleportRooms;

    // Looks at every grid place once, so the levels of numbered rooms are requested here, before
    // any search. teleportRooms keeps the scan order, x first.
    Impl(LevelSource source, std::vector<DoorData> doors) : levels(std::move(source)), specialDoors(std::move(doors)) {
        // Position i in this list is bit i of Progress::doors, so the list may not outgrow the
        // bitset.
        if (specialDoors.size() > c_MaxSpecialDoors) specialDoors.resize(c_MaxSpecialDoors);
        for (int x = 0; x < WorldGrid::Width; ++x)
            for (int y = 0; y < WorldGrid::Height; ++y)
                if (const Room* room = RoomAt({x, y}); room && room->reach.Has(ObjectRole::Teleport))
                    teleportRooms.push_back(room->coords);
    }

    // Returns null when the number at these coordinates is out of range or the source has no level
    // for it; callers that have not met the room before must check.
    const Room* RoomAt(GridPoint coords) const {
        auto key = std::make_pair(coords.x, coords.y);
        auto it = rooms.find(key);
        if (it == rooms.end()) {
            std::optional<Room> room;
            const int number = WorldGrid::RoomNumberAt(coords);
            if (number > 0 && number < c_MaxRoom)
                if (auto level = levels(number)) room.emplace(coords, number, *level);
            it = rooms.emplace(key, std::move(room)).first;
        }
        // Points into a map node. Adding further rooms does not move it, so callers may hold
        // several of these pointers at once.
        return it->second ? &*it->second : nullptr;
    }

    // Home and the generator room offer their chests, shops and teleports only after activation;
    // other rooms do so from the start. Activation of Home can come from the generator in
    // TakeFreeGains.
    static bool Usable(const Room& room, const Progress& p) {
        if (room.number == KnownRooms::Home) return p.activated[KnownRooms::Home];
        if (room.number == KnownRooms::GeneratorRoom) return p.activated[KnownRooms::GeneratorRoom];
        return true;
    }

    // Names a floor piece by its first cell, so two cells of one piece give equal Locations. There
    // is no result for a cell that belongs to no piece. The name holds for this mode only:
    // Normalize renews it after new abilities.
    std::optional<Location> Canon(const Room& room, GridPoint cell, RoomMode mode) const {
        const int zone = room.reach.ZoneOf(cell, mode);
        if (zone < 0) return std::nullopt;
        // x outside and z inside follows the numbering of IndexOf, so the first hit is the lowest
        // index of the piece.
        for (int x = 0; x < room.reach.Width(); ++x)
            for (int z = 0; z < room.reach.Height(); ++z)
                if (room.reach.ZoneOf({x, z}, mode) == zone) return Location{room.coords, room.IndexOf({x, z})};
        return std::nullopt;
    }

    // The special door still locking a side of the room, by index.
    std::optional<int> SpecialLockOn(const Room& room, Direction side, const Progress& p) const {
        // A door is stored once with its two rooms. For k = 0 the room is matched with the first
        // end and the side must face the second; for k = 1 the other way round.
        for (std::size_t i = 0; i < specialDoors.size(); ++i) {
            const DoorData& door = specialDoors[i];
            // The stored status is never changed during a search. Opening a door only sets its bit
            // in the progress, which lets many states share one list.
            if (door.status == DoorStatus::Opened || p.doors[i]) continue;
            for (int k = 0; k < 2; ++k)
                if (door.roomsCoordinates[static_cast<std::size_t>(k)] == room.coords &&
                    RoomLayout::SideTowards(room.coords, door.roomsCoordinates[static_cast<std::size_t>(1 - k)]) == side)
                    return static_cast<int>(i);
        }
        return std::nullopt;
    }

    // A special lock overrides what the level file says, so it is asked first. Without one, the
    // level's own status decides.
    bool DoorOpen(const Room& room, Direction side, const Progress& p) const {
        auto door = room.reach.Level().DoorOn(side);
        if (!door || SpecialLockOn(room, side, p)) return false;
        switch (door->status) {
        // A level door marked Hidden lets the hero through at this point: while its special door
        // is still shut, the check above has already returned.
        case DoorStatus::Opened:
        case DoorStatus::Hidden: return true;
        // Being able to fight the room's enemies is enough, even before the activation is
        // recorded, so the hero is not held in a room he could clear.
        case DoorStatus::EnemiesLocked:
            return p.activated[static_cast<std::size_t>(room.number)] ||
                   (p.Mode().weapon && room.reach.Has(ObjectRole::Fighter));
        case DoorStatus::RoomLocked: return p.activated[static_cast<std::size_t>(room.number)];
        default: return false;  // key and rubble locks written into a level file lock again on every visit
        }
    }

    // The single steps from one floor piece: through its open doors, and by teleport. ClosureOf
    // calls this for each place it reaches.
    std::vector<Edge> Edges(const Location& at, const Progress& p) const {
        std::vector<Edge> edges;
        const Room* room = RoomAt(at.room);
        if (!room) return edges;
        const RoomMode mode = p.Mode();
        const int zone = room->reach.ZoneOf(room->CellOf(at.cell), mode);
        for (Direction side : RoomLayout::SetupOrder) {
            if (!room->reach.Level().DoorOn(side)) continue;
            auto doorCell = room->reach.DoorCell(side);
            // The door must lie on the piece the hero stands on; one across a gap belongs to
            // another Location of the same room.
            if (!doorCell || room->reach.ZoneOf(*doorCell, mode) != zone || !DoorOpen(*room, side, p)) continue;
            // The room's size type shifts the grid place behind the door. Walk then turns the raw
            // destination into the room entered and the transition that selects the arrival cell.
            const GridPoint destination = room->coords + RoomLayout::DestinationOffset(room->reach.Level().SizeType, side);
            const WorldGrid::Move move = WorldGrid::Walk(room->coords, destination);
            const Room* next = RoomAt(move.room);
            if (!next) continue;
            // If the arrival cell belongs to no floor piece in this mode, the door gives no step.
            if (auto arrival = Canon(*next, next->reach.ArrivalCell(move.transition), mode))
                edges.push_back({*arrival, "go from room " + std::to_string(room->number) + " into room " + std::to_string(next->number),
                                 room->number});
        }
        // The personal teleport works from anywhere. Otherwise the hero's own piece must touch a
        // teleport, and the room must be usable.
        bool teleport = p.personalTeleport;
        if (!teleport && Usable(*room, p))
            for (GridPoint cell : room->reach.CellsWith(ObjectRole::Teleport))
                teleport = teleport || room->reach.Touches(cell, zone, mode);
        if (teleport) {
            for (GridPoint coords : teleportRooms) {
                const Room* target = RoomAt(coords);
                // Only teleports the map shows are targets, so which rooms have been seen changes
                // the graph and must be part of the state.
                if (!target || !p.seen[static_cast<std::size_t>(target->number)] || coords == room->coords) continue;
                // A zero transition asks for the arrival cell of someone who did not walk in
                // through a door.
                if (auto arrival = Canon(*target, target->reach.ArrivalCell({0, 0}), mode))
                    edges.push_back({*arrival, "teleport to room " + std::to_string(target->number), room->number});
            }
        }
        return edges;
    }

    // The places the hero can walk to from `at` and back again, and the steps out of them.
    Closure ClosureOf(const Location& at, const Progress& p) const {
        // Two searches over the same steps. The first collects every place reachable from the
        // start, the second goes backwards and keeps those that can return. With steps A to B, B
        // to A and B to C, inside is A and B, and the only exit is B to C.
        std::map<Location, std::vector<Edge>> forward;
        std::deque<Location> queue{at};
        forward[at];
        while (!queue.empty()) {
            Location here = queue.front();
            queue.pop_front();
            auto edges = Edges(here, p);
            // The empty entry marks a place as found before its own steps are known; they are
            // filled in when it leaves the queue.
            for (const Edge& edge : edges)
                if (forward.emplace(edge.to, std::vector<Edge>{}).second) queue.push_back(edge.to);
            forward[here] = std::move(edges);
        }
        // Only places the first search reached have entries as sources, so whatever the backward
        // search adds is reachable in both directions.
        std::map<Location, std::vector<Location>> backward;
        for (const auto& [from, edges] : forward)
            for (const Edge& edge : edges) backward[edge.to].push_back(from);
        std::set<Location> inside{at};
        queue.push_back(at);
        while (!queue.empty()) {
            Location here = queue.front();
            queue.pop_front();
            for (const Location& from : backward[here])
                if (inside.insert(from).second) queue.push_back(from);
        }
        Closure closure;
        closure.inside.assign(inside.begin(), inside.end());
        for (const Location& here : closure.inside)
            for (const Edge& edge : forward[here])
                if (!inside.count(edge.to)) closure.exits.push_back(edge);
        return closure;
    }

    // The floor pieces of each room inside the closure.
    std::map<std::pair<int, int>, std::vector<int>> ZonesByRoom(const Closure& closure, RoomMode mode) const {
        // A room appears once per grid place but may hold several pieces, for example both sides
        // of a gap reached through different doors. The mode must be the one the closure was built
        // with, or the zone numbers would not match its cells.
        std::map<std::pair<int, int>, std::vector<int>> zones;
        for (const Location& here : closure.inside) {
            const Room* room = RoomAt(here.room);
            zones[{here.room.x, here.room.y}].push_back(room->reach.ZoneOf(room->CellOf(here.cell), mode));
        }
        return zones;
    }

    // Takes everything the closure offers that never closes a way; true when anything changed.
    bool TakeFreeGains(const Closure& closure, Progress& p, std::vector<Milestone>& log) const {
        // Mode, sword and pistol are frozen for the pass because the zones were computed with
        // them. A weapon or the rocket boots taken below changes reach only in the next pass,
        // after Normalize has rebuilt the closure.
        const RoomMode mode = p.Mode();
        const auto zones = ZonesByRoom(closure, mode);
        const bool sword = p.Has(Gain::Sword), pistol = p.Has(Gain::Pistol);
        // Found in a pass of their own before anything is taken, since a source in one room pays
        // for things in another, whatever the order of rooms. Money is a yes or no, not an amount.
        bool money = false, bombShop = false;
        auto touches = [&](const Room& room, GridPoint cell) {
            for (int zone : zones.at({room.coords.x, room.coords.y}))
                if (room.reach.Touches(cell, zone, mode)) return true;
            return false;
        };
        auto inLine = [&](const Room& room, GridPoint cell) {
            for (int zone : zones.at({room.coords.x, room.coords.y}))
                if (room.reach.InLineOfFire(cell, zone, mode)) return true;
            return false;
        };
        for (const auto& [key, unused] : zones) {
            const Room& room = *RoomAt({key.first, key.second});
            if (mode.weapon)
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::MoneySource)) money = money || touches(room, cell);
            if (Usable(room, p))
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Shop))
                    if (room.reach.TypeAt(cell) == LevelObjectType::BombShop) bombShop = bombShop || touches(room, cell);
        }

        bool changed = false;
        // Reporting a change makes Normalize run another pass, so a gain that opens something in a
        // room handled earlier is picked up there.
        auto note = [&](const Room& room, std::string what) {
            log.push_back({room.number, std::move(what)});
            changed = true;
        };
        for (const auto& [key, unused] : zones) {
            const Room& room = *RoomAt({key.first, key.second});
            const auto number = static_cast<std::size_t>(room.number);
            const bool usable = Usable(room, p);
            // Reads the progress when called, so it sees an activation made during the same pass.
            auto available = [&](GridPoint cell) { return !room.reach.HiddenUntilCleared(cell) || p.activated[number]; };
            // Standing in a room puts its teleport on the map. Nothing is logged, but it counts as
            // a change because it adds teleport steps.
            if (!p.seen[number] && room.reach.Has(ObjectRole::Teleport)) {
                p.seen[number] = true;
                changed = true;
            }
            // Opening one chest shows every other chest of the room opened, so the first counts.
            if (!p.taken[number] && usable && room.number != KnownRooms::SupportRoom) {
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Chest)) {
                    if (!available(cell) || !touches(room, cell)) continue;
                    const LevelObjectType type = room.reach.TypeAt(cell);
                    const Gain gain = EffectOf(type).gain;
                    // Marks the room, not the chest, and the loop stops after it. A key raises a
                    // count that can fall again, while other gains become bits that stay.
                    p.taken[number] = true;
                    if (gain == Gain::SilverKey) ++p.silverKeys;
                    else if (gain == Gain::GoldKey) ++p.goldKeys;
                    else p.Add(gain);
                    note(room, "open the " + LevelObjectTypeName(type) + " chest");
                    break;
                }
            }
            // Needs a money source somewhere in the closure and a bomb shop within reach in this
            // room.
            if (!p.Has(Gain::Bombs) && usable && money)
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Shop))
                    if (room.reach.TypeAt(cell) == LevelObjectType::BombShop && touches(room, cell) && !p.Has(Gain::Bombs)) {
                        p.Add(Gain::Bombs);
                        note(room, "buy bombs");
                    }
            // Works like the bomb purchase with a workbench, but the recipe must have been found
            // first. Afterwards Edges lets the hero teleport from any place.
            if (p.Has(Gain::PersonalTeleportRecipe) && !p.personalTeleport && usable && money)
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Workbench))
                    if (touches(room, cell) && !p.personalTeleport) {
                        p.personalTeleport = true;
                        note(room, "craft the personal teleport");
                    }
            // Activation only decides and describes; the flag is set here. The support room is
            // left out, and its door is handled below.
            if (!p.activated[number] && room.number != KnownRooms::SupportRoom) {
                if (auto how = Activation(room, p, zones.at(key), touches, inLine, money, usable, sword, pistol)) {
                    p.activated[number] = true;
                    note(room, *how);
                }
            }
            // Comes after the activation step, so striking the button and switching on the
            // generator can happen in one pass. The room's taken flag stands for the running
            // generator. It activates Home, which Usable waits for, and puts the teleport of one
            // further room on the map, if that room has one.
            if (room.number == KnownRooms::GeneratorRoom && p.activated[number] && !p.taken[number])
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Generator))
                    if (touches(room, cell) && !p.taken[number]) {
                        p.taken[number] = true;
                        p.activated[KnownRooms::Home] = true;
                        if (const Room* revealed = RoomAt(KnownRooms::GeneratorRevealsCoordinates))
                            if (revealed->reach.Has(ObjectRole::Teleport)) p.seen[static_cast<std::size_t>(revealed->number)] = true;
                        note(room, "switch on the generator");
                    }
            if (room.number == KnownRooms::SupportRoom) {
                bool feed = false, aquarium = false;
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::FishFeedShop)) feed = feed || touches(room, cell);
                for (GridPoint cell : room.reach.CellsWith(ObjectRole::Aquarium)) aquarium = aquarium || touches(room, cell);
                // Feed and aquarium must both be within reach, though not from the same floor
                // piece. Hidden special doors with one end in this room then open.
                if (feed && aquarium)
                    for (std::size_t i = 0; i < specialDoors.size(); ++i) {
                        const DoorData& door = specialDoors[i];
                        if (door.status != DoorStatus::Hidden || p.doors[i]) continue;
                        if (door.roomsCoordinates[0] != room.coords && door.roomsCoordinates[1] != room.coords) continue;
                        p.doors[i] = true;
                        note(room, "feed the fish the premium feed to open the hidden door");
                    }
            }
        }
        // A bomb thrown anywhere in a room clears every heap of rubble of that room.
        if (p.Has(Gain::Bombs) && money && bombShop) {
            // Owning bombs is not enough: money and a bomb shop must lie in the same closure, so
            // the stock can be renewed. The hero may stand at either end and on any piece of that
            // room.
            for (std::size_t i = 0; i < specialDoors.size(); ++i) {
                const DoorData& door = specialDoors[i];
                if (door.status != DoorStatus::BombLocked || p.doors[i]) continue;
                for (const GridPoint& side : door.roomsCoordinates) {
                    // Testing the bit again stops a second entry in the log when both rooms of the
                    // door are inside the closure.
                    if (!zones.count({side.x, side.y}) || p.doors[i]) continue;
                    p.doors[i] = true;
                    const Room& room = *RoomAt(side);
                    note(room, "blow up the rubble between rooms " + std::to_string(WorldGrid::RoomNumberAt(door.roomsCoordinates[0])) +
                                   " and " + std::to_string(WorldGrid::RoomNumberAt(door.roomsCoordinates[1])));
                }
            }
        }
        return changed;
    }

    // Returns how the room gets activated, or nothing. The ways are tried in turn, enemies,
    // switches, ball, shooting range, and the first that works gives the text. The caller asks
    // only while the room is not yet activated.
    template <class Touches, class InLine>
    std::optional<std::string> Activation(const Room& room, const Progress& p, const std::vector<int>& zones, Touches& touches,
                                          InLine& inLine, bool money,
                                          bool usable, bool sword, bool pistol) const {
        const RoomReach& reach = room.reach;
        const LevelData& level = reach.Level();
        const bool weapon = sword || pistol;
        // Winning a fight activates a room only if something waits for it: a door locked by
        // enemies, or objects hidden until then.
        bool enemyDoors = false;
        for (const LevelDoor& door : level.doors) enemyDoors = enemyDoors || door.status == DoorStatus::EnemiesLocked;
        if (weapon && reach.Has(ObjectRole::Fighter) && (enemyDoors || level.hideActiveObjects))
            return "beat the enemies of room " + std::to_string(room.number);

        auto available = [&](GridPoint cell) {
            return !reach.HiddenUntilCleared(cell) || p.activated[static_cast<std::size_t>(room.number)];
        };
        std::vector<GridPoint> low = reach.CellsWith(ObjectRole::ShotSwitch);
        std::vector<GridPoint> high = reach.CellsWith(ObjectRole::HighShotSwitch);
        // Low switches can be struck by any weapon within touch, or shot in line with a pistol;
        // high ones need the pistol in either case. Low switches still hidden are not counted at
        // all.
        int switches = 0, pressed = 0;
        for (GridPoint cell : low) {
            if (!available(cell)) continue;
            ++switches;
            if ((weapon && touches(room, cell)) || (pistol && inLine(room, cell))) ++pressed;
        }
        for (GridPoint cell : high) {
            ++switches;
            if (pistol && (touches(room, cell) || inLine(room, cell))) ++pressed;
        }
        // A plain button activates its room only if it has no hidden floor and its targets are
        // nothing but activatable floors. Rooms with a special device follow their own rule below.
        bool otherTarget = reach.Has(ObjectRole::HiddenFloor);
        for (GridPoint cell : reach.CellsWith(ObjectRole::SwitchTarget)) {
            const LevelObjectType type = reach.TypeAt(cell);
            otherTarget = otherTarget || (type != LevelObjectType::ActivatableFloor && type != LevelObjectType::ActivatableFloorPuzzle);
        }
        if (reach.Has(ObjectRole::TutorialDoorOpener)) {
            if (pressed > 0) return "strike the button that opens the doors of room " + std::to_string(room.number);
        } else if (reach.Has(ObjectRole::LogicMachine)) {
            // The combination needs each counted switch. With two low switches and a high one in
            // reach, a sword presses 2 of 3 and fails, while a pistol presses 3 of 3. The devices
            // around it are content with one.
            if (switches > 0 && pressed == switches) return "enter the logic machine's combination";
        } else if (reach.Has(ObjectRole::Generator)) {
            if (pressed > 0) return "strike the generator's button";
        } else if (!otherTarget && pressed > 0) {
            return "strike the button of room " + std::to_string(room.number);
        }
        // The hero's pieces are passed along, since the ball has to be pushed or shot from where
        // he can stand.
        if (weapon && reach.Has(ObjectRole::FloorButton) && reach.BallPuzzleSolvable(zones, p.Mode(), pistol))
            return "roll the ball onto the floor button";
        if (pistol && money && usable)
            for (GridPoint cell : reach.CellsWith(ObjectRole::ShootingRange))
                if (touches(room, cell)) return "win the shooting range";
        return std::nullopt;
    }

    // Asks whether the computer is touched from any piece in the closure. It changes nothing, so
    // the search goes on from such a state too.
    std::optional<Milestone> Finish(const Closure& closure, const Progress& p) const {
        const RoomMode mode = p.Mode();
        for (const auto& [key, zones] : ZonesByRoom(closure, mode)) {
            const Room& room = *RoomAt({key.first, key.second});
            if (!Usable(room, p)) continue;
            for (GridPoint cell : room.reach.CellsWith(ObjectRole::FinalBossComputer))
                for (int zone : zones)
                    if (room.reach.Touches(cell, zone, mode)) return Milestone{room.number, "switch off the final boss's computer"};
        }
        return std::nullopt;
    }

    // Repeats closure and free gains until a pass changes nothing. That ends, because a changing
    // pass sets at least one flag that no step here clears. Finish and closure are then taken from
    // the last pass and match the final progress.
    Normalized Normalize(Location at, Progress p) const {
        Normalized result;
        for (;;) {
            Closure closure = ClosureOf(at, p);
            if (!TakeFreeGains(closure, p, result.log)) {
                result.finish = Finish(closure, p);
                result.closure = std::move(closure);
                break;
            }
            // New abilities only join floor pieces, so the cell still stands on one.
            const Room* room = RoomAt(at.room);
            // The joined piece may start at a lower cell: if pieces starting at cells 3 and 20
            // merge, a hero named by 20 must now be named by 3, or equal places would look
            // different.
            if (auto moved = Canon(*room, room->CellOf(at.cell), p.Mode())) at = *moved;
        }
        // Any entry into the same closure gets the same name, so Search merges those states. The
        // closure holds at least the starting place, so front exists.
        result.at = result.closure.inside.front();
        result.progress = p;
        return result;
    }

    // The key doors next to where the hero can walk: (door index, room he stands in).
    std::vector<std::pair<int, const Room*>> KeyDoors(const Closure& closure, const Progress& p) const {
        // Offers only doors whose matching key is in hand; the key is spent by Search, on a copy
        // of the progress.
        std::vector<std::pair<int, const Room*>> doors;
        const RoomMode mode = p.Mode();
        const auto zones = ZonesByRoom(closure, mode);
        for (std::size_t i = 0; i < specialDoors.size(); ++i) {
            const DoorData& door = specialDoors[i];
            const bool silver = door.status == DoorStatus::LockedSilver, gold = door.status == DoorStatus::LockedGold;
            if ((!silver && !gold) || p.doors[i]) continue;
            if ((silver && p.silverKeys <= 0) || (gold && p.goldKeys <= 0)) continue;
            // Either end will do, provided the door's cell lies on a piece the hero can walk. The
            // break lists a door once even when he can reach both ends.
            for (int k = 0; k < 2; ++k) {
                const GridPoint here = door.roomsCoordinates[static_cast<std::size_t>(k)];
                auto it = zones.find({here.x, here.y});
                if (it == zones.end()) continue;
                const Room* room = RoomAt(here);
                const Direction side = RoomLayout::SideTowards(here, door.roomsCoordinates[static_cast<std::size_t>(1 - k)]);
                auto cell = room->reach.DoorCell(side);
                if (!room->reach.Level().DoorOn(side) || !cell) continue;
                const int zone = room->reach.ZoneOf(*cell, mode);
                if (std::find(it->second.begin(), it->second.end(), zone) == it->second.end()) continue;
                doors.emplace_back(static_cast<int>(i), room);
                break;
            }
        }
        return doors;
    }

    // Lists the closed doors the hero can walk up to, which tells a reader of the problems what
    // stopped him.
    std::vector<WorldProblem> Frontier(const Closure& closure, const Progress& p) const {
        std::vector<WorldProblem> problems;
        const RoomMode mode = p.Mode();
        const auto zones = ZonesByRoom(closure, mode);
        for (const auto& [key, roomZones] : zones) {
            const Room& room = *RoomAt({key.first, key.second});
            for (Direction side : RoomLayout::SetupOrder) {
                auto door = room.reach.Level().DoorOn(side);
                auto cell = room.reach.DoorCell(side);
                if (!door || !cell || DoorOpen(room, side, p)) continue;
                if (std::find(roomZones.begin(), roomZones.end(), room.reach.ZoneOf(*cell, mode)) == roomZones.end()) continue;
                auto special = SpecialLockOn(room, side, p);
                // The special lock is named in preference to the level's own status, in the order
                // DoorOpen applies them.
                const DoorStatus status = special ? specialDoors[static_cast<std::size_t>(*special)].status : door->status;
                problems.push_back({room.number, "the way on stops at its " + DirectionName(side) + " door, " + LockName(status)});
            }
        }
        return problems;
    }
};

WorldGraph::WorldGraph(LevelSource levels, std::vector<DoorData> specialDoors)
    : _impl(std::make_unique<Impl>(std::move(levels), std::move(specialDoors))) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
WorldGraph::~WorldGraph() = default;

// Collects the running game's state from the save, the inventory, the world record and the fog.
// Special doors are not read: their status is whatever list the graph was constructed with.
WorldGraph::Standing WorldGraph::Standing::FromSave() {
    Standing standing;
    standing.room = GameData::GetCurrentRoomCoordinates();
    standing.transition = GameData::GetRoomTransitionDirection();
    const PlayerData player = GameData::GetPlayer();
    // The tiers add up: a SwordType of 3 gives both Sword and Sword3, a 2 gives Sword alone. The
    // pistol works the same way.
    if (player.SwordType >= 1) standing.gains.push_back(Gain::Sword);
    if (player.SwordType >= 3) standing.gains.push_back(Gain::Sword3);
    if (player.PistolType >= 1) standing.gains.push_back(Gain::Pistol);
    if (player.PistolType >= 3) standing.gains.push_back(Gain::Pistol3);
    if (player.BombsType > 0) standing.gains.push_back(Gain::Bombs);
    Inventory& inventory = Inventory::GetInstance();
    using enum LevelObjectType;
    for (auto [item, gain] : {std::pair{ChestRocketBoots, Gain::RocketBoots}, std::pair{ChestPersonalMap, Gain::PersonalMap},
                              std::pair{ChestBackpackRecipe, Gain::BackpackRecipe},
                              std::pair{ChestPersonalTeleportRecipe, Gain::PersonalTeleportRecipe}})
        if (inventory.HasItem(item)) standing.gains.push_back(gain);
    standing.silverKeys = inventory.ItemCount(SilverKey);
    standing.goldKeys = inventory.ItemCount(GoldKey);
    standing.personalTeleport = inventory.HasItem(PersonalTeleport);
    const WorldData& world = WorldData::GetWorld();
    standing.activatedRooms = world.activatedRooms;
    standing.takenCollectables = world.activatedCollectables;
    const auto& fog = GameData::GetWorldFog().world;
    // Passes on every revealed cell's number; Search keeps those of teleport rooms.
    for (int x = 0; x < WorldGrid::Width; ++x)
        for (int y = 0; y < WorldGrid::Height; ++y)
            if (fog[static_cast<std::size_t>(WorldGrid::FlatIndex({x, y}))])
                standing.seenRooms.push_back(WorldGrid::RoomNumberAt({x, y}));
    return standing;
}

WorldGraph::Result WorldGraph::Search(int maxStates) const { return Search(Standing{}, maxStates); }

// Builds the graph of settled states breadth first, marks from which of them the computer can be
// reached, and then writes either the problems or a route. A missing start room or an unusable
// start cell ends it early with one problem.
WorldGraph::Result WorldGraph::Search(const Standing& from, int maxStates) const {
    Result result;
    const Impl& g = *_impl;
    Progress begin;
    for (Gain gain : from.gains) begin.Add(gain);
    begin.silverKeys = from.silverKeys;
    begin.goldKeys = from.goldKeys;
    begin.personalTeleport = from.personalTeleport;
    auto mark = [](std::bitset<c_MaxRoom>& set, const std::vector<int>& rooms) {
        for (int room : rooms)
            if (room > 0 && room < c_MaxRoom) set[static_cast<std::size_t>(room)] = true;
    };
    mark(begin.activated, from.activatedRooms);
    mark(begin.taken, from.takenCollectables);
    // Only the teleport rooms among them matter: the map takes the hero there.
    for (int room : from.seenRooms)
        for (GridPoint coords : g.teleportRooms)
            if (WorldGrid::RoomNumberAt(coords) == room) begin.seen[static_cast<std::size_t>(room)] = true;
    const int number = WorldGrid::RoomNumberAt(from.room);
    const Room* start = g.RoomAt(from.room);
    if (!start) {
        result.problems.push_back({number, "the game starts here, but the room has no level file"});
        return result;
    }
    // The gains must already be in begin, since they decide the mode and with it the floor pieces.
    auto first = g.Canon(*start, start->reach.ArrivalCell(from.transition), begin.Mode());
    if (!first) {
        result.problems.push_back({number, "the hero starts on a cell he cannot stand on"});
        return result;
    }

    std::vector<Node> nodes;
    // Runs parallel to nodes: closures[i] belongs to nodes[i], and add extends both together.
    std::vector<Closure> closures;
    std::unordered_map<std::string, int> index;
    // Returns the id of a known state or stores a new one. Two doors opened in either order can
    // end in the same place with the same progress, and then share one node, whose parent stays
    // the first one found.
    auto add = [&](Normalized n, int parent, Milestone how) {
        const std::string key = n.at.Key() + "|" + n.progress.Key();
        if (auto it = index.find(key); it != index.end()) return it->second;
        const int id = static_cast<int>(nodes.size());
        index.emplace(key, id);
        nodes.push_back({n.at, n.progress, n.finish, parent, std::move(how), std::move(n.log), {}});
        closures.push_back(std::move(n.closure));
        return id;
    };
    // The start becomes node 0, on which the final verdict rests.
    add(g.Normalize(*first, begin), -1, {});
    // Reaching the computer does not end the search: a player may still walk into a trap first.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Checked between states, so the count can pass the limit: with a limit of 100, a state
        // expanded at 98 that adds 5 leaves 103.
        if (static_cast<int>(nodes.size()) >= maxStates) {
            result.gaveUp = true;
            break;
        }
        // Copies, not references, because add grows both vectors and may move their contents.
        const Progress progress = nodes[i].progress;
        const Location at = nodes[i].at;
        const Closure closure = closures[i];
        std::vector<int> next;
        for (const Edge& exit : closure.exits)
            next.push_back(add(g.Normalize(exit.to, progress), static_cast<int>(i), {exit.room, exit.how}));
        for (const auto& [door, room] : g.KeyDoors(closure, progress)) {
            const DoorData& data = g.specialDoors[static_cast<std::size_t>(door)];
            // Each door starts from its own copy, so one key can be tried on several doors as
            // separate branches. The hero stays where he is; Normalize finds what the opened door
            // adds.
            Progress spent = progress;
            spent.doors[static_cast<std::size_t>(door)] = true;
            const bool gold = data.status == DoorStatus::LockedGold;
            (gold ? spent.goldKeys : spent.silverKeys) -= 1;
            const int a = WorldGrid::RoomNumberAt(data.roomsCoordinates[0]), b = WorldGrid::RoomNumberAt(data.roomsCoordinates[1]);
            next.push_back(add(g.Normalize(at, spent), static_cast<int>(i),
                               {room->number, std::string("spend a ") + (gold ? "gold" : "silver") + " key on the door between rooms " +
                                                  std::to_string(a) + " and " + std::to_string(b)}));
        }
        nodes[i].next = std::move(next);
    }
    result.states = static_cast<int>(nodes.size());

    // Which states still lead to the computer.
    std::vector<std::vector<int>> previous(nodes.size());
    // Turns the successor lists round. The links come from next, so ways into a state other than
    // through its parent count as well.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int n : nodes[i].next) previous[static_cast<std::size_t>(n)].push_back(static_cast<int>(i));
    std::vector<bool> winning(nodes.size(), false);
    std::deque<int> queue;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].finish) {
            winning[i] = true;
            queue.push_back(static_cast<int>(i));
        }
    // Spreads from the finishing states to whatever leads to them. States left unmarked cannot
    // reach the computer by any explored choice.
    while (!queue.empty()) {
        int n = queue.front();
        queue.pop_front();
        for (int p : previous[static_cast<std::size_t>(n)])
            if (!winning[static_cast<std::size_t>(p)]) {
                winning[static_cast<std::size_t>(p)] = true;
                queue.push_back(p);
            }
    }
    result.finished = winning[0];

    if (!result.finished) {
        // Show where the furthest way of playing ends.
        std::size_t furthest = 0;
        // Measures distance by rooms taken plus rooms activated; on a tie the state found earlier
        // stays.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].progress.taken.count() + nodes[i].progress.activated.count() >
                nodes[furthest].progress.taken.count() + nodes[furthest].progress.activated.count())
                furthest = i;
        const Room* where = g.RoomAt(nodes[furthest].at.room);
        result.problems.push_back({where ? where->number : 0, "the final boss's computer cannot be reached from a new game"});
        auto frontier = g.Frontier(closures[furthest], nodes[furthest].progress);
        if (frontier.size() > 12) frontier.resize(12);
        result.problems.insert(result.problems.end(), frontier.begin(), frontier.end());
    } else if (!result.gaveUp) {
        // A state from which the computer is out of reach, entered from one from which it was not.
        int reported = 0;
        // Reports only the choice that lost the game, where the parent could still win, and not
        // the states behind it. This runs only after a full search, as states left unexpanded
        // would look lost too.
        for (std::size_t i = 0; i < nodes.size() && reported < 10; ++i) {
            if (winning[i] || nodes[i].parent < 0 || !winning[static_cast<std::size_t>(nodes[i].parent)]) continue;
            ++reported;
            result.problems.push_back({nodes[i].how.room, "after the player chooses to " + nodes[i].how.what +
                                                              ", the final boss's computer can no longer be reached"});
        }
        std::vector<int> path;
        int last = -1;
        // Nodes were added breadth first, so the first finishing one needs the fewest choices. One
        // exists, since node 0 could not be winning otherwise.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].finish) {
                last = static_cast<int>(i);
                break;
            }
        for (int n = last; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) path.push_back(n);
        std::reverse(path.begin(), path.end());
        for (int n : path) {
            const Node& node = nodes[static_cast<std::size_t>(n)];
            // The start has no choice leading to it and contributes only its log. For later nodes
            // the choice comes first, then the free gains it made possible.
            if (node.parent >= 0) result.route.push_back(node.how);
            result.route.insert(result.route.end(), node.log.begin(), node.log.end());
        }
        result.route.push_back(*nodes[static_cast<std::size_t>(last)].finish);
    }
    // Added to whatever was found before. A search that gave up after finding the computer still
    // counts as finished but gets no route.
    if (result.gaveUp)
        result.problems.push_back({0, "the search gave up after " + std::to_string(result.states) + " states"});
    return result;
}

}  // namespace hw

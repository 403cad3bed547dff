/*
 * Builds a graph of the world from the level files and searches it for the cheapest way to a room.
 * The constructor fills _rooms once, and the other methods only read it. Route explores pairs of
 * room and floor zone: DoorOpen says whether a door lets him through under the given Standing,
 * Behind says where it leads and how he enters, and RoomReach says which zone he lands in.
 * Standing is a snapshot, so a change in the save shows up in a route only when a new one is
 * passed.
 */
#include "game/autoplay/WorldMap.h"

#include <algorithm>
#include <deque>
#include <queue>

#include "game/level/LevelLoader.h"
#include "game/level/RoomLayout.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGrid.h"

namespace hw::autoplay {

Standing Standing::FromSave() {
    Standing s;
    const PlayerData player = GameData::GetPlayer();
    const Inventory& inventory = Inventory::GetInstance();
    s.mode.weapon = player.SwordType > 0 || player.PistolType > 0;
    s.mode.boots = inventory.HasItem(LevelObjectType::ChestRocketBoots);
    const WorldData& world = WorldData::GetWorld();
    s.activatedRooms = world.activatedRooms;
    s.specialDoors = world.specialDoors;
    s.personalTeleport = inventory.HasItem(LevelObjectType::PersonalTeleport);
    const WorldFogData& fog = GameData::GetWorldFog();
    for (int x = 0; x < WorldGrid::Width; ++x) {
        for (int y = 0; y < WorldGrid::Height; ++y) {
            const int number = WorldGrid::ValueAt({x, y});
            const std::size_t index = static_cast<std::size_t>(WorldGrid::FlatIndex({x, y}));
            // A cell past the end of the fog data counts as not seen.
            if (GameData::GetRoomIcon(number) == IconType::Teleport && index < fog.world.size() && fog.world[index])
                s.seenTeleports.push_back(number);
        }
    }
    return s;
}

WorldMap::WorldMap() {
    std::deque<GridPoint> queue;
    auto add = [&](GridPoint coords) {
        const int number = WorldGrid::RoomNumberAt(coords);
        // Skipping rooms already known also ends the search below, since doors lead back to where
        // they came from.
        if (number <= 0 || _rooms.count(number)) return;
        auto level = LevelLoader::Load(number);
        // A room that does not load is left out altogether, and Behind then gives nothing for
        // doors that lead to it.
        if (!level || level->width <= 0) return;
        _rooms.emplace(number, Entry{coords, RoomReach(*level)});
        queue.push_back(coords);
    };
    for (int x = 0; x < WorldGrid::Width; ++x)
        for (int y = 0; y < WorldGrid::Height; ++y)
            if (!WorldGrid::IsSpecial(WorldGrid::ValueAt({x, y}))) add({x, y});
    // The rooms above the grid are known by the doors that lead there.
    while (!queue.empty()) {
        const GridPoint coords = queue.front();
        queue.pop_front();
        // The reference stays good while add() inserts further rooms, because a std::map does not
        // move its entries. A vector or a hash map with values stored in place would need a copy
        // here.
        const Entry& entry = _rooms.at(WorldGrid::RoomNumberAt(coords));
        for (Direction side : RoomLayout::SetupOrder) {
            if (!entry.reach.Level().DoorOn(side)) continue;
            const GridPoint to = coords + RoomLayout::DestinationOffset(entry.reach.Level().SizeType, side);
            add(WorldGrid::Walk(coords, to).room);
        }
    }
}

// Null for a room that was not loaded. The pointer holds as long as the WorldMap does, since
// nothing is removed from _rooms.
const RoomReach* WorldMap::Room(int number) const {
    auto it = _rooms.find(number);
    return it == _rooms.end() ? nullptr : &it->second.reach;
}

int WorldMap::NumberAt(GridPoint coords) const { return WorldGrid::RoomNumberAt(coords); }

std::optional<GridPoint> WorldMap::CoordinatesOf(int number) const {
    auto it = _rooms.find(number);
    if (it == _rooms.end()) return std::nullopt;
    return it->second.coords;
}

// Gives nothing when the room is unknown, has no door on that side, or leads to a room that was
// not loaded. A result therefore names a room for which Room() is not null, and Route relies on
// that.
std::optional<WorldMap::Arrival> WorldMap::Behind(int room, Direction side) const {
    auto it = _rooms.find(room);
    if (it == _rooms.end() || !it->second.reach.Level().DoorOn(side)) return std::nullopt;
    const GridPoint to = it->second.coords + RoomLayout::DestinationOffset(it->second.reach.Level().SizeType, side);
    const WorldGrid::Move move = WorldGrid::Walk(it->second.coords, to);
    const int number = WorldGrid::RoomNumberAt(move.room);
    if (!_rooms.count(number)) return std::nullopt;
    return Arrival{number, move.transition};
}

std::optional<Direction> WorldMap::SideTowards(int room, int other) const {
    auto a = CoordinatesOf(room), b = CoordinatesOf(other);
    if (!a || !b) return std::nullopt;
    return RoomLayout::SideTowards(*a, *b);
}

// Special doors have the first word: one that is not opened shuts the side whatever the level file
// says. Otherwise the status in the level file decides, together with whether the room was
// activated.
bool WorldMap::DoorOpen(int room, Direction side, const Standing& standing) const {
    auto it = _rooms.find(room);
    if (it == _rooms.end()) return false;
    const RoomReach& reach = it->second.reach;
    auto door = reach.Level().DoorOn(side);
    if (!door) return false;
    const GridPoint here = it->second.coords;
    for (const DoorData& special : standing.specialDoors) {
        if (special.status == DoorStatus::Opened) continue;
        // A special door lists its two rooms in either order, so both are tried as this one: k = 0
        // takes entry 0 as here and entry 1 as the far side, k = 1 the reverse.
        for (int k = 0; k < 2; ++k)
            if (special.roomsCoordinates[static_cast<std::size_t>(k)] == here &&
                RoomLayout::SideTowards(here, special.roomsCoordinates[static_cast<std::size_t>(1 - k)]) == side)
                return false;
    }
    const bool activated = std::count(standing.activatedRooms.begin(), standing.activatedRooms.end(), room) > 0;
    switch (door->status) {
        case DoorStatus::Opened:
        case DoorStatus::Hidden: return true;
        // Beaten on the way: the last fighter's death opens it.
        case DoorStatus::EnemiesLocked: return activated || (standing.mode.weapon && reach.Has(ObjectRole::Fighter));
        // Unlike the case above, having a weapon does not help: the room must already be
        // activated.
        case DoorStatus::RoomLocked: return activated;
        default: return false;  // a lock written into the level file comes back on every visit
    }
}

// Dijkstra's search over rooms split into zones, because two doors of one room may lie on pieces
// of floor that do not connect. A door costs 1 and a teleport 3, so a teleport is taken over four
// doors but not over two.
std::optional<std::vector<Leg>> WorldMap::Route(int fromRoom, const Here& here, int toRoom,
                                                const Standing& standing) const {
    if (!Room(fromRoom)) return std::nullopt;
    if (fromRoom == toRoom) return std::vector<Leg>{};
    const RoomMode mode = standing.mode;
    // The room the hero is in counts as it is now: zone -1 stands for where he can walk there.
    constexpr int c_Here = -1;

    struct Node {
        float cost;
        Place place;
        bool operator>(const Node& o) const { return cost > o.cost; }
    };
    std::map<Place, float> best;
    std::map<Place, std::pair<Place, Leg>> parent;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
    const Place first{fromRoom, c_Here};
    best[first] = 0;
    open.push({0, first});
    std::optional<Place> found;
    while (!open.empty()) {
        const Node node = open.top();
        open.pop();
        // A place is pushed again whenever a cheaper way to it turns up; the dearer entry stays in
        // the queue and is dropped here.
        if (node.cost > best[node.place]) continue;
        // Tested when taken from the queue, not when pushed, since only then is the cost known to
        // be the lowest.
        if (node.place.room == toRoom) {
            found = node.place;
            break;
        }
        const RoomReach& reach = *Room(node.place.room);
        auto step = [&](Place to, float cost, Leg leg) {
            const float next = node.cost + cost;
            auto it = best.find(to);
            if (it != best.end() && it->second <= next) return;
            best[to] = next;
            parent[to] = {node.place, leg};
            open.push({next, to});
        };
        for (Direction side : RoomLayout::SetupOrder) {
            auto doorCell = reach.DoorCell(side);
            if (!doorCell || !DoorOpen(node.place.room, side, standing)) continue;
            // In the starting room the caller's callbacks answer for what he can reach, and an
            // empty callback counts as no. Elsewhere the door's cell must lie in the zone he
            // arrived in.
            if (node.place.zone == c_Here ? !(here.door && here.door(side)) : reach.ZoneOf(*doorCell, mode) != node.place.zone)
                continue;
            auto behind = Behind(node.place.room, side);
            if (!behind) continue;
            const RoomReach& next = *Room(behind->room);
            // The zone depends on where he enters, so the same room can be visited once per zone.
            // The starting room may also come up again under a real zone, entered from outside.
            const int zone = next.ZoneOf(next.ArrivalCell(behind->transition), mode);
            if (zone < 0) continue;
            step({behind->room, zone}, 1.0f, {Leg::Kind::Door, node.place.room, side, behind->room});
        }
        // Setting off needs the personal teleport or a teleport within reach; the targets are the
        // seen ones, whichever of the two he uses.
        bool teleport = standing.personalTeleport;
        if (node.place.zone == c_Here)
            teleport = teleport || (here.teleport && here.teleport());
        else
            for (GridPoint cell : reach.CellsWith(ObjectRole::Teleport))
                teleport = teleport || reach.Touches(cell, node.place.zone, mode);
        if (teleport) {
            for (int room : standing.seenTeleports) {
                const RoomReach* target = Room(room);
                if (!target || room == node.place.room) continue;
                const int zone = target->ZoneOf(target->ArrivalCell({0, 0}), mode);
                if (zone >= 0) step({room, zone}, 3.0f, {Leg::Kind::Teleport, node.place.room, Direction::None, room});
            }
        }
    }
    if (!found) return std::nullopt;
    std::vector<Leg> legs;
    // Follows the parents back from the goal, which gives the legs last to first. It ends at
    // `first`, which has no parent: steps into zones below 0 are dropped, so nothing leads to
    // c_Here.
    for (Place p = *found; !(p == first);) {
        auto& [previous, leg] = parent.at(p);
        legs.push_back(leg);
        p = previous;
    }
    std::reverse(legs.begin(), legs.end());
    return legs;
}

}  // namespace hw::autoplay

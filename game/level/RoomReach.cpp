/*
 * Works out once, when built, how each cell lets the hero pass, and answers the other questions
 * from that map. Cells he can stand on are flood-filled into numbered zones, separately for each
 * RoomMode and only when first asked for. Touches and InLineOfFire compare those zone numbers with
 * the one the caller holds, so a number has meaning only together with the mode that produced it.
 * The ball puzzle runs its own search, because the ball is an obstacle that moves with each
 * strike.
 */
#include "game/level/RoomReach.h"

#include <algorithm>
#include <cmath>

#include "game/level/LevelObjectSets.h"
#include "game/level/RoomLayout.h"

namespace hw {

namespace {
constexpr std::array<GridPoint, 4> c_Steps{GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}};

// Turns a centred coordinate into a cell index and clamps it to the room, which brings a door
// place in the wall back to the edge cell: with size 10, x = 5.5 gives floor(10.5) = 10, clamped
// to 9. The size must be at least 1, as std::clamp needs its lower bound not above its upper one;
// the callers check this first.
int ToCell(float coordinate, int size) {
    return std::clamp(static_cast<int>(std::floor(coordinate + static_cast<float>(size) * 0.5f)), 0, size - 1);
}
}  // namespace

RoomReach::RoomReach(const LevelData& level) : _level(level) {
    LevelGrid grid = level.Grid();
    _width = grid.Width();
    _height = grid.Height();
    _walk.assign(static_cast<std::size_t>(_width * _height), CellWalk::Open);
    for (int x = 0; x < _width; ++x) {
        for (int z = 0; z < _height; ++z) {
            const LevelCell cell = level.CellAt({x, z});
            const ObjectEffect& effect = EffectOf(cell.type);
            CellWalk& walk = _walk[static_cast<std::size_t>(grid.IndexOf({x, z}))];
            // A wide neighbour visited earlier may already have marked this cell, so the object's
            // own walk is merged in with max instead of overwriting the mark. The result depends
            // on the order of CellWalk's enumerators.
            walk = HiddenUntilCleared({x, z}) ? CellWalk::Blocked : std::max(walk, effect.walk);
            if (!effect.wide) continue;
            // A wide object reaches into the cells on both sides along its own x.
            const bool alongZ = ((cell.rotation % 180) + 180) % 180 == 90;
            // The reduction above also handles negative turns: -90 gives (-90 + 180) % 180 = 90,
            // and 270 gives 90 too, so both lie along z.
            for (int d : {-1, 1}) {
                GridPoint beside = alongZ ? GridPoint{x, z + d} : GridPoint{x + d, z};
                if (!Contains(beside)) continue;
                CellWalk& other = _walk[static_cast<std::size_t>(grid.IndexOf(beside))];
                other = CellWalk::Blocked;
            }
        }
    }
}

bool RoomReach::HiddenUntilCleared(GridPoint cell) const {
    if (!_level.hideActiveObjects) return false;
    const LevelObjectType type = _level.CellAt(cell).type;
    return LevelCell::IsChest(type) || IsHiddenActiveButton(type);
}

// Outside the room counts as Blocked, so callers may step over the edge without a check of their
// own. The index x * height + y must agree with the grid's IndexOf, through which the constructor
// fills the map.
CellWalk RoomReach::WalkAt(GridPoint cell) const {
    if (!Contains(cell)) return CellWalk::Blocked;
    return _walk[static_cast<std::size_t>(cell.x * _height + cell.y)];
}

// A hole is not standable even with boots; they only let the flood fill pass over it.
bool RoomReach::Standable(GridPoint cell, RoomMode mode) const {
    const CellWalk walk = WalkAt(cell);
    return walk == CellWalk::Open || (walk == CellWalk::Breakable && mode.weapon);
}

std::optional<GridPoint> RoomReach::DoorCell(Direction side) const {
    auto place = RoomLayout::DoorPlaceFor(_level.SizeType, side, _width, _height);
    if (!place || _width <= 0 || _height <= 0) return std::nullopt;
    return GridPoint{ToCell(place->position.x, _width), ToCell(place->position.z, _height)};
}

GridPoint RoomReach::ArrivalCell(GridPoint transition) const {
    if (_width <= 0 || _height <= 0) return {};
    if (auto point = RoomLayout::ArrivalPoint(_level.SizeType, transition))
        return {ToCell(point->x, _width), ToCell(point->z, _height)};
    // The loop returns at once, so with several spawn objects the first in column order wins.
    for (GridPoint spawn : CellsWith(ObjectRole::Spawn)) return spawn;
    return {ToCell(0, _width), ToCell(0, _height)};
}

// Fills the mode's slot on the first call and returns the stored vector afterwards. The slots are
// written from const methods without a lock, so threads sharing one object need their own. In the
// vector, -1 means both not yet visited and not standable; zones count up from 0.
const std::vector<int>& RoomReach::Zones(RoomMode mode) const {
    auto& slot = _zones[static_cast<std::size_t>(mode.Index())];
    if (slot) return *slot;
    std::vector<int> zones(_walk.size(), -1);
    int next = 0;
    std::vector<GridPoint> stack;
    for (int x = 0; x < _width; ++x) {
        for (int z = 0; z < _height; ++z) {
            if (!Standable({x, z}, mode) || zones[static_cast<std::size_t>(x * _height + z)] >= 0) continue;
            const int zone = next++;
            zones[static_cast<std::size_t>(x * _height + z)] = zone;
            stack.push_back({x, z});
            while (!stack.empty()) {
                GridPoint at = stack.back();
                stack.pop_back();
                auto reach = [&](GridPoint to) {
                    if (!Standable(to, mode)) return;
                    int& mark = zones[static_cast<std::size_t>(to.x * _height + to.y)];
                    if (mark >= 0) return;
                    // Marking a cell when it is pushed, not when it is popped, keeps it from
                    // entering the stack twice.
                    mark = zone;
                    stack.push_back(to);
                };
                for (GridPoint step : c_Steps) {
                    reach(at + step);
                    // The boots' jump carries the hero over one missing cell, never over a block.
                    if (mode.boots && WalkAt(at + step) == CellWalk::Hole && Contains(at + step)) reach(at + step + step);
                }
            }
        }
    }
    slot = std::move(zones);
    return *slot;
}

int RoomReach::ZoneOf(GridPoint cell, RoomMode mode) const {
    if (!Contains(cell)) return -1;
    return Zones(mode)[static_cast<std::size_t>(cell.x * _height + cell.y)];
}

bool RoomReach::Touches(GridPoint objectCell, int zone, RoomMode mode) const {
    // Cells the hero can't stand on also have zone -1, so without this check a negative zone would
    // match walls.
    if (zone < 0) return false;
    if (ZoneOf(objectCell, mode) == zone) return true;
    for (GridPoint step : c_Steps)
        if (ZoneOf(objectCell + step, mode) == zone) return true;
    return false;
}

bool RoomReach::InLineOfFire(GridPoint objectCell, int zone, RoomMode mode) const {
    if (zone < 0) return false;
    for (GridPoint step : c_Steps) {
        for (GridPoint at = objectCell + step; Contains(at); at = at + step) {
            if (ZoneOf(at, mode) == zone) return true;
            // Only Blocked ends the line; holes and breakable cells let the shot pass. The
            // object's own cell is not tested, so a solid object can still be hit.
            if (WalkAt(at) == CellWalk::Blocked) break;
        }
    }
    return false;
}

// Breadth-first search over pairs of ball cell and hero's floor. Only the first ball counts, and
// it must come to rest on a button: one it merely rolls across does not solve the puzzle. The
// numbers in zones must not include -1, which would let the hero start on cells he can't stand on.
bool RoomReach::BallPuzzleSolvable(const std::vector<int>& zones, RoomMode mode, bool pistol) const {
    const auto balls = CellsWith(ObjectRole::PuzzleBall);
    const auto buttons = CellsWith(ObjectRole::FloorButton);
    if (balls.empty() || buttons.empty() || (!mode.weapon && !pistol)) return false;
    auto index = [&](GridPoint cell) { return static_cast<std::size_t>(cell.x * _height + cell.y); };
    // The ball's first cell is floor (a puzzle floor) once it rolls away.
    const GridPoint origin = balls.front();
    auto solid = [&](GridPoint cell) { return cell != origin && WalkAt(cell) == CellWalk::Blocked; };
    auto free = [&](GridPoint cell) { return Contains(cell) && (cell == origin || Standable(cell, mode)); };
    // Where the hero can walk with the ball standing at `ball`, from the cells he stands on.
    auto heroCells = [&](GridPoint ball, const std::vector<GridPoint>& from) {
        std::vector<bool> reached(_walk.size(), false);
        std::vector<GridPoint> stack;
        for (GridPoint cell : from)
            if (cell != ball && !reached[index(cell)]) {
                reached[index(cell)] = true;
                stack.push_back(cell);
            }
        while (!stack.empty()) {
            GridPoint at = stack.back();
            stack.pop_back();
            // The fill goes one step at a time without jumps, so boots count here only through the
            // zones that make up the start cells.
            for (GridPoint step : c_Steps) {
                GridPoint to = at + step;
                if (!free(to) || to == ball || reached[index(to)]) continue;
                reached[index(to)] = true;
                stack.push_back(to);
            }
        }
        return reached;
    };
    auto stops = [&](GridPoint cell) { return !Contains(cell) || solid(cell); };
    std::vector<GridPoint> start;
    for (int x = 0; x < _width; ++x)
        for (int z = 0; z < _height; ++z)
            if (std::find(zones.begin(), zones.end(), ZoneOf({x, z}, mode)) != zones.end()) start.push_back({x, z});
    // A state is the ball's cell and where the hero can walk; the first cell of his floor
    // names the latter.
    struct State {
        GridPoint ball;
        std::vector<GridPoint> hero;
    };
    std::vector<State> queue{{origin, start}};
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // The ball is copied because the push_back below can reallocate the queue and leave
        // references dangling.
        const GridPoint ball = queue[i].ball;
        if (std::find(buttons.begin(), buttons.end(), ball) != buttons.end()) return true;
        const auto hero = heroCells(ball, queue[i].hero);
        std::size_t first = hero.size();
        for (std::size_t k = 0; k < hero.size() && first == hero.size(); ++k)
            if (hero[k]) first = k;
        // Dropping a repeated pair ends the search: there are finitely many ball cells and floor
        // names, while the ball could roll to and fro forever.
        if (std::find(seen.begin(), seen.end(), std::pair{index(ball), first}) != seen.end()) continue;
        seen.emplace_back(index(ball), first);
        for (GridPoint step : c_Steps) {
            // He strikes from the side opposite the roll: beside the ball, or with the pistol
            // from further along a clear line.
            std::optional<GridPoint> stand;
            for (GridPoint from = ball - step; Contains(from) && !stand; from = from - step) {
                // The nearest suitable cell is taken. A weapon reaches only from the adjacent
                // cell, the pistol from any reached cell before or at the point where the line
                // ends.
                if (hero[index(from)] && ((from == ball - step && mode.weapon) || pistol)) stand = from;
                if (solid(from)) break;
            }
            if (!stand) continue;
            GridPoint to = ball;
            while (!stops(to + step)) to = to + step;
            // A ball already against a solid cell or the edge does not move and adds no state.
            // Otherwise, struck towards +x from x = 2 with a block at x = 7, it rests at 6, and
            // the hero continues from where he struck.
            if (to != ball) queue.push_back({to, {*stand}});
        }
    }
    return false;
}

std::vector<GridPoint> RoomReach::CellsWith(ObjectRole role) const {
    std::vector<GridPoint> cells;
    for (int x = 0; x < _width; ++x)
        for (int z = 0; z < _height; ++z)
            if (EffectOf(_level.CellAt({x, z}).type).role == role) cells.push_back({x, z});
    return cells;
}

}  // namespace hw

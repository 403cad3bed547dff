/*
 * Keeps a grid of what stands in each cell of a room and answers questions of movement over it.
 * The grid starts from the level data; a survey then replaces every cell with what physics queries
 * find, so paths and sight lines are as fresh as the last survey or manual change. The path
 * search, the straight-way test and the shot test read the same grid but judge it differently:
 * boxes can be a priced step for a path, while they stop a straight walk and a shot, and holes
 * stop a walk but not a shot. Grid points use their y for the world's z.
 */
#include "game/autoplay/RoomMap.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/Layers.h"

namespace hw::autoplay {

namespace {
// The return after the switch treats a value outside the cases as blocked, so the hero is not sent
// there.
Ground FromWalk(CellWalk walk) {
    switch (walk) {
        case CellWalk::Open: return Ground::Free;
        case CellWalk::Hole: return Ground::Hole;
        case CellWalk::Breakable: return Ground::Breakable;
        case CellWalk::Blocked: return Ground::Blocked;
    }
    return Ground::Blocked;
}

// The name is read at the root of the hierarchy, so a collider on a child of the box counts as the
// box too.
bool IsBox(const GameObject& object) {
    const std::string& name = object.transform().Root()->gameObject().Name();
    return name == "Box" || name == "BoxWithHealth";
}
}  // namespace

RoomMap::RoomMap(const LevelData& level) : _reach(level) {
    _ground.resize(static_cast<std::size_t>(Width() * Height()));
    for (int x = 0; x < Width(); ++x)
        for (int z = 0; z < Height(); ++z) _ground[Index({x, z})] = FromWalk(_reach.WalkAt({x, z}));
}

Vec3 RoomMap::CenterOf(GridPoint cell) const {
    return {static_cast<float>(cell.x) + 0.5f - static_cast<float>(Width()) * 0.5f, 0.0f,
            static_cast<float>(cell.y) + 0.5f - static_cast<float>(Height()) * 0.5f};
}

GridPoint RoomMap::CellOf(const Vec3& position) const {
    auto axis = [](float coordinate, int size) {
        return std::clamp(static_cast<int>(std::floor(coordinate + static_cast<float>(size) * 0.5f)), 0, size - 1);
    };
    return {axis(position.x, Width()), axis(position.z, Height())};
}

// Outside the room reads as blocked, so callers can ask about neighbours of edge cells without
// checking bounds first.
Ground RoomMap::At(GridPoint cell) const { return Contains(cell) ? _ground[Index(cell)] : Ground::Blocked; }

void RoomMap::Set(GridPoint cell, Ground ground) {
    if (Contains(cell)) _ground[Index(cell)] = ground;
}

void RoomMap::Survey(PhysicsWorld& physics, const GameObject* hero) {
    // What stops the hero, less what moves by itself or is passed by: fighters are fought,
    // drops and shots fly through, floors are stood on.
    uint32_t solid = physics.CollisionMask(Layers::Hero);
    for (int layer : {Layers::Fighters, Layers::Projectiles, Layers::Drops, Layers::Floor, Layers::Doorways, Layers::Hero})
        solid &= ~Layers::Mask(layer);
    const Transform* heroRoot = hero ? &hero->transform() : nullptr;
    for (int x = 0; x < Width(); ++x) {
        for (int z = 0; z < Height(); ++z) {
            const Vec3 c = CenterOf({x, z});
            RaycastHit floor;
            Ground ground = Ground::Free;
            // The ray starts 1 above the cell's centre and reaches 1 below floor level, and it
            // looks at floor layers alone, so furniture cannot pass for a floor.
            if (!physics.Raycast(c + Vec3{0, 1.0f, 0}, Vec3{0, -1, 0}, 2.0f, Layers::FloorMask, true, floor)) {
                ground = Ground::Hole;
            } else {
                // The box is narrower than a cell, so a solid that laps slightly over from the
                // next cell does not close this one.
                for (Collider* collider : physics.OverlapBox(c + Vec3{0, 0.55f, 0}, {0.3f, 0.35f, 0.3f},
                                                             Quat::Identity(), solid, true)) {
                    const GameObject& object = collider->gameObject();
                    // The hero's own colliders, on him or on his children, must not block the cell
                    // he stands in. Without a hero nothing is skipped.
                    if (heroRoot && (&object.transform() == heroRoot || object.transform().IsChildOf(*heroRoot)))
                        continue;
                    if (IsBox(object)) {
                        // This relies on the order of the Ground values, Free before Breakable
                        // before Blocked. The loop goes on after a box, because something solid in
                        // the same cell must still win.
                        ground = std::max(ground, Ground::Breakable);
                    } else {
                        ground = Ground::Blocked;
                        break;
                    }
                }
            }
            _ground[Index({x, z})] = ground;
        }
    }
}

// Dijkstra's search: cells leave the queue in order of cost, so the first accepted one is the
// cheapest. The start is tested neither for its ground nor against `avoid`, so a hero stuck in a
// closed cell can still find a way out.
std::optional<std::vector<PathStep>> RoomMap::Path(GridPoint from, const std::function<bool(GridPoint)>& goal,
                                                   bool boots, bool breakBoxes,
                                                   const std::function<bool(GridPoint)>& avoid) const {
    if (!Contains(from)) return std::nullopt;
    const std::size_t n = _ground.size();
    std::vector<float> cost(n, 1e30f);
    std::vector<int> parent(n, -1);
    std::vector<bool> jumped(n, false);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[Index(from)] = 0;
    open.push({0.0f, static_cast<int>(Index(from))});
    auto enterable = [&](GridPoint cell) {
        if (avoid && avoid(cell)) return false;
        const Ground g = At(cell);
        return g == Ground::Free || (breakBoxes && g == Ground::Breakable);
    };
    // Entering a box costs 5 in place of 1. With a lone box between two cells, going through costs
    // 5 + 1 = 6 and walking round it 4, so the hero walks round where there is room.
    auto price = [&](GridPoint cell) { return At(cell) == Ground::Breakable ? 4.0f : 0.0f; };
    int found = -1;
    while (!open.empty()) {
        // Named copies: the lambda below captures them, which clang 14 allows of no structured binding.
        const float c = open.top().first;
        const int index = open.top().second;
        open.pop();
        // A cell is queued again whenever a cheaper way to it turns up; the older, dearer entries
        // are dropped here.
        if (c > cost[static_cast<std::size_t>(index)]) continue;
        // Undoes Index: with a height of 8, index 19 is cell (2, 3), since 2 * 8 + 3 = 19. Both
        // must change together.
        const GridPoint here{index / Height(), index % Height()};
        if (index != static_cast<int>(Index(from)) && goal(here)) {
            found = index;
            break;
        }
        auto relax = [&](GridPoint to, float step, bool jump) {
            const float next = c + step + price(to);
            const std::size_t i = Index(to);
            if (next >= cost[i]) return;
            cost[i] = next;
            parent[i] = index;
            jumped[i] = jump;
            open.push({next, static_cast<int>(i)});
        };
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dz = -1; dz <= 1; ++dz) {
                if (dx == 0 && dz == 0) continue;
                const GridPoint to{here.x + dx, here.y + dz};
                if (!Contains(to) || !enterable(to)) continue;
                if (dx != 0 && dz != 0) {
                    // The side cells must be free floor, even when boxes may be broken, or the
                    // hero's body would catch on the corner he cuts.
                    if (!Walkable({here.x + dx, here.y}) || !Walkable({here.x, here.y + dz})) continue;
                    relax(to, 1.4142f, false);
                } else {
                    relax(to, 1.0f, false);
                }
            }
        }
        if (boots) {
            for (GridPoint d : {GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}}) {
                const GridPoint over = here + d, to = here + d + d;
                // A jump must land on free floor, never on a box. At a cost of 3 it beats the walk
                // of 4 round a single hole, but not a shorter way.
                if (Contains(to) && At(over) == Ground::Hole && enterable(to) && At(to) == Ground::Free)
                    relax(to, 3.0f, true);
            }
        }
    }
    if (found < 0) {
        // The start is passed over in the search, so it counts just when no other accepted cell
        // can be reached; the empty path then means to stay.
        if (goal(from)) return std::vector<PathStep>{};
        return std::nullopt;
    }
    std::vector<PathStep> steps;
    // Parents lead from the goal back to the start, so the steps are gathered backwards and then
    // turned round.
    for (int i = found; i != static_cast<int>(Index(from)); i = parent[static_cast<std::size_t>(i)])
        steps.push_back({{i / Height(), i % Height()}, jumped[static_cast<std::size_t>(i)]});
    std::reverse(steps.begin(), steps.end());
    return steps;
}

bool RoomMap::StraightWay(const Vec3& a, const Vec3& b, float radius) const {
    const Vec3 d{b.x - a.x, 0, b.z - a.z};
    const float length = d.Length();
    // At least one sample, so that equal ends do not divide by zero. A length of 1.25 gives 12
    // samples, about 0.104 apart.
    const int samples = std::max(1, static_cast<int>(length / 0.1f));
    for (int i = 0; i <= samples; ++i) {
        const Vec3 p = a + d * (static_cast<float>(i) / static_cast<float>(samples));
        // The four corners of a square around the sample stand for the hero's width, which is a
        // little stricter than a circle.
        for (float ox : {-radius, radius}) {
            for (float oz : {-radius, radius}) {
                // Out of the room's cells is no way: doorways lead out of it.
                const Vec3 q = p + Vec3{ox, 0, oz};
                // CellOf would pull an outside point back to the edge cell and hide it. Floor
                // matters too: in a room 10 wide, x = -5.2 gives -0.2, which floor makes -1 and a
                // plain cast would make 0.
                const GridPoint cell{static_cast<int>(std::floor(q.x + static_cast<float>(Width()) * 0.5f)),
                                     static_cast<int>(std::floor(q.z + static_cast<float>(Height()) * 0.5f))};
                if (!Contains(cell) || !Walkable(cell)) return false;
            }
        }
    }
    return true;
}

bool RoomMap::ClearShot(const Vec3& a, const Vec3& b) const {
    const Vec3 d{b.x - a.x, 0, b.z - a.z};
    const int samples = std::max(1, static_cast<int>(d.Length() / 0.1f));
    const GridPoint from = CellOf(a), to = CellOf(b);
    for (int i = 1; i < samples; ++i) {
        const GridPoint cell = CellOf(a + d * (static_cast<float>(i) / static_cast<float>(samples)));
        // The cells at both ends do not count, so a target that stands in a blocked cell can still
        // be shot at.
        if (cell == from || cell == to) continue;
        const Ground g = At(cell);
        if (g == Ground::Blocked || g == Ground::Breakable) return false;
    }
    return true;
}

}  // namespace hw::autoplay

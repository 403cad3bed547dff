/*
 * Drives the hero one small step per call: the caller repeats Go until it answers There or NoWay,
 * and the path is searched afresh every time instead of being kept. Go looks at the first step of
 * that path and either jumps, hits a box or walks. After a walking step WatchProgress compares
 * positions over time and writes cells that hold him up into _avoid, which the next search reads.
 * What lasts between calls is the jump in progress, the progress sample and the avoided cells;
 * Reset clears the timers and the cells.
 */
#include "game/autoplay/Walker.h"

#include <algorithm>
#include <cmath>

#include "game/combat/AttackAbility.h"

namespace hw::autoplay {

namespace {
constexpr float HeroRadius = 0.32f;

Vec3 Level(const Vec3& v) { return {v.x, 0, v.z}; }
Vec3 Unit(const Vec3& v) {
    const Vec3 l = Level(v);
    return l.Length() > 1e-5f ? l.Normalized() : Vec3::Zero();
}
}  // namespace

void Walker::Reset() {
    _jumpUntil = -1;
    _checkAt = -1;
    _stuck = 0;
    _avoid.clear();
}

bool Walker::Avoided(GridPoint cell, double now) const {
    auto it = _avoid.find({cell.x, cell.y});
    return it != _avoid.end() && it->second > now;
}

// The deflection shrinks with the distance: 0.25 away gives 0.3, and from about 0.84 on the stick
// is full. The floor of 0.06 keeps him moving over the last bit.
bool Walker::StepTo(Hands& h, const Vec3& point, float near) {
    const Vec3 d = Level(point - h.sight.HeroPosition());
    const float distance = d.Length();
    if (distance <= near) {
        h.controls.Release();
        return true;
    }
    // Under half a deflection the hero walks slower: he stops on the spot instead of past it.
    h.controls.Stick(d, std::clamp(distance * 1.2f, 0.06f, 1.0f));
    return false;
}

bool Walker::Face(Hands& h, const Vec3& direction, float degrees) {
    const Vec3 want = Unit(direction);
    // A zero or purely vertical direction has no heading, so it counts as faced; the stick is left
    // as it was.
    if (want.Length() < 0.5f) return true;
    if (Vec3::Dot(h.sight.Facing(), want) > std::cos(degrees * Deg2Rad)) {
        h.controls.Release();
        return true;
    }
    h.controls.Stick(want, 0.05f);
    return false;
}

void Walker::Steer(Hands& h, const Vec3& direction, float deflection) {
    const Vec3 want = Unit(direction);
    const Vec3 at = h.sight.HeroPosition();
    // Straight on comes first, then ever wider turns to either side, so the way taken is the clear
    // one closest to what was asked.
    for (float turn : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 110.0f, -110.0f, 150.0f, -150.0f}) {
        const Vec3 way = Quat::AngleAxis(turn, Vec3::Up()) * want;
        if (h.map.StraightWay(at, at + way * 0.55f, HeroRadius - 0.05f)) {
            h.controls.Stick(way, deflection);
            return;
        }
    }
    // Boxed in: back to the middle of the cell he stands in.
    h.controls.Stick(h.map.CenterOf(h.map.CellOf(at)) - at, deflection);
}

void Walker::Strike(Hands& h, GridPoint box) {
    const Vec3 to = h.map.CenterOf(box) - h.sight.HeroPosition();
    if (!Face(h, to)) return;
    AttackAbility* sword = h.sight.Sword();
    AttackAbility* pistol = h.sight.Pistol();
    // The pistol is for a hero without a sword. With a sword that is not ready nothing is pressed,
    // and the next call tries again.
    if (sword && sword->IsReady())
        h.controls.Press("MeleeButton");
    else if (!sword && pistol && pistol->IsReady())
        h.controls.Press("ShootButton");
}

void Walker::WatchProgress(Hands& h, GridPoint next) {
    const Vec3 at = h.sight.HeroPosition();
    // No sample yet, or hardly any push on the stick: standing still proves nothing then, so the
    // 0.6 s window starts anew.
    if (_checkAt < 0 || h.controls.StickDirection().Length() < 0.3f) {
        _checkAt = h.time + 0.6;
        _checkFrom = at;
        return;
    }
    if (h.time < _checkAt) return;
    // Two short windows in a row mark the cell. With a sample taken at 10.0 and no headway, 10.6
    // counts one, 11.2 counts two, and the cell is avoided until 15.2.
    if (Level(at - _checkFrom).Length() < 0.12f) {
        // Held up by something the map does not show: round it for a while.
        if (++_stuck >= 2) {
            _avoid[{next.x, next.y}] = h.time + 4.0;
            _stuck = 0;
        }
    } else {
        _stuck = 0;
    }
    _checkAt = h.time + 0.6;
    _checkFrom = at;
}

Walker::Result Walker::Go(Hands& h, const std::function<bool(GridPoint)>& goal, float near) {
    const Vec3 at = h.sight.HeroPosition();
    if (_jumpUntil > h.time || h.sight.Jumping()) {
        // In the air: keep going the way of the jump.
        h.controls.Stick(_jumpDirection, 1.0f);
        return Result::Walking;
    }
    const GridPoint here = h.map.CellOf(at);
    if (goal(here) && Level(h.map.CenterOf(here) - at).Length() <= near) {
        h.controls.Release();
        // Drops the sample, so that time spent standing at the goal is not taken for being stuck
        // on the next walk.
        _checkAt = -1;
        return Result::There;
    }
    const double now = h.time;
    // A goal cell is exempt, or a target he once got stuck at would be unreachable while its time
    // runs.
    auto avoid = [&](GridPoint cell) { return !goal(cell) && Avoided(cell, now); };
    auto path = h.map.Path(here, goal, h.boots, h.sight.Sword() != nullptr || h.sight.Pistol() != nullptr, avoid);
    if (!path) {
        // Nothing free enough: try without the cells he got stuck at.
        path = h.map.Path(here, goal, h.boots, true);
        if (!path) return Result::NoWay;
        _avoid.clear();
    }
    // Here the centre of his own cell is what is left to reach. Stopping at half of `near` (0.15
    // for 0.3) brings him well inside the limit tested above.
    if (path->empty()) {
        StepTo(h, h.map.CenterOf(here), near * 0.5f);
        return Result::Walking;
    }
    const PathStep& next = path->front();
    if (next.jump) {
        // Take off from the middle of this cell, facing the hole.
        const Vec3 way = Unit(h.map.CenterOf(next.cell) - h.map.CenterOf(here));
        if (!StepTo(h, h.map.CenterOf(here), 0.12f)) return Result::Walking;
        if (!Face(h, way, 5.0f)) return Result::Walking;
        // The jump is noted only if the press is accepted; otherwise the next call lines up and
        // presses again.
        if (h.controls.Press("JumpButton")) {
            _jumpDirection = way;
            _jumpUntil = h.time + 0.62;
            h.controls.Stick(way, 1.0f);
        }
        return Result::Walking;
    }
    if (h.map.At(next.cell) == Ground::Breakable) {
        // From further off this falls through to the walking code below, which brings him up to
        // the box.
        if (Level(h.map.CenterOf(next.cell) - at).Length() < 1.25f) {
            Strike(h, next.cell);
            return Result::Walking;
        }
    }
    // The furthest of the next few cells he can walk to in a straight line.
    Vec3 aim = h.map.CenterOf(next.cell);
    // Looks at steps 1 to 3 and ends at the first that fails, so he never cuts past a hole or a
    // box that needs its own handling.
    for (size_t i = 1; i < std::min<size_t>(path->size(), 4); ++i) {
        const PathStep& step = (*path)[i];
        if (step.jump || h.map.At(step.cell) != Ground::Free) break;
        if (!h.map.StraightWay(at, h.map.CenterOf(step.cell), HeroRadius)) break;
        aim = h.map.CenterOf(step.cell);
    }
    const Vec3 d = Level(aim - at);
    const bool last = path->size() == 1;
    h.controls.Stick(d, last ? std::clamp(d.Length() * 1.5f, 0.1f, 1.0f) : 1.0f);
    WatchProgress(h, next.cell);
    return Result::Walking;
}

}  // namespace hw::autoplay

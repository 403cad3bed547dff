#pragma once
// Walking the hero through a room with the joystick along a path of cells: cutting corners
// where the way is clear, breaking boxes that stand in it, jumping holes with the rocket boots,
// and finding another way round where he gets stuck.

#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "game/autoplay/BotControls.h"
#include "game/autoplay/RoomMap.h"
#include "game/autoplay/Sight.h"

namespace hw::autoplay {

// What a room's behaviours share each frame.
struct Hands {
    Sight& sight;
    RoomMap& map;
    BotControls& controls;
    double time = 0;  // game seconds of the run, unscaled
    bool boots = false;
};

class Walker {
public:
    enum class Result { Walking, There, NoWay };
    // Towards the nearest cell that `goal` accepts; There once the hero stands in one, within
    // `near` of its centre.
    Result Go(Hands& hands, const std::function<bool(GridPoint)>& goal, float near = 0.3f);
    // Straight at a point (no path), slowing down at the end; true once within `near`.
    bool StepTo(Hands& hands, const Vec3& point, float near = 0.08f);
    // Turns the hero to a level direction without walking off; true once he faces it.
    bool Face(Hands& hands, const Vec3& direction, float degrees = 8.0f);
    // Pushes along a direction, keeping to free ground: the first of a few turns of it that a
    // wall does not stop within half a cell.
    void Steer(Hands& hands, const Vec3& direction, float deflection = 1.0f);
    // Cells to keep out of for a while, where the hero could not get on.
    bool Avoided(GridPoint cell, double now) const;
    void Reset();

private:
    void Strike(Hands& hands, GridPoint box);
    void WatchProgress(Hands& hands, GridPoint next);

    double _jumpUntil = -1;
    Vec3 _jumpDirection;
    double _checkAt = -1;
    Vec3 _checkFrom;
    int _stuck = 0;
    std::map<std::pair<int, int>, double> _avoid;  // cell -> until
};

}  // namespace hw::autoplay

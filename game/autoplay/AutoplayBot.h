#pragma once
// The game playing itself: from a new game on an empty store to the credits, through the
// menus, the comics and every room the world graph's way through needs, using only what a
// player has: the joystick, the interface's buttons and the keys. It looks at the scene and
// the saved game as a player looks at the screen and the map; it never calls the game to open,
// kill or move anything.
//
// The plan is the world's own lock-and-ability graph (state/WorldGraph.h), searched again from
// the saved game whenever a milestone is reached, so a death or a detour is planned round; the
// way between milestones is the bot's own search over the rooms' doors and teleports
// (WorldMap) and, inside a room, over its cells (RoomMap).
//
// It writes a short log of its progress ("Autoplay: ..." lines: rooms, milestones, what the
// hero gained, bosses beaten, deaths) and ends with the game time it took; the wall time goes
// to standard output only. Stuck (a milestone that takes too long, a milestone it cannot
// read, no way to where it must go), it fails with a message that says where and why.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/FrameDriver.h"
#include "engine/core/Runtime.h"

namespace hw::autoplay {

struct AutoplaySettings {
    // Game seconds the whole run may take, and one milestone.
    double maxSeconds = 4 * 3600;
    double maxSecondsPerMilestone = 300;
    // Milestones it may give up on (noted, and planned round) before the run fails.
    size_t maxGiveUps = 12;
    // Milestones to reach instead of the graph's way through (room, what, in the graph's
    // words): the run is over when the last is done. Designers and tests try one room's
    // puzzle or fight this way.
    std::vector<std::pair<int, std::string>> milestones;
    // Where the hero is and what is about him, twice a second, for a designer following a run.
    std::function<void(const std::string&)> trace;
};

class AutoplayBot : public FrameDriver {
public:
    AutoplayBot(Runtime& runtime, AutoplaySettings settings = {});
    ~AutoplayBot() override;

    void BeforeFrame(ScriptTarget& input) override;
    void AfterFrame() override;
    bool Finished() const override;
    const std::string& Failure() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace hw::autoplay

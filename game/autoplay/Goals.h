#pragma once
// What the autoplay sets out to do next: one milestone of the world graph's way through
// (state/WorldGraph.h), read into a goal it knows how to reach, and whether the saved game
// shows it reached.

#include <optional>
#include <string>

#include "game/level/LevelObjectType.h"

namespace hw::autoplay {

struct Goal {
    enum class Kind {
        OpenChest,     // the chest of `item`
        StrikeButton,  // the room's shot buttons (the tutorial's, the generator's, a plain one)
        BeatEnemies,
        BuyBombs,
        LogicMachine,
        RollBall,
        BlowRubble,    // between rooms `room` and `other`
        SwitchOnGenerator,
        ShootingRange,
        FeedFish,
        CraftTeleport,
        SpendKey,      // on the door between rooms `room` and `other`
        GoThrough,     // the door from `room` into `other`, with no way back
        Teleport,      // from wherever the hero is to `other`
        SwitchOffComputer,
        // The bot's own errands, on the way to a milestone: what a player fetches before a
        // fight or a lock.
        RefillBombs,
        CraftSword,
        CraftPistol,
        BuyMedicalKit,
    };
    Kind kind = Kind::OpenChest;
    int room = 0;   // where it is done
    int other = 0;  // the room on the door's other side
    LevelObjectType item = LevelObjectType::None;
    std::string text;  // the milestone as the graph wrote it
};

// Reads a milestone; none for one the autoplay does not know how to do (a message says which).
std::optional<Goal> ReadMilestone(int room, const std::string& what, std::string& error);

// Whether the saved game (and, for the computer, the scene) shows the goal done.
bool GoalDone(const Goal& goal);

}  // namespace hw::autoplay

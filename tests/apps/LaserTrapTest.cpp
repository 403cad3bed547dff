// A laser trap of the real game in the fixture room 76 (11 x 7, no doors): the hero at the
// spawn point in the middle, the trap three cells below him with its beam pointing up the
// room, straight at him. Its beam lasts 2 s and hurts 1 at once and then every 0.5 s.

#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";
}  // namespace

// Hits fall due at 0, 0.5, 1, 1.5 and 2 s; the one at 2 s is due in the frame the beam goes out
// in and must not land, whatever the frame time.
TEST(LaserTrap, ABeamOfTwoSecondsHitsFourTimes) {
    for (const char* dt : {"0.02", "0.016666667", "0.01"}) {
        GameRunner runner;
        std::string prefs = runner.Write("prefs.json", R"({"room-x": 3, "room-y": 1})");
        // From the first hit on: the whole first beam, and less than the cooldown of 4 s.
        std::string script = runner.Write("script.json", R"([
            {"until": "Start building level #76", "max": 1},
            {"until": "set value: new = 0.9", "max": 3},
            {"wait": 3}
        ])");
        GameRun run = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--prefs", prefs, "--script", script,
                                  "--dt", dt});
        ASSERT_EQ(run.status, 0) << dt << run.output;
        EXPECT_TRUE(run.Objects("LaserBeam").empty()) << dt << ": the first beam is over";
        auto heroes = run.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u) << dt;
        EXPECT_EQ(heroes[0]["health"], heroes[0]["maxHealth"].get<int>() - 4) << dt;
    }
}

// Walking the hero through the rooms of the fixture corner around room 88, with the real game.
//
// Fixture room 88 (11 x 7): spawn point in the middle; an open door on the right (to 89), a
// door locked by the room on top, an enemy-locked door on the left, a floor hole at cell (8, 5).

#include <gtest/gtest.h>

#include <cmath>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";

GameRun Play(GameRunner& runner, const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--scene", "GameScene", "--levels", c_Levels, "--script",
                                     runner.Write("script.json", script)};
    args.insert(args.end(), extra.begin(), extra.end());
    return runner.Run(args);
}

nlohmann::json Hero(const GameRun& run) {
    auto heroes = run.Objects("Player");
    return heroes.size() == 1 ? heroes[0] : nlohmann::json();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(WalkThrough, AFreshGameStartsInRoom88AtItsSpawnPoint) {
    GameRunner runner;
    GameRun run = Play(runner, R"([{"until": "Start building level #88", "max": 1}, {"wait": 0.5}])");
    ASSERT_EQ(run.status, 0) << run.output;
    auto hero = Hero(run);
    ASSERT_FALSE(hero.is_null()) << "one hero in the scene";
    EXPECT_EQ(hero["tag"], "Player");
    EXPECT_NEAR(hero["position"][0].get<double>(), 0.0, 0.05);
    EXPECT_NEAR(hero["position"][2].get<double>(), 0.0, 0.05);
    EXPECT_EQ(run.Scene()["scene"], "GameScene");
}

TEST(WalkThrough, HoldingTheStickTowardsAnOpenDoorTakesTheHeroNextDoor) {
    GameRunner runner;
    GameRun run = Play(runner, R"([
        {"until": "Start building level #88", "max": 1},
        {"stick": [1, 0], "for": 4},
        {"until": "Start building level #89", "max": 1},
        {"wait": 1}
    ])");
    ASSERT_EQ(run.status, 0) << run.output << run.Log();
    auto prefs = run.Prefs();
    EXPECT_EQ(prefs["room-x"], 4);
    EXPECT_EQ(prefs["room-y"], 0);
    EXPECT_EQ(prefs["room-transition-x"], 1);
    EXPECT_EQ(prefs["room-transition-y"], 0);
    ASSERT_TRUE(prefs.contains("player-data"));
    auto player = nlohmann::json::parse(prefs["player-data"].get<std::string>());
    EXPECT_EQ(player["Health"], player["MaxHealth"]);
    ASSERT_TRUE(prefs.contains("world-fog-data"));
    EXPECT_NE(prefs["world-fog-data"].get<std::string>().find("true"), std::string::npos);

    // He arrived by the left-hand door of room 89 (the stick still pushes him on to the right).
    auto hero = Hero(run);
    ASSERT_FALSE(hero.is_null());
    EXPECT_LT(hero["position"][0].get<double>(), 0.0);
}

TEST(WalkThrough, TheHeroArrivesBesideTheOppositeDoorFacingTheRoom) {
    GameRunner runner;
    // Entered room 89 moving right: he stands inside its left-hand door, facing +x.
    std::string prefs = runner.Write(
        "prefs.json", R"({"room-x": 4, "room-y": 0, "room-transition-x": 1, "room-transition-y": 0})");
    GameRun run = Play(runner, R"([{"until": "Start building level #89", "max": 1}, {"wait": 0.5}])",
                       {"--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.output;
    auto hero = Hero(run);
    ASSERT_FALSE(hero.is_null());
    EXPECT_LT(hero["position"][0].get<double>(), -4.0);
    EXPECT_NEAR(hero["position"][2].get<double>(), 0.0, 0.3);
    auto bodies = run.Objects("Body");
    ASSERT_FALSE(bodies.empty());
    EXPECT_NEAR(bodies[0]["yaw"].get<double>(), 90.0, 1.0);
}

TEST(WalkThrough, LockedDoorsLetNobodyThrough) {
    struct Case {
        const char* name;
        const char* stick;
        std::vector<std::string> prefs;
    };
    GameRunner prefsFolder;
    // The right-hand door to room 89 closed by a saved silver lock.
    std::string silver = prefsFolder.Write("prefs.json", R"({"world-data": "{\"specialDoors\":[{\"roomsCoordinates\":[{\"x\":3,\"y\":0},{\"x\":4,\"y\":0}],\"status\":3}],\"activatedRooms\":[],\"activatedCollectables\":[],\"Version\":1}"})");
    const Case cases[] = {
        {"locked by the room", "[0, 1]", {}},
        {"locked by enemies", "[-1, 0]", {}},
        {"a saved special door", "[1, 0]", {"--prefs", silver}},
    };
    for (const Case& c : cases) {
        GameRunner runner;
        GameRun run = Play(runner,
                           std::string(R"([{"until": "Start building level #88", "max": 1}, {"stick": )") + c.stick +
                               R"(, "for": 4}, {"wait": 1}])",
                           c.prefs);
        ASSERT_EQ(run.status, 0) << c.name << run.output;
        EXPECT_EQ(Count(run.Log(), "Start building level #"), 1) << c.name;
        auto hero = Hero(run);
        ASSERT_FALSE(hero.is_null()) << c.name;
        double x = hero["position"][0].get<double>(), z = hero["position"][2].get<double>();
        EXPECT_LT(std::fabs(x), 5.6) << c.name << ": the hero is still inside room 88";
        EXPECT_LT(std::fabs(z), 3.6) << c.name;
        EXPECT_GT(std::fabs(x) + std::fabs(z), 2.0) << c.name << ": the hero did walk up to the door";
    }
}

TEST(WalkThrough, AFloorHoleCostsOneHealthAndPutsTheHeroBack) {
    GameRunner runner;
    // The hole's centre is at (3, 2) from the spawn point at the room's centre: the stick is let
    // go once the hero is over it, so the fall is one fall.
    GameRun run = Play(runner, R"([
        {"until": "Start building level #88", "max": 1},
        {"stick": [0.83, 0.55], "for": 1.1},
        {"until": "Message: Falling", "max": 1},
        {"wait": 2}
    ])");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string log = run.Log();
    EXPECT_NE(log.find("Falling"), std::string::npos) << log;
    auto hero = Hero(run);
    ASSERT_FALSE(hero.is_null());
    EXPECT_EQ(hero["health"], hero["maxHealth"].get<int>() - 1);
    // Back on safe floor: standing at floor height, away from the hole.
    EXPECT_GT(hero["position"][1].get<double>(), -0.2);
    double dx = hero["position"][0].get<double>() - 3, dz = hero["position"][2].get<double>() - 2;
    EXPECT_GT(std::sqrt(dx * dx + dz * dz), 0.5);
}

TEST(WalkThrough, TheSameWalkGivesTheSameRoomToTheLastBit) {
    const char* script = R"([
        {"until": "Start building level #88", "max": 1},
        {"stick": [0.7, -0.4], "for": 0.8},
        {"stick": [-1, 0.2], "for": 0.6},
        {"key": "Space"},
        {"wait": 0.5}
    ])";
    GameRunner a, b;
    GameRun first = Play(a, script, {"--seed", "11"});
    GameRun second = Play(b, script, {"--seed", "11"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(first.Scene(), second.Scene());
    EXPECT_EQ(first.Prefs(), second.Prefs());
    EXPECT_EQ(first.Log(), second.Log());
}

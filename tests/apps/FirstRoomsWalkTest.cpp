// The first rooms of the shipped world, walked with the real game as a new player does: the
// sword chest of room 88, the tutorial button that opens its doors, the door to room 87 and on
// to the first bomb shop in room 86.
//
// Room 88 (11 x 7): the spawn point in the middle, the sword chest at cell (2, 2), the tutorial
// button at (5, 0) and doors left (to 87) and right, both locked until the button is struck.

#include <gtest/gtest.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {

// From the spawn point down a little and left against the chest; use it; close the message.
const char* c_OpenTheSwordChest = R"(
    {"until": "Start building level #88", "max": 1}, {"wait": 0.3},
    {"stick": [0, -1], "for": 0.3}, {"stick": [-1, 0], "for": 1.2}, {"key": "E"}, {"wait": 0.5},
    {"key": "Return"}, {"wait": 0.3})";
// Back to the middle, down to the button, one strike; the camera shows the doors opening.
const char* c_StrikeTheButton = R"(
    {"stick": [1, 0], "for": 0.65}, {"stick": [0, -1], "for": 0.6}, {"wait": 0.2}, {"press": "MeleeButton"},
    {"until": "\"activatedRooms\":[88]", "max": 3}, {"wait": 3},
    {"stick": [0, 1], "for": 0.7})";
// Out by the left door, across room 87 to room 86.
const char* c_OnToTheBombShop = R"(
    {"stick": [-1, 0], "for": 2}, {"until": "Start building level #87", "max": 1},
    {"stick": [-1, 0], "for": 3.5}, {"until": "Start building level #86", "max": 1}, {"wait": 0.5})";

GameRun Walk(GameRunner& runner, const std::string& steps, const json& prefs = json::object()) {
    return runner.Run({"--scene", "GameScene", "--prefs", runner.Write("prefs.json", prefs.dump()), "--script",
                       runner.Write("script.json", "[" + steps + "]")});
}

json Stored(const GameRun& run, const std::string& key) { return json::parse(run.Prefs()[key].get<std::string>()); }

void ExpectInTheBombShop(const GameRun& run) {
    ASSERT_EQ(run.status, 0) << run.output << run.Log();
    EXPECT_EQ(run.Prefs()["room-x"], 1);
    EXPECT_EQ(run.Prefs()["room-y"], 0);
    EXPECT_EQ(run.Objects("BombShop").size(), 1u);
    EXPECT_EQ(run.Objects("Player").size(), 1u);
}

TEST(FirstRoomsWalk, FromANewGameThroughTheTutorialDoorToTheFirstBombShop) {
    GameRunner runner;
    GameRun run = Walk(runner, std::string(c_OpenTheSwordChest) + "," + c_StrikeTheButton + "," + c_OnToTheBombShop);
    ExpectInTheBombShop(run);
    EXPECT_EQ(run.Prefs()["StorylineProgress"], 1);
    EXPECT_EQ(Stored(run, "player-data")["SwordType"], 1);
    EXPECT_EQ(Stored(run, "world-data")["activatedRooms"][0], 88);
}

TEST(FirstRoomsWalk, TheSwordChestArmsTheNewHeroAndTheOpenedDoorLeadsToTheBombShop) {
    {
        GameRunner runner;
        GameRun run = Walk(runner, c_OpenTheSwordChest);
        ASSERT_EQ(run.status, 0) << run.output << run.Log();
        EXPECT_NE(run.Log().find("Message: You found a sword!"), std::string::npos) << run.Log();
        EXPECT_EQ(Stored(run, "player-data")["SwordType"], 1);
        EXPECT_EQ(Stored(run, "world-data")["activatedCollectables"], json::array({88}));
    }
    {
        // As the tutorial leaves it: the sword in hand and room 88 activated.
        GameRunner runner;
        const json prefs = {
            {"player-data", R"({"Health":10,"MaxHealth":10,"SwordType":1,"PistolType":0,"BombsType":0,"WeaponColor":0})"},
            {"StorylineProgress", 1},
            {"world-data", R"({"specialDoors":[],"activatedRooms":[88],"activatedCollectables":[88],"Version":1})"}};
        GameRun run = Walk(runner, std::string(R"({"until": "Start building level #88", "max": 1}, {"wait": 0.3},)") +
                                       c_OnToTheBombShop,
                           prefs);
        ExpectInTheBombShop(run);
    }
}

}  // namespace

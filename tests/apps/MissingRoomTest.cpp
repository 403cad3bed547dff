// Rooms without a level file, reached every way the real game can reach one. Fixture room 77
// (4, 1): spawn point in the middle, an open door on the right into room 78 (5, 1), which has
// no level file; room 41 (4, 4), where a death restarts once room 42 is cleared, has none either.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";
const std::string c_Player = R"("player-data": "{\"Health\":7,\"MaxHealth\":10}")";

int FogIndex(int x, int y) { return x * 8 + y; }

// A fog record with these cells revealed, as the text the store holds.
std::string FogText(const std::vector<int>& revealed) {
    nlohmann::json world = nlohmann::json::array();
    for (int i = 0; i < 96; ++i) world.push_back(false);
    for (int i : revealed) world[static_cast<size_t>(i)] = true;
    return nlohmann::json({{"world", world}}).dump();
}

std::vector<bool> Fog(const GameRun& run) {
    auto prefs = run.Prefs();
    if (!prefs.contains("world-fog-data")) return {};
    return nlohmann::json::parse(prefs["world-fog-data"].get<std::string>())["world"].get<std::vector<bool>>();
}
}  // namespace

TEST(MissingRoom, HoweverItIsReachedTheHeroStandsInTheStartRoomAndTheMissingRoomStaysDark) {
    struct Case {
        const char* name;
        const char* scene;
        std::string prefs;  // the JSON object's members
        const char* script;
        int missingRoom;
        int missingFog;
        bool walking = false;  // the stick still pushes the hero to the right on arrival
    };
    const std::string deleted = R"("room-x": 5, "room-y": 1, "room-transition-x": 1, "room-transition-y": 0, )" +
                                c_Player + R"(, "world-fog-data": )" +
                                nlohmann::json(FogText({FogIndex(4, 1), FogIndex(5, 1), 95})).dump();
    const Case cases[] = {
        {"a door", "GameScene", R"("room-x": 4, "room-y": 1)",
         R"([{"until": "Start building level #77", "max": 1}, {"stick": [1, 0], "for": 2.5},
             {"until": "Start building level #88", "max": 1}, {"wait": 1.6}])",
         78, FogIndex(5, 1), true},
        {"Continue from the main menu", "MainMenuScene", R"("room-x": 5, "room-y": 1, )" + c_Player,
         R"([{"press": "ContinueButton"}, {"until": "Start building level #88", "max": 2}, {"wait": 1.6}])", 78,
         FogIndex(5, 1)},
        {"Continue after a death restart", "GameOverScene",
         R"("room-x": 4, "room-y": 4, )" + c_Player +
             R"(, "world-data": "{\"specialDoors\":[],\"activatedRooms\":[42],\"activatedCollectables\":[],\"Version\":1}")",
         R"([{"press": "ContinueButton"}, {"until": "Start building level #88", "max": 2}, {"wait": 1.6}])", 41,
         FogIndex(4, 4)},
        {"a stored room whose file is gone", "GameScene", deleted,
         R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.6}])", 78, FogIndex(5, 1)},
    };
    for (const Case& c : cases) {
        GameRunner runner;
        GameRun run = runner.Run({"--scene", c.scene, "--levels", c_Levels, "--prefs",
                                  runner.Write("prefs.json", "{" + c.prefs + "}"), "--script",
                                  runner.Write("script.json", c.script)});
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        if (run.status != 0) continue;
        std::string log = run.Log();
        EXPECT_NE(log.find("No level file for room #" + std::to_string(c.missingRoom)), std::string::npos) << c.name;

        // Built, lit and playable: the hero at the start room's spawn point, nothing over it.
        EXPECT_EQ(run.Scene()["scene"], "GameScene") << c.name;
        EXPECT_NE(log.find("Room number = 88"), std::string::npos) << c.name;
        auto heroes = run.Objects("Player");
        EXPECT_EQ(heroes.size(), 1u) << c.name;
        if (heroes.size() != 1) continue;
        double x = heroes[0]["position"][0].get<double>(), z = heroes[0]["position"][2].get<double>();
        if (c.walking)
            EXPECT_GT(x, 0.5) << c.name << ": from the spawn point on, not from the left-hand door";
        else
            EXPECT_NEAR(x, 0.0, 0.05) << c.name;
        EXPECT_NEAR(z, 0.0, 0.05) << c.name;
        EXPECT_TRUE(run.Objects("FadeImage").empty()) << c.name << ": the fade is over";

        // Continue leads to the start room, and the map shows no room that cannot be entered.
        auto prefs = run.Prefs();
        EXPECT_EQ(prefs["room-x"], 3) << c.name;
        EXPECT_EQ(prefs["room-y"], 0) << c.name;
        EXPECT_EQ(prefs["room-transition-x"], 0) << c.name;
        EXPECT_EQ(prefs["room-transition-y"], 0) << c.name;
        std::vector<bool> fog = Fog(run);
        EXPECT_EQ(fog.size(), 96u) << c.name;
        if (fog.size() != 96) continue;
        EXPECT_FALSE(fog[static_cast<size_t>(c.missingFog)]) << c.name;
        EXPECT_TRUE(fog[static_cast<size_t>(FogIndex(3, 0))]) << c.name << ": the start room is on the map";
    }
}

// Fights with the real game in the fixture room 94 (11 x 7): the hero at the spawn point in
// the middle, one EnemyMelee three cells to his right, an enemy-locked door on the left (to
// room 93) and an open one on the right.

#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
// The macro has to expand to a string literal, since it is joined to "/levels" by literal
// concatenation at compile time.
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";

// Builds the store as JSON text by plain concatenation. Player and inventory are JSON documents
// kept inside JSON strings, so callers must pass them with their quotes already escaped:
// {\"Health\":10} in a raw string keeps its backslashes here and reads back as {"Health":10}. An
// unescaped quote would end the string early. An empty inventory leaves its key out altogether.
std::string Prefs(const std::string& player, const std::string& inventory = "") {
    std::string prefs = R"({"room-x": 9, "room-y": 0, "room-transition-x": 0, "room-transition-y": 0, "player-data": ")" +
                        player + "\"";
    if (!inventory.empty()) prefs += R"(, "inventory-data": ")" + inventory + "\"";
    return prefs + "}";
}

// Both input files are written by the runner before the game starts, and the seed is fixed so that
// each fight uses the same random sequence whenever the test runs.
GameRun Play(GameRunner& runner, const std::string& prefs, const std::string& script) {
    return runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--prefs", runner.Write("prefs.json", prefs),
                       "--script", runner.Write("script.json", script), "--seed", "3"});
}

// The store holds the player as a string, not as a nested object, so it takes a second parse to
// reach fields such as Health.
nlohmann::json Player(const GameRun& run) {
    return nlohmann::json::parse(run.Prefs()["player-data"].get<std::string>());
}
}  // namespace

TEST(EnemyFight, ASwordKillsTheGuardWhichOpensItsDoorAndClearsTheRoom) {
    GameRunner runner;
    // The short push to the right points the hero at the guard before the first strike.
    std::string script = R"([{"until": "Start building level #94", "max": 1}, {"stick": [1, 0], "for": 0.1},
                             {"wait": 0.5})";
    // Eight strikes half a second apart cover about four seconds, which leaves the guard time to
    // walk into reach.
    for (int i = 0; i < 8; ++i) script += R"(, {"press": "MeleeButton"}, {"wait": 0.5})";
    // Through the door the guard kept shut.
    script += R"(, {"until": "activate room", "max": 1}, {"stick": [-1, 0], "for": 5},
                  {"until": "Start building level #93", "max": 1}, {"wait": 0.2}])";
    GameRun run = Play(runner, Prefs(R"({\"Health\":10,\"MaxHealth\":10,\"SwordType\":1})"), script);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = run.Log();
    EXPECT_NE(log.find("Enemies left: 0"), std::string::npos);
    EXPECT_NE(log.find("activate room"), std::string::npos);
    // A death counted twice would take the count from 0 to -1, and the minus sign gives that away.
    EXPECT_EQ(log.find("Enemies left: -"), std::string::npos) << "one report per death";
    auto world = nlohmann::json::parse(run.Prefs()["world-data"].get<std::string>());
    // The whole array is compared, so room 94 must be listed once, and room 93, where the hero
    // ends up, must not be listed.
    EXPECT_EQ(world["activatedRooms"], nlohmann::json::array({94}));
    // Room 93 lies one step left of 94, so room-x goes from 9 to 8.
    EXPECT_EQ(run.Prefs()["room-x"], 8) << "the hero left by the enemy-locked door";
}

TEST(EnemyFight, KilledWithoutAMedicalKitTheHeroEndsTheGameAndRestartsInTheStartRoom) {
    GameRunner runner;
    // With one health point and no input, the hero falls to the guard within the six seconds; no
    // inventory is passed, so there is no kit to save him.
    GameRun run = Play(runner, Prefs(R"({\"Health\":1,\"MaxHealth\":10})"),
                       R"([{"until": "Start building level #94", "max": 1}, {"wait": 6}])");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Scene()["scene"], "GameOverScene");
    auto prefs = run.Prefs();
    // The run began at room-x 9, so 3 shows that the death rewrote the stored room.
    EXPECT_EQ(prefs["room-x"], 3);
    EXPECT_EQ(prefs["room-y"], 0);
    EXPECT_EQ(prefs["room-transition-x"], 0);
    EXPECT_EQ(prefs["room-transition-y"], 0);
    EXPECT_EQ(Player(run)["Health"], 10) << "the restart brings full health";
}

TEST(EnemyFight, KilledWithAMedicalKitTheHeroSpendsItAndComesBackAtFullHealth) {
    GameRunner runner;
    // The item of type 38 is the kit. Its use is seen through the inventory save, and the further
    // 1.2 seconds let the hero come back before the scene is examined.
    GameRun run = Play(runner, Prefs(R"({\"Health\":1,\"MaxHealth\":10})", R"({\"Collection\":[{\"Type\":38,\"Count\":1}]})"),
                       R"([{"until": "Start building level #94", "max": 1},
                           {"until": "Saving inventory.", "max": 6}, {"wait": 1.2}])");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Scene()["scene"], "GameScene");
    auto heroes = run.Objects("Player");
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]["tag"], "Player");
    // This health comes from the hero in the final scene, not from the store.
    EXPECT_EQ(heroes[0]["health"], 10);
    auto inventory = nlohmann::json::parse(run.Prefs()["inventory-data"].get<std::string>());
    // The used-up entry must be gone, not left behind with a count of 0.
    EXPECT_EQ(inventory["Collection"], nlohmann::json::array()) << "the kit is spent";
    EXPECT_EQ(run.Prefs()["room-x"], 9);
}

// Keyboard-only and gamepad players fight too: J or the pad's X strikes, K or its B shoots, each
// only with the weapon its HUD button shows.
TEST(EnemyFight, KeysAndAGamepadStrikeAndShootWithTheWeaponsTheHeroHas) {
    struct Case {
        const char* name;
        const char* player;
        const char* press;
        // False marks the control cases, where the key belongs to a weapon the hero lacks and the
        // guard must survive.
        bool kills;
    };
    const Case cases[] = {
        {"J with a sword", R"({\"Health\":10,\"MaxHealth\":10,\"SwordType\":1})", R"({"key": "J"})", true},
        {"pad X with a sword", R"({\"Health\":10,\"MaxHealth\":10,\"SwordType\":1})", R"({"pad": "x"})", true},
        {"K with a pistol", R"({\"Health\":10,\"MaxHealth\":10,\"PistolType\":1})", R"({"key": "K"})", true},
        {"pad B with a pistol", R"({\"Health\":10,\"MaxHealth\":10,\"PistolType\":1})", R"({"pad": "b"})", true},
        {"J with no sword", R"({\"Health\":10,\"MaxHealth\":10,\"PistolType\":1})", R"({"key": "J"})", false},
        {"K with no pistol", R"({\"Health\":10,\"MaxHealth\":10,\"SwordType\":1})", R"({"key": "K"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runner for each case keeps one case's store and log out of the next.
        GameRunner runner;
        std::string script = R"([{"until": "Start building level #94", "max": 1}, {"stick": [1, 0], "for": 0.1},
                                 {"wait": 0.5})";
        for (int i = 0; i < 10; ++i) script += std::string(", ") + c.press + R"(, {"wait": 0.5})";
        GameRun run = Play(runner, Prefs(c.player), script + "]");
        ASSERT_EQ(run.status, 0) << run.output;
        // Comparing with the flag checks both directions: the line must appear when a kill is
        // expected and be absent otherwise.
        EXPECT_EQ(run.Log().find("Enemies left: 0") != std::string::npos, c.kills) << run.Log();
    }
}

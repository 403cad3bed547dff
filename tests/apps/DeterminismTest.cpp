// The same build, seed, time step and input make the same run: the same state hash after every
// frame, the same store, the same scene and the same log. A scripted minute of fighting,
// shooting, bombs, loot, a chest and a room change runs twice in two processes at once.

#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

// Room 94: the hero at the spawn point in the middle, a guard, a line shooter, boxes
// with coins in them and a chest; an open door on the right into room 95.
std::string Room94() {
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < 11 * 7; ++i) cells.push_back({{"type", 0}, {"rotation", 0}});
    auto put = [&](int x, int z, int type) { cells[static_cast<size_t>(x * 7 + z)]["type"] = type; };
    put(5, 3, 22);   // SpawnPoint
    put(8, 6, 2);    // EnemyMelee
    put(2, 5, 20);   // EnemyMoveLineAndShot
    put(3, 0, 10);   // Box
    put(4, 0, 10);
    put(7, 5, 10);
    put(3, 3, 43);   // ChestMoney50
    nlohmann::json level = {{"cells", cells},
                            {"doors", {{{"direction", 2}, {"status", 0}}, {{"direction", 8}, {"status", 1}}}},
                            {"width", 11}, {"hideActiveObjects", false}, {"theme", 1}, {"SizeType", 0}};
    return level.dump();
}

std::string Room95() {
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < 11 * 7; ++i) cells.push_back({{"type", i == 5 * 7 + 3 ? 22 : 0}, {"rotation", 0}});
    cells[3 * 7 + 2]["type"] = 10;
    nlohmann::json level = {{"cells", cells}, {"doors", {{{"direction", 8}, {"status", 0}}}}, {"width", 11},
                            {"hideActiveObjects", false}, {"theme", 2}, {"SizeType", 0}};
    return level.dump();
}

const char* const c_Prefs = R"({"room-x": 9, "room-y": 0, "Coins": 5,
    "player-data": "{\"Health\":40,\"MaxHealth\":40,\"SwordType\":1,\"PistolType\":1,\"BombsType\":1}",
    "inventory-data": "{\"Collection\":[{\"Type\":36,\"Count\":4}]}"})";

// About a minute: the chest beside the spawn point, through the door and back, then strikes,
// shots and bombs at whatever comes.
std::string Minute() {
    std::string s = R"([{"until": "Start building level #94", "max": 1}, {"wait": 0.3},
        {"stick": [-1, 0], "for": 0.5}, {"key": "E"}, {"wait": 0.5}, {"stick": [1, 0], "for": 2.4},
        {"until": "Start building level #95", "max": 2}, {"wait": 0.5}, {"stick": [-1, 0], "for": 1.5},
        {"until": "Start building level #94", "max": 2}, {"wait": 0.5})";
    for (int round = 0; round < 7; ++round) {
        s += R"(, {"stick": [-1, 0], "for": 0.6}, {"press": "MeleeButton"}, {"wait": 0.3}, {"press": "MeleeButton"},
               {"stick": [0, 1], "for": 0.4}, {"press": "ShootButton"}, {"wait": 0.4}, {"key": "F"},
               {"stick": [1, -0.5], "for": 1.2}, {"press": "ShootButton"}, {"wait": 1.5},
               {"stick": [0, -1], "for": 0.4}, {"press": "MeleeButton"}, {"wait": 0.5})";
    }
    return s + R"(, {"wait": 13}])";
}

GameRun Play(const GameRunner& runner, const std::string& seed) {
    runner.Write("levels/94.json", Room94());
    runner.Write("levels/95.json", Room95());
    return runner.Run({"--scene", "GameScene", "--levels", (runner.Dir() / "levels").string(), "--prefs",
                       runner.Write("prefs.json", c_Prefs), "--script", runner.Write("script.json", Minute()), "--seed",
                       seed, "--hash-every", "1"});
}

std::vector<std::string> HashLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("frame ", 0) == 0) lines.push_back(line);
    return lines;
}

// The first frame whose hash differs, or 0.
size_t FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return i + 1;
    return a.size() == b.size() ? 0 : std::min(a.size(), b.size()) + 1;
}

}  // namespace

TEST(Determinism, TheSameScriptedMinuteRunsTheSameFrameByFrameInTwoProcesses) {
    GameRunner first, second;
    auto a = std::async(std::launch::async, [&] { return Play(first, "11"); });
    auto b = std::async(std::launch::async, [&] { return Play(second, "11"); });
    GameRun one = a.get(), two = b.get();
    ASSERT_EQ(one.status, 0) << one.output;
    ASSERT_EQ(two.status, 0) << two.output;

    const auto hashes = HashLines(one.output);
    ASSERT_GT(hashes.size(), 3000u) << "about a minute at 60 frames a second";
    const size_t differs = FirstDifference(hashes, HashLines(two.output));
    EXPECT_EQ(differs, 0u) << "the runs part at frame " << differs << ":\n  " << hashes[std::max<size_t>(differs, 1) - 1];
    EXPECT_TRUE(one.Log() == two.Log()) << "the logs differ";
    EXPECT_TRUE(one.Prefs() == two.Prefs()) << "the stores differ";
    EXPECT_TRUE(one.Scene() == two.Scene()) << "the scenes differ";

    // The minute did what it says, so the hashes compared a game that moved.
    const std::string log = one.Log();
    EXPECT_NE(log.find("Message: You got 50 gears"), std::string::npos);
    EXPECT_NE(log.find("Enemies left:"), std::string::npos);
    EXPECT_NE(log.find("Start building level #95"), std::string::npos);
    EXPECT_NE(log.find(R"(Saving inventory. {"Collection":[{"Type":36,"Count":3}]})"), std::string::npos);
}

TEST(Determinism, AnotherSeedMakesAnotherRunAndTheHashSeesIt) {
    GameRunner first, second;
    auto a = std::async(std::launch::async, [&] { return Play(first, "11"); });
    auto b = std::async(std::launch::async, [&] { return Play(second, "12"); });
    GameRun one = a.get(), two = b.get();
    ASSERT_EQ(one.status, 0) << one.output;
    ASSERT_EQ(two.status, 0) << two.output;
    const auto x = HashLines(one.output), y = HashLines(two.output);
    ASSERT_EQ(x.size(), y.size());
    EXPECT_NE(FirstDifference(x, y), 0u);
}

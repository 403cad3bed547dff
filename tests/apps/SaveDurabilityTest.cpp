// The save against a process kill: the real game walks back and forth between rooms 88 and 89,
// and is killed (SIGKILL) at random moments, over and over on the same save. After every kill
// the save opens without a word, every record reads, no change is saved half, and the game
// starts in a room that exists beside the door the hero last used.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";

// Where the last run left the hero.
enum class Start { Spawn, In88ByTheDoor, In89ByTheDoor };

// Back and forth through the open doors, from where the hero stands; each leg leaves the doorway
// it arrived by before heading for the other.
std::string Walk(Start start) {
    nlohmann::json steps = nlohmann::json::array();
    auto to89 = [&] {
        steps.push_back({{"stick", {1, 0}}, {"for", 1.8}});
        steps.push_back({{"until", "Start building level #89"}, {"max", 3}});
    };
    auto to88 = [&] {
        steps.push_back({{"stick", {1, 0}}, {"for", 0.6}});
        steps.push_back({{"stick", {-1, 0}}, {"for", 0.9}});
        steps.push_back({{"until", "Start building level #88"}, {"max", 3}});
        steps.push_back({{"stick", {-1, 0}}, {"for", 1.5}});
    };
    if (start == Start::In89ByTheDoor) to88();
    if (start == Start::In88ByTheDoor) steps.push_back({{"stick", {-1, 0}}, {"for", 1.5}});
    for (int i = 0; i < 200; ++i) {
        to89();
        to88();
    }
    return steps.dump();
}

int Int(const nlohmann::json& prefs, const char* key) { return prefs.contains(key) ? prefs[key].get<int>() : 0; }

int RoomBuilds(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    int builds = 0;
    for (auto at = text.find("Start building level #"); at != std::string::npos; at = text.find("Start building level #", at + 1))
        ++builds;
    return builds;
}
}  // namespace

TEST(SaveDurability, AKilledGameAlwaysComesBackWholeBesideTheDoorItLastUsed) {
    GameRunner runner;
    std::mt19937 random(20261224);
    // Killed once the game has built a few rooms, a moment later: whatever it was doing then,
    // and often in the middle of a room change.
    std::uniform_int_distribution<int> buildsBeforeKill(1, 4);
    std::uniform_int_distribution<int> killAfterMs(0, 25);
    Start start = Start::Spawn;
    int roomChanges = 0;
    constexpr int kills = 60;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::filesystem::remove(runner.Dir() / "log.txt");  // the last reopening's
        hw::test::RunningGame game = runner.Start(
            {"--scene", "GameScene", "--levels", c_Levels, "--script", runner.Write("walk.json", Walk(start))});
        ASSERT_GT(game.pid, 0);
        const int builds = buildsBeforeKill(random);
        for (int wait = 0; wait < 5000 && RoomBuilds(runner.Dir() / "log.txt") < builds; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        game.Kill(SIGKILL);

        // Opened again, standing still: nothing logged as damaged, every record there reads.
        GameRun reopened = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "20"});
        ASSERT_EQ(reopened.status, 0) << reopened.output;
        ASSERT_EQ(reopened.Log().find("ERROR"), std::string::npos) << reopened.Log();
        nlohmann::json prefs = reopened.Prefs();
        if (!prefs.contains("room-x")) continue;  // killed before the first door

        // One change, all of it: the room, the way in, the fog of the room, the hero's record.
        const int x = Int(prefs, "room-x"), y = Int(prefs, "room-y");
        const int tx = Int(prefs, "room-transition-x"), ty = Int(prefs, "room-transition-y");
        const bool into89 = x == 4 && y == 0 && tx == 1 && ty == 0;
        const bool backIn88 = x == 3 && y == 0 && tx == -1 && ty == 0;
        const bool restarted = x == 3 && y == 0 && tx == 0 && ty == 0;  // after a death
        ASSERT_TRUE(into89 || backIn88 || restarted) << prefs.dump();
        ASSERT_TRUE(prefs.contains("player-data")) << prefs.dump();
        auto fog = nlohmann::json::parse(prefs["world-fog-data"].get<std::string>())["world"];
        EXPECT_TRUE(fog[static_cast<std::size_t>(x * 8 + y)].get<bool>()) << "the room is revealed";
        const Start now = into89 ? Start::In89ByTheDoor : backIn88 ? Start::In88ByTheDoor : Start::Spawn;
        roomChanges += now != start ? 1 : 0;
        start = now;

        // Standing just inside the door he came through.
        auto heroes = reopened.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u);
        const double heroX = heroes[0]["position"][0].get<double>();
        EXPECT_NE(reopened.Log().find(into89 ? "Start building level #89" : "Start building level #88"), std::string::npos);
        if (into89)
            EXPECT_LT(heroX, -3.5) << "beside the left-hand door of room 89";
        else if (backIn88)
            EXPECT_GT(heroX, 3.5) << "beside the right-hand door of room 88";
        else
            EXPECT_NEAR(heroX, 0.0, 0.1) << "at the spawn point";
    }
    // The kills landed while the walk was on: the save moved between the rooms many times.
    EXPECT_GE(roomChanges, kills / 8);
}

// The save against a process kill: the real game walks the fixture rooms 88, 89 and 90, opens
// the money chest, buys bombs and hearts, and is killed (SIGKILL) at random moments, over and
// over on the same save. After every kill the save opens without a word, every record reads, no
// change is saved half (room changes, the chest, each purchase), and the game starts in a room
// that exists beside the door the hero last used.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/usable";
constexpr int c_Coins = 1000, c_ChestCoins = 50, c_BombsPrice = 30, c_HeartPrice = 150;

json Stick(double h, double v, double seconds) { return {{"stick", {h, v}}, {"for", seconds}}; }

// One room's part of the walk, from wherever the hero stands in it. The walls are the
// landmarks: down and to a side first, so that every leg starts from a corner.
struct Leg {
    int room;
    bool use;         // the chest or shop in the middle of the room
    int exitSide;     // +1: the right-hand door, -1: the left-hand one
    int nextRoom;
};
// 88 (the chest) -> 89 (bombs) -> 90 (hearts) -> 89 -> 88 -> ...
const Leg c_Legs[] = {{88, true, 1, 89}, {89, true, 1, 90}, {90, true, -1, 89}, {89, false, -1, 88}};

void AddLeg(json& steps, const Leg& leg) {
    auto corner = [&](int side) {
        steps.push_back(Stick(0, -1, 1.5));
        steps.push_back(Stick(side, 0, 3.2));
    };
    if (leg.use) {
        corner(-1);
        steps.push_back(Stick(1, 0, 1.43));  // below the middle of the room
        steps.push_back(Stick(0, 1, 1.0));   // up against the chest or shop
        steps.push_back({{"wait", 0.2}});
        steps.push_back({{"key", "E"}});
        steps.push_back({{"wait", 0.3}});
        steps.push_back({{"key", "Return"}});  // closes a notice that pauses the game
        steps.push_back({{"wait", 0.2}});
    }
    corner(leg.exitSide);
    steps.push_back(Stick(0, 1, 0.86));  // level with the door
    steps.push_back(Stick(leg.exitSide, 0, 0.65));
    steps.push_back({{"until", "Room number = " + std::to_string(leg.nextRoom)}, {"max", 3}});
    steps.push_back({{"wait", 0.3}});
}

std::string Walk(std::size_t firstLeg) {
    json steps = json::array();
    for (std::size_t i = 0; i < 40; ++i) AddLeg(steps, c_Legs[(firstLeg + i) % std::size(c_Legs)]);
    return steps.dump();
}

int Int(const json& prefs, const char* key) { return prefs.contains(key) ? prefs[key].get<int>() : 0; }

json Record(const json& prefs, const char* key) {
    return prefs.contains(key) ? json::parse(prefs[key].get<std::string>()) : json::object();
}

int ItemCount(const json& inventory, int type) {
    for (const json& item : inventory.value("Collection", json::array()))
        if (item["Type"] == type) return item["Count"].get<int>();
    return 0;
}

int RoomBuilds(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    int builds = 0;
    for (auto at = text.find("Room number = "); at != std::string::npos; at = text.find("Room number = ", at + 1)) ++builds;
    return builds;
}
}  // namespace

TEST(SaveDurability, AKilledGameAlwaysComesBackWholeBesideTheDoorItLastUsed) {
    GameRunner runner;
    GameRun seed = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "1", "--prefs",
                               runner.Write("seed.json", json{{"Coins", c_Coins}}.dump())});
    ASSERT_EQ(seed.status, 0) << seed.output;

    std::mt19937 random(20261224);
    // Killed once the game has built a few rooms, a moment later: whatever it was doing then.
    std::uniform_int_distribution<int> buildsBeforeKill(1, 4);
    std::uniform_int_distribution<int> killAfterMs(0, 40);
    std::size_t leg = 0;
    int moves = 0, purchases = 0;
    constexpr int kills = 60;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::filesystem::remove(runner.Dir() / "log.txt");  // the last reopening's
        hw::test::RunningGame game =
            runner.Start({"--scene", "GameScene", "--levels", c_Levels, "--script", runner.Write("walk.json", Walk(leg))});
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
        const json prefs = reopened.Prefs();

        // Each purchase whole: what was paid is what was got.
        const json inventory = Record(prefs, "inventory-data"), player = Record(prefs, "player-data");
        const json world = Record(prefs, "world-data");
        const int chest = world.value("activatedCollectables", json::array()).size() > 0 ? 1 : 0;
        const int bombs = ItemCount(inventory, 36) == 10 ? 1 : 0;
        const int hearts = ItemCount(inventory, 121);
        ASSERT_EQ(Int(prefs, "Coins"), c_Coins + c_ChestCoins * chest - c_BombsPrice * bombs - c_HeartPrice * hearts)
            << prefs.dump();
        EXPECT_EQ(Int(prefs, "StorylineProgress"), 2 * bombs);
        EXPECT_EQ(Int(prefs, "BombClickMeButtonAnimation"), bombs);
        EXPECT_EQ(player.value("BombsType", 0), bombs);
        EXPECT_EQ(player.value("MaxHealth", 10), 10 + hearts);
        purchases = chest + bombs + hearts;

        // Each room change whole: the room, the way in, the room's fog and the hero's record.
        const int x = Int(prefs, "room-x"), y = Int(prefs, "room-y");
        const int tx = Int(prefs, "room-transition-x"), ty = Int(prefs, "room-transition-y");
        struct State {
            int x, tx;
            std::size_t leg;  // where the walk goes on
            double heroX;     // where the hero stands: beside the door he came through
        };
        const State states[] = {{3, 0, 0, 0.0}, {4, 1, 1, -4.0}, {5, 1, 2, -4.0}, {4, -1, 3, 4.0}, {3, -1, 0, 4.0}};
        const State* state = nullptr;
        for (const State& s : states)
            if (s.x == x && s.tx == tx && y == 0 && ty == 0) state = &s;
        ASSERT_NE(state, nullptr) << prefs.dump();
        if (prefs.contains("room-x")) {
            ASSERT_TRUE(prefs.contains("player-data")) << prefs.dump();
            auto fog = json::parse(prefs["world-fog-data"].get<std::string>())["world"];
            EXPECT_TRUE(fog[static_cast<std::size_t>(x * 8 + y)].get<bool>()) << "the room is revealed";
        }
        auto heroes = reopened.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u);
        const double heroX = heroes[0]["position"][0].get<double>();
        if (state->heroX < 0) {
            EXPECT_LT(heroX, state->heroX) << "beside the left-hand door";
        } else if (state->heroX > 0) {
            EXPECT_GT(heroX, state->heroX) << "beside the right-hand door";
        }
        moves += state->leg != leg ? 1 : 0;
        leg = state->leg;
    }
    // The kills landed while the walk was on: the hero moved between rooms and bought.
    EXPECT_GE(moves, kills / 4);
    EXPECT_EQ(purchases, 5) << "the chest, the bombs and the three hearts";
}

// Open doorways in the real game: fighters that wander or leap about a room with its doors open
// stay inside its walls for minutes (so the room can still be cleared), while the hero walks
// out through the same doors.
//
// The fixture is room 94 (11 x 7) with its left, right and upper doors open, and a plain room
// behind each.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {

constexpr int SpawnPoint = 22;
constexpr int LineShooter = 20;  // EnemyMoveLineAndShot
constexpr int Saw = 18;          // EnemySaw
constexpr int Leaper = 45;       // EnemyMeleeJump
// The room's inner walls; a fighter's centre stays within them.
constexpr float HalfWidth = 5.5f;
constexpr float HalfDepth = 3.5f;

struct Cell {
    int type;
    int x;  // -5 .. 5
    int z;  // -3 .. 3
};

std::string Level(const std::vector<Cell>& cells) {
    json all = json::array();
    for (int i = 0; i < 11 * 7; ++i) all.push_back({{"type", 0}, {"rotation", 0}});
    for (const Cell& c : cells) all[static_cast<size_t>((c.x + 5) * 7 + c.z + 3)]["type"] = c.type;
    const json open = {{"status", 0}};
    json doors = json::array();
    for (int direction : {1, 2, 8}) {
        json door = open;
        door["direction"] = direction;
        doors.push_back(door);
    }
    return json{{"cells", all}, {"doors", doors}, {"width", 11}, {"hideActiveObjects", false}, {"theme", 1},
                {"SizeType", 0}}
        .dump();
}

GameRun Play(GameRunner& runner, const std::vector<Cell>& cells, const std::string& steps, int seed) {
    runner.Write("levels/94.json", Level(cells));
    // The rooms behind the doors, so that walking out leads somewhere.
    for (const char* next : {"93", "95", "82"}) runner.Write(std::string("levels/") + next + ".json", Level({{SpawnPoint, 0, 0}}));
    json prefs = {{"room-x", 9}, {"room-y", 0}, {"room-transition-x", 0}, {"room-transition-y", 0},
                  {"player-data", R"({"Health":999,"MaxHealth":999})"}};
    const std::string script = R"([{"until": "Start building level #94", "max": 1}, )" + steps + "]";
    return runner.Run({"--scene", "GameScene", "--levels", (runner.Dir() / "levels").string(), "--prefs",
                       runner.Write("prefs.json", prefs.dump()), "--script", runner.Write("script.json", script),
                       "--seed", std::to_string(seed)});
}

// Every fighter of these names is still in the room, inside its walls.
void ExpectAllInside(const GameRun& run, const std::vector<std::pair<std::string, size_t>>& fighters, int seed) {
    EXPECT_EQ(run.Scene()["scene"], "GameScene");
    EXPECT_EQ(run.Prefs()["room-x"], 9) << "the hero stayed";
    for (const auto& [name, count] : fighters) {
        const auto found = run.Objects(name);
        EXPECT_EQ(found.size(), count) << name << ", seed " << seed;
        for (const auto& fighter : found) {
            const auto p = fighter["position"].get<std::vector<float>>();
            EXPECT_LE(std::fabs(p[0]), HalfWidth) << name << " left by a side door, seed " << seed;
            EXPECT_LE(std::fabs(p[2]), HalfDepth) << name << " left by the upper door, seed " << seed;
        }
    }
}

}  // namespace

TEST(Doorway, FightersWanderingAndLeapingAboutARoomWithOpenDoorsNeverLeaveIt) {
    // Line walkers start a step in front of each doorway and turn at random every 7 to 15 s;
    // leapers chase the hero, who steps up beside the left doorway and waits there, so they
    // land where he stands and walk at him along the wall and past the doorway.
    const std::vector<Cell> cells = {{SpawnPoint, -3, 1}, {LineShooter, -4, 0}, {LineShooter, 4, 0},
                                     {LineShooter, 0, 2},  {Saw, -4, -1},       {Saw, 4, -1},
                                     {Saw, 1, 2},          {Leaper, 2, -2},     {Leaper, 2, 2},
                                     {Leaper, -3, -2}};
    for (int seed : {1, 2, 3}) {
        GameRunner runner;
        GameRun run = Play(runner, cells, R"({"stick": [-1, 0], "for": 0.45}, {"wait": 120})", seed);
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectAllInside(run, {{"EnemyMoveLineAndShot", 3}, {"EnemySaw", 3}, {"EnemyMeleeJump", 3}}, seed);
        const auto hero = run.Objects("Player");
        ASSERT_EQ(hero.size(), 1u);
        EXPECT_LT(hero[0]["position"][0].get<float>(), -4.0f) << "the hero waited beside the doorway";
    }
}

TEST(Doorway, TheHeroStillWalksOutThroughEveryOpenDoor) {
    // From the middle of the room, out by the left, the right and the upper door.
    struct Way {
        const char* stick;
        const char* seconds;  // to the doorway and a little into the next room
        int room, roomX, roomY;
    };
    for (const Way& way : {Way{"[-1, 0]", "2", 93, 8, 0}, Way{"[1, 0]", "2", 95, 10, 0}, Way{"[0, 1]", "1.5", 82, 9, 1}}) {
        GameRunner runner;
        GameRun run = Play(runner, {{SpawnPoint, 0, 0}},
                           std::string(R"({"stick": )") + way.stick + R"(, "for": )" + way.seconds +
                               R"(}, {"until": "Start building level #)" + std::to_string(way.room) + R"(", "max": 1})",
                           1);
        ASSERT_EQ(run.status, 0) << way.stick << "\n" << run.output;
        EXPECT_EQ(run.Prefs()["room-x"], way.roomX) << way.stick;
        EXPECT_EQ(run.Prefs()["room-y"], way.roomY) << way.stick;
    }
}

// Fighters' bodies in the real game: each fighter of the catalogue alone with the hero in a
// small room (room 94, 11 x 7, the hero at the spawn point in the middle, both doors behind
// silver locks so that nobody leaves), standing beside the hero, fighting him and being fought
// for a minute; the hero bumping into fighters; strikes and shots past the loot of a broken box.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

constexpr int SpawnPoint = 22;
constexpr int BoxWithHealth = 91;
constexpr int Turret = 14;
constexpr int EnemyMelee = 2;
// The room's inner walls, and how far a hero or a fighter may reach into a doorway.
constexpr float HalfWidth = 5.5f;
constexpr float HalfDepth = 3.5f;
constexpr float Doorway = 0.5f;

struct Cell {
    int type;
    int x;  // -5 .. 5
    int z;  // -3 .. 3
};

// Room 94 with these cells, the file's cells column after column.
std::string Level(const std::vector<Cell>& cells) {
    nlohmann::json all = nlohmann::json::array();
    for (int i = 0; i < 11 * 7; ++i) all.push_back({{"type", 0}, {"rotation", 0}});
    for (const Cell& c : cells) all[static_cast<size_t>((c.x + 5) * 7 + c.z + 3)]["type"] = c.type;
    nlohmann::json level = {{"cells", all},
                            {"doors", {{{"direction", 8}, {"status", 3}}, {{"direction", 2}, {"status", 3}}}},
                            {"width", 11},
                            {"hideActiveObjects", false},
                            {"theme", 1},
                            {"SizeType", 0}};
    return level.dump();
}

// Runs the steps (a JSON list, without its brackets) once the room is built.
GameRun Play(GameRunner& runner, const std::vector<Cell>& cells, const std::string& player, const std::string& steps,
             int seed = 3) {
    runner.Write("levels/94.json", Level(cells));
    nlohmann::json prefs = {{"room-x", 9}, {"room-y", 0}, {"room-transition-x", 0}, {"room-transition-y", 0},
                            {"player-data", player}};
    const std::string script = R"([{"until": "Start building level #94", "max": 1}, )" + steps + "]";
    return runner.Run({"--scene", "GameScene", "--levels", (runner.Dir() / "levels").string(), "--prefs",
                       runner.Write("prefs.json", prefs.dump()), "--script", runner.Write("script.json", script),
                       "--seed", std::to_string(seed)});
}

// The steps `times` times over, as one list.
std::string Repeat(const std::string& steps, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? ", " : "") + steps;
    return out;
}

const std::string c_Sturdy = R"({"Health":999,"MaxHealth":999})";
const std::string c_Armed = R"({"Health":999,"MaxHealth":999,"SwordType":1,"PistolType":1})";

std::vector<float> Position(const nlohmann::json& object) { return object["position"].get<std::vector<float>>(); }

int Count(const std::string& text, const std::string& line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

// A fighter of the catalogue, its cell type and the highest its leaps and flights take it.
struct Fighter {
    const char* name;
    int type;
    float ceiling;
};

void PrintTo(const Fighter& f, std::ostream* out) { *out << f.name; }

// Leaps rise for half their way at a third of their speed: at most 2 across the room. Flights:
// the flier's 3 units per second for a tenth of it, the final boss's 1 for half of it.
const Fighter c_Fighters[] = {
    {"EnemyMelee", 2, 0},       {"EnemySaw", 18, 0},   {"EnemyMoveLineAndShot", 20, 0}, {"EnemyMeleeJump", 45, 2.0f},
    {"EnemyFlying", 46, 0.9f},  {"Turret", 14, 0},     {"Boss1", 4, 2.0f},              {"Boss2", 16, 0},
    {"Boss3", 48, 1.05f},       {"Boss4", 49, 0},      {"Boss5", 50, 0},                {"Boss6", 51, 2.0f},
    {"Boss7", 78, 2.0f},        {"BossFinal", 84, 3.0f},
};

// Inside the walls, and on the floor unless a leap or a flight is under way as the run ends.
void ExpectInTheRoom(const GameRun& run, const Fighter& f, float seconds) {
    auto found = run.Objects(f.name);
    if (found.empty()) return;  // beaten: it cannot have left
    const std::vector<float> p = Position(found[0]);
    const std::string log = run.Log();
    const bool airborne = Count(log, "Start jump!") + Count(log, "Start flying!") >
                          Count(log, "Stop jump!") + Count(log, "Stop flying!");
    EXPECT_LE(std::fabs(p[0]), HalfWidth) << f.name << " after " << seconds << " s";
    EXPECT_LE(std::fabs(p[2]), HalfDepth) << f.name << " after " << seconds << " s";
    EXPECT_GT(p[1], -0.06f) << f.name << " after " << seconds << " s";
    EXPECT_LT(p[1], airborne ? f.ceiling + 0.06f : 0.06f)
        << f.name << (airborne ? " in the air" : " on the floor") << " after " << seconds << " s";
}

class FighterBodies : public ::testing::TestWithParam<Fighter> {};

TEST_P(FighterBodies, StandingBesideTheIdleHeroTheFighterKeepsToTheFloorAndNeverCarriesHimAway) {
    const Fighter f = GetParam();
    for (float seconds : {20.0f, 40.0f, 60.0f}) {
        GameRunner runner;
        GameRun run =
            Play(runner, {{SpawnPoint, 0, 0}, {f.type, 2, 0}}, c_Sturdy, R"({"wait": )" + std::to_string(seconds) + "}");
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectInTheRoom(run, f, seconds);
        auto heroes = run.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u);
        const std::vector<float> hero = Position(heroes[0]);
        EXPECT_NEAR(hero[0], 0.0f, 1e-3f) << "pushed by " << f.name << " in " << seconds << " s";
        EXPECT_NEAR(hero[2], 0.0f, 1e-3f) << "pushed by " << f.name << " in " << seconds << " s";
        EXPECT_NEAR(hero[1], 0.0f, 0.02f) << f.name;
    }
}

TEST_P(FighterBodies, FoughtWithSwordAndPistolTheFighterStaysWithinReach) {
    const Fighter f = GetParam();
    // The hero runs at it and strikes, backs off and shoots, over and over: a second a round.
    const std::string round = R"({"stick": [1, 0], "for": 0.3}, {"press": "MeleeButton"}, {"wait": 0.3},
                                 {"stick": [-1, 0], "for": 0.2}, {"press": "ShootButton"}, {"wait": 0.2})";
    for (int rounds : {30, 60}) {
        GameRunner runner;
        GameRun run = Play(runner, {{SpawnPoint, 0, 0}, {f.type, 2, 0}}, c_Armed, Repeat(round, rounds));
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectInTheRoom(run, f, static_cast<float>(rounds));
        auto heroes = run.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u);
        const std::vector<float> hero = Position(heroes[0]);
        EXPECT_LE(std::fabs(hero[0]), HalfWidth + Doorway) << f.name;
        EXPECT_LE(std::fabs(hero[2]), HalfDepth) << f.name;
        EXPECT_NEAR(hero[1], 0.0f, 0.02f) << f.name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFighter, FighterBodies, ::testing::ValuesIn(c_Fighters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FighterBump, TheHeroStopsAtOnceWhereHeLetsGoAfterRunningIntoAFighter) {
    // Into a turret that stands and a walker that comes at him, past their sides.
    for (int fighter : {Turret, EnemyMelee}) {
        std::vector<std::vector<float>> at;
        for (float after : {0.2f, 3.0f}) {
            GameRunner runner;
            GameRun run = Play(runner, {{SpawnPoint, 0, 0}, {fighter, 2, 0}}, c_Sturdy,
                               R"({"stick": [1, 0.3], "for": 1}, {"wait": )" + std::to_string(after) + "}");
            ASSERT_EQ(run.status, 0) << run.output;
            auto heroes = run.Objects("Player");
            ASSERT_EQ(heroes.size(), 1u);
            at.push_back(Position(heroes[0]));
        }
        EXPECT_GT(at[0][0], 1.0f) << "he did reach the fighter " << fighter;
        EXPECT_NEAR(at[1][0], at[0][0], 1e-3f) << "slid on after touching fighter " << fighter;
        EXPECT_NEAR(at[1][2], at[0][2], 1e-3f) << "slid on after touching fighter " << fighter;
    }
}

TEST(FighterDrops, StrikesAndShotsPassOverTheCoinsOfABrokenBox) {
    // A box one cell in front of the hero and a turret (5 health) behind it. Three sword
    // strikes break the box, whose coin (seed 3) comes to lie between the two; then either
    // the hero steps up to the turret and strikes six times, or shoots five times at once,
    // while the coin still flies. Either is enough for the turret only if nothing stops short.
    struct Case {
        const char* how;
        int turretX;
        std::string then;
    };
    const std::string strike = R"({"press": "MeleeButton"}, {"wait": 0.5})";
    const Case cases[] = {
        {"strikes", 2, R"({"wait": 1.5}, {"stick": [1, 0], "for": 0.14}, {"wait": 0.3}, )" + Repeat(strike, 6)},
        {"shots", 3, R"({"wait": 0.3}, )" + Repeat(R"({"press": "ShootButton"}, {"wait": 0.52})", 5)},
    };
    for (const Case& c : cases) {
        const std::string script = R"({"stick": [1, 0], "for": 0.02}, {"wait": 0.3}, )" + Repeat(strike, 2) +
                                   R"(, {"press": "MeleeButton"}, )" + c.then + R"(, {"wait": 1.5})";
        GameRunner runner;
        GameRun run = Play(runner, {{SpawnPoint, 0, 0}, {BoxWithHealth, 1, 0}, {Turret, c.turretX, 0}}, c_Armed, script);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(run.Objects("BoxWithHealth").empty()) << c.how;
        EXPECT_FALSE(run.Objects("Coin").empty()) << c.how << ": the coin still lies there";
        EXPECT_TRUE(run.Objects("Turret").empty()) << c.how << " stopped short of the turret";
    }
}

}  // namespace

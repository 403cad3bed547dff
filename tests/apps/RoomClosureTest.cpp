// Rooms are closed: with the real game, a hero who keeps pushing against the walls, the empty
// door places and the locked doors stays on the floor, and a hero entering a wide room by
// either door lands on it.
//
// Fixture rooms (all empty but for a spawn point in the middle):
//   50 (11 x 7): up silver key, right gold key, down bomb, left enemies - all locked.
//   58 (11 x 14, tall): a hidden door up (locked by the saved world), no door down.
//   35 (22 x 7, doors left and right): left open, right locked by enemies.
//   4  (22 x 7, door up over the right half, down under the left): up locked by the room, down open.
// The first start room 88 (data/start-room): up locked by the room, right open, no door down or
// left.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {
// How far the hero's centre keeps from a wall he presses against (his radius, less slack).
constexpr double c_Clearance = 0.25;

struct Room {
    int number;
    int x, y;  // world grid
    double halfWidth, halfDepth;
    const char* levels;  // the fixture folder it comes from
    std::string world;  // saved world record, or empty for a new game's
};

// No saved special doors: the fixtures' own doors are what the hero meets.
const std::string c_NoSpecialDoors = R"({"specialDoors":[],"activatedRooms":[],"activatedCollectables":[],"Version":1})";

const Room c_Start{88, 3, 0, 5.5, 3.5, "/start-room", ""};
const Room c_Locks{50, 1, 3, 5.5, 3.5, "/levels", c_NoSpecialDoors};
const Room c_Tall{58, 9, 3, 5.5, 7.0, "/levels",
                  R"({"specialDoors":[{"roomsCoordinates":[{"x":9,"y":3},{"x":9,"y":4}],"status":6}],)"
                  R"("activatedRooms":[],"activatedCollectables":[],"Version":1})"};
const Room c_WideA{35, 10, 5, 11.0, 3.5, "/levels", c_NoSpecialDoors};
const Room c_WideB{4, 3, 7, 11.0, 3.5, "/levels", c_NoSpecialDoors};

// The stick held at (x, z) for a while; (0, 0) lets go of it.
struct Push {
    double x, z, seconds;
};

GameRun Play(GameRunner& runner, const Room& room, int tx, int tz, const std::vector<Push>& pushes) {
    json prefs = {{"room-x", room.x}, {"room-y", room.y}, {"room-transition-x", tx}, {"room-transition-y", tz}};
    if (!room.world.empty()) prefs["world-data"] = room.world;
    json script = json::array();
    script.push_back({{"until", "Start building level #" + std::to_string(room.number)}, {"max", 1}});
    script.push_back({{"wait", 0.3}});
    for (const Push& p : pushes) {
        if (p.x == 0 && p.z == 0)
            script.push_back({{"wait", p.seconds}});
        else
            script.push_back({{"stick", {p.x, p.z}}, {"for", p.seconds}});
    }
    script.push_back({{"wait", 0.3}});
    std::vector<std::string> args = {"--scene", "GameScene", "--prefs", runner.Write("prefs.json", prefs.dump()),
                                     "--script", runner.Write("script.json", script.dump())};
    args.insert(args.end(), {"--levels", std::string(HATCHWORKS_TEST_DATA) + room.levels});
    return runner.Run(args);
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The hero never fell, never left the room and ends on its floor, clear of the walls.
void ExpectStillStandingIn(const GameRun& run, const Room& room, const std::string& what) {
    ASSERT_EQ(run.status, 0) << what << "\n" << run.output;
    const std::string log = run.Log();
    EXPECT_EQ(Count(log, "Falling"), 0) << what;
    EXPECT_EQ(Count(log, "Start building level #"), 1) << what << ": the hero stayed in room " << room.number;
    EXPECT_EQ(run.Scene()["scene"], "GameScene") << what;
    auto heroes = run.Objects("Player");
    ASSERT_EQ(heroes.size(), 1u) << what;
    const json& hero = heroes[0];
    EXPECT_EQ(hero["health"], hero["maxHealth"]) << what;
    double x = hero["position"][0].get<double>(), y = hero["position"][1].get<double>(),
           z = hero["position"][2].get<double>();
    EXPECT_NEAR(y, 0.0, 0.03) << what << ": standing at floor height";
    EXPECT_LE(std::fabs(x), room.halfWidth - c_Clearance) << what << ": x " << x;
    EXPECT_LE(std::fabs(z), room.halfDepth - c_Clearance) << what << ": z " << z;
}

// Pushing straight at a side from the spawn point (which is in line with the side's door place),
// and sliding along that side's wall into both corners.
struct Side {
    const Room* room;
    const char* name;
    double x, z;  // towards the side
};

const Side c_Sides[] = {
    {&c_Start, "88, up: locked by the room", 0, 1},
    {&c_Start, "88, down: no door", 0, -1},
    {&c_Start, "88, left: no door", -1, 0},
    {&c_Locks, "50, up: silver key", 0, 1},
    {&c_Locks, "50, right: gold key", 1, 0},
    {&c_Locks, "50, down: bomb", 0, -1},
    {&c_Locks, "50, left: enemies", -1, 0},
    {&c_Tall, "58, up: hidden", 0, 1},
    {&c_Tall, "58, down: no door", 0, -1},
    {&c_Tall, "58, left wall", -1, 0},
    {&c_Tall, "58, right wall", 1, 0},
};
}  // namespace

TEST(RoomClosure, PushingIntoEveryWallAndDoorPlaceThatDoesNotOpenKeepsTheHeroOnTheFloor) {
    for (const Side& side : c_Sides) {
        {
            GameRunner runner;
            ExpectStillStandingIn(Play(runner, *side.room, 0, 0, {{side.x, side.z, 12}}), *side.room, side.name);
        }
        // Along the wall, pressing against it: into one corner, then past the door place into
        // the other.
        double alongX = side.z, alongZ = side.x;
        GameRunner runner;
        GameRun run = Play(runner, *side.room, 0, 0,
                           {{side.x + alongX, side.z + alongZ, 5}, {side.x - alongX, side.z - alongZ, 10}});
        ExpectStillStandingIn(run, *side.room, std::string(side.name) + ", sliding along");
    }
}

TEST(RoomClosure, HoldingTheStickDownInTheStartRoomCostsNothing) {
    GameRunner runner;
    ExpectStillStandingIn(Play(runner, c_Start, 0, 0, {{0, -1, 25}}), c_Start, "25 s against the wall below");
}

TEST(RoomClosure, AnOpenDoorLeadsOutWithoutAFall) {
    GameRunner runner;
    GameRun run = Play(runner, c_Start, 0, 0, {{1, 0, 2}, {0, 0, 1.5}});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = run.Log();
    EXPECT_EQ(Count(log, "Falling"), 0);
    EXPECT_NE(log.find("Start building level #89"), std::string::npos) << log;
    EXPECT_EQ(run.Prefs()["room-x"], 4);
}

TEST(RoomClosure, AHeroEnteringAWideRoomByEitherDoorStandsOnItsFloor) {
    struct Case {
        const Room* room;
        const char* name;
        int tx, tz;       // direction of travel into the room
        double atX, atZ;  // where he arrives
        // Along the long walls into the far corners, keeping off the open door.
        std::vector<Push> walk;
        // Back against the door he came by, when it is locked.
        std::vector<Push> back;
    };
    const Case cases[] = {
        {&c_WideA, "35 by its open left door", 1, 0, -10.5, 0, {{1, 1, 8}, {-1, -1, 12}}, {}},
        {&c_WideA, "35 by its enemy-locked right door", -1, 0, 10.5, 0, {{-1, 1, 8}, {1, -1, 12}, {1, 1, 4}}, {{1, 0, 6}}},
        {&c_WideB, "4 by its open down door", 0, 1, -5.5, -3, {{1, 1, 8}, {-1, 1, 12}, {-1, -1, 3}}, {}},
        {&c_WideB, "4 by its room-locked up door", 0, -1, 5.5, 3, {{1, -1, 8}, {-1, 1, 12}, {1, 1, 8}}, {{0, 1, 6}}},
    };
    for (const Case& c : cases) {
        {
            GameRunner runner;
            GameRun run = Play(runner, *c.room, c.tx, c.tz, {{0, 0, 4}});
            ExpectStillStandingIn(run, *c.room, std::string(c.name) + ", standing");
            auto heroes = run.Objects("Player");
            if (heroes.size() == 1) {
                EXPECT_NEAR(heroes[0]["position"][0].get<double>(), c.atX, 0.05) << c.name;
                EXPECT_NEAR(heroes[0]["position"][2].get<double>(), c.atZ, 0.05) << c.name;
            }
        }
        for (const auto* pushes : {&c.walk, &c.back}) {
            if (pushes->empty()) continue;
            GameRunner runner;
            ExpectStillStandingIn(Play(runner, *c.room, c.tx, c.tz, *pushes), *c.room,
                                  std::string(c.name) + (pushes == &c.walk ? ", walking" : ", pushing back"));
        }
    }
}

// Continue and the restart after a death start in whatever room the store holds, with no
// door to arrive by: the hero stands at the room's spawn point or its centre. In every room
// of the shipped world that place is free floor, away from the fighters.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RunGame.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldGrid.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

std::vector<hw::GridPoint> ShippedRooms() {
    std::vector<hw::GridPoint> rooms;
    for (int x = 0; x < hw::WorldGrid::Width; ++x)
        for (int y = 0; y < hw::WorldGrid::Height; ++y)
            if (!hw::WorldGrid::IsSpecial(hw::WorldGrid::ValueAt({x, y}))) rooms.push_back({x, y});
    for (hw::GridPoint above : {hw::GridPoint{11, 8}, hw::GridPoint{11, 9}, hw::GridPoint{11, 10},
                                hw::KnownRooms::AboveSupportRoomCoordinates})
        rooms.push_back(above);
    return rooms;
}

float Distance(const nlohmann::json& a, const nlohmann::json& b) {
    const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

TEST(ContinueAnywhere, TheHeroArrivesOnFreeFloorAwayFromTheFightersInEveryRoom) {
    GameRunner runner;
    const std::string script = runner.Write("script.json", R"([{"frames": 5}])");
    const auto rooms = ShippedRooms();
    ASSERT_EQ(rooms.size(), 96u);
    for (hw::GridPoint room : rooms) {
        const int number = hw::WorldGrid::RoomNumberAt(room);
        const std::string prefs = runner.Write(
            "prefs.json", nlohmann::json({{"room-x", room.x}, {"room-y", room.y}}).dump());
        GameRun run = runner.Run({"--scene", "GameScene", "--prefs", prefs, "--script", script});
        ASSERT_EQ(run.status, 0) << "room " << number << ":\n" << run.output;
        ASSERT_NE(run.Log().find("Room number = " + std::to_string(number)), std::string::npos) << run.Log();
        const auto heroes = run.Objects("Player");
        ASSERT_EQ(heroes.size(), 1u) << "room " << number;
        const nlohmann::json& hero = heroes.front();
        // Standing on the floor, not on top of a chest, a block or a fighter.
        EXPECT_NEAR(hero["position"][1].get<float>(), 0.0f, 0.05f) << "room " << number;
        const nlohmann::json scene = run.Scene();
        for (const nlohmann::json& object : scene["objects"]) {
            if (object.value("tag", "") != "Enemy") continue;
            EXPECT_GE(Distance(object["position"], hero["position"]), 1.5f)
                << "room " << number << ": " << object["name"] << " beside the hero";
        }
    }
}

// The support room's aquarium is a pool four cells wide in front of its own cell: a hero who
// continues there stands clear of it and walks out by the left door.
TEST(ContinueAnywhere, TheSupportRoomsHeroArrivesOutsideTheAquarium) {
    GameRunner runner;
    const std::string prefs = runner.Write("prefs.json", nlohmann::json({{"room-x", 9}, {"room-y", 7}}).dump());
    const std::string script = runner.Write("script.json", R"([{"until": "Room number = 10", "max": 2}, {"wait": 0.2},
        {"stick": [-1, 0], "for": 1.5}, {"stick": [0, 1], "for": 0.6}, {"stick": [-1, 0], "for": 1.0},
        {"until": "Room number = 9", "max": 2}])");
    GameRun run = runner.Run({"--scene", "GameScene", "--prefs", prefs, "--script", script});
    EXPECT_EQ(run.status, 0) << run.output << run.Log();
}

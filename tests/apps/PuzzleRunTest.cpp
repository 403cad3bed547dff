// The puzzles in the real game, played with the keys and buttons a player has, in the fixture
// rooms of tests/data/puzzles: the ball onto its button, the logic machine's combination, the
// tutorial's door, the shooting range, the aquarium's feed and the generator's terminal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/puzzles";
const std::string c_Armed = R"({"Health":10,"MaxHealth":10,"SwordType":1,"PistolType":1})";

json Stored(const GameRun& run, const std::string& key) {
    json prefs = run.Prefs();
    if (!prefs.contains(key) || !prefs[key].is_string()) return nullptr;
    return json::parse(prefs[key].get<std::string>());
}

bool Contains(const json& list, int value) {
    if (!list.is_array()) return false;
    for (const json& v : list)
        if (v == value) return true;
    return false;
}

// A run that starts in room `room` at `x`, `y` (seeded with `prefs` unless it is null, which
// goes on from the store the runner's last run left) and then plays `steps`.
GameRun Play(GameRunner& runner, int room, json prefs, const std::string& steps) {
    std::string script = R"([{"until": "Room number = )" + std::to_string(room) + R"(", "max": 2}, {"wait": 0.3}, )" + steps + "]";
    std::vector<std::string> args{"--scene", "GameScene", "--levels", c_Levels, "--script", runner.Write("script.json", script)};
    if (!prefs.is_null()) {
        args.push_back("--prefs");
        args.push_back(runner.Write("prefs.json", prefs.dump()));
    }
    return runner.Run(args);
}

json Armed(int x, int y, json more = json::object()) {
    json prefs{{"room-x", x}, {"room-y", y}, {"room-transition-x", 0}, {"room-transition-y", 0},
               {"player-data", c_Armed}};
    prefs.update(more);
    return prefs;
}

// The first object of that name in the scene dump, or an empty object.
json Object(const GameRun& run, const std::string& name) {
    auto objects = run.Objects(name);
    return objects.empty() ? json::object() : objects.front();
}

bool Has(const json& object, const std::string& component) {
    if (!object.contains("components")) return false;
    for (const json& c : object["components"])
        if (c == component) return true;
    return false;
}

int Lines(const std::string& log, const std::string& line) {
    int count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
}

// Turns the hero towards `stick` for one frame and fires the pistol.
std::string ShootTowards(const std::string& stick) {
    return R"({"stick": )" + stick + R"(, "for": 0.02}, {"press": "ShootButton"}, {"wait": 0.7})";
}
}  // namespace

TEST(PuzzleRun, AShotBallRollsOntoTheFloorButtonAndStaysThereOnTheNextVisit) {
    GameRunner runner;
    GameRun shot = Play(runner, 89, Armed(4, 0), R"({"press": "ShootButton"}, {"wait": 2})");
    ASSERT_EQ(shot.status, 0) << shot.output;
    EXPECT_NE(shot.Log().find("Success check"), std::string::npos) << shot.Log();
    EXPECT_TRUE(Contains(Stored(shot, "world-data")["activatedRooms"], 89));

    GameRun again = Play(runner, 89, nullptr, R"({"wait": 0.2})");
    ASSERT_EQ(again.status, 0) << again.output;
    json ball = Object(again, "PuzzleBall");
    json button = Object(again, "FloorButton");
    ASSERT_FALSE(ball.empty());
    EXPECT_NEAR(ball["position"][0].get<double>(), button["position"][0].get<double>(), 1e-4);
    EXPECT_NEAR(ball["position"][2].get<double>(), button["position"][2].get<double>(), 1e-4);
    EXPECT_FALSE(Has(ball, "PuzzleBallController")) << "the solved ball is inert";
    EXPECT_EQ(Object(again, "Plate")["color"], json::array({0.0, 1.0, 0.0, 1.0})) << "the button shows pressed";
    EXPECT_EQ(again.Log().find("Check button"), std::string::npos) << "it was placed, not rolled";
}

TEST(PuzzleRun, TheLogicMachineOpensForItsCombinationAndAWrongStepStartsOver) {
    GameRunner runner;
    const std::string left = "[-1, 0]", ahead = "[0, 1]", right = "[1, 0]";
    GameRun run = Play(runner, 90, Armed(5, 0),
                       ShootTowards(left) + ", " + ShootTowards(right) + ", " + ShootTowards(left) + ", " + ShootTowards(ahead) +
                           ", " + ShootTowards(right) + R"(, {"wait": 0.3})");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = run.Log();
    EXPECT_EQ(Lines(log, "Right step!"), 3) << log;
    EXPECT_EQ(Lines(log, "Wrong step! Start again"), 1);
    EXPECT_LT(log.find("Wrong step! Start again"), log.rfind("Right step!")) << "the entry began again after the wrong step";
    EXPECT_TRUE(Contains(Stored(run, "world-data")["activatedRooms"], 90));

    GameRunner wrong;
    GameRun stuck = Play(wrong, 90, Armed(5, 0), ShootTowards(left) + ", " + ShootTowards(right) + ", " + ShootTowards(ahead));
    ASSERT_EQ(stuck.status, 0) << stuck.output;
    EXPECT_EQ(Lines(stuck.Log(), "Wrong step! Start again"), 2) << "after 1, 3 the entry is empty, so 2 is wrong too";
    EXPECT_TRUE(Stored(stuck, "world-data").is_null()) << "nothing solved, nothing saved";
}

TEST(PuzzleRun, TheTutorialButtonShowsTheDoorOpeningWhileTheHeroCannotMove) {
    GameRunner runner;
    GameRun during = Play(runner, 88, Armed(3, 0), R"({"press": "ShootButton"}, {"wait": 0.5}, {"stick": [1, 0], "for": 0.3})");
    ASSERT_EQ(during.status, 0) << during.output;
    json hero = Object(during, "Player");
    EXPECT_NEAR(hero["position"][0].get<double>(), 0.0, 1e-3) << "the stick moves nothing during the sequence";
    EXPECT_FALSE(Has(hero, "PlayerController"));
    json camera = Object(during, "Main Camera");
    EXPECT_FALSE(Has(camera, "CameraFollowTo"));
    // Following the hero it stood at z = -6.2; framing the point (0, 0, -3) it stands further back.
    EXPECT_LT(camera["position"][2].get<double>(), -6.7) << "the camera glided away from the hero";

    GameRunner after;
    GameRun done = Play(after, 88, Armed(3, 0), R"({"press": "ShootButton"}, {"wait": 2.0}, {"stick": [1, 0], "for": 0.3})");
    ASSERT_EQ(done.status, 0) << done.output;
    EXPECT_EQ(done.Prefs()["StorylineProgress"], 1);
    EXPECT_TRUE(Contains(Stored(done, "world-data")["activatedRooms"], 88));
    EXPECT_EQ(done.Objects("OpenLight").size(), 2u) << "the room-locked door opened beside the open one";
    EXPECT_GT(Object(done, "Player")["position"][0].get<double>(), 0.5) << "control came back";
    EXPECT_TRUE(Has(Object(done, "Main Camera"), "CameraFollowTo"));
}

TEST(PuzzleRun, ThreeHitsAtTheRangeOpenItsDoorsAndAMissLoses) {
    // From the spawn point the terminal is a short walk to the right; E pays and starts. The
    // first target crosses the firing line three seconds after it comes, a shot needs about
    // half a second to reach it, and each hit sends the next one at once. The button, Q and a
    // gamepad's A each fire.
    const std::string pay = R"({"stick": [1, 0], "for": 0.3}, {"wait": 0.1}, {"key": "E"})";
    const json coins{{"Coins", 50}};
    GameRunner runner;
    GameRun won = Play(runner, 79, Armed(6, 1, coins),
                       pay + R"(, {"wait": 2.45}, {"press": "TryForceShootButton"}, {"wait": 2.9}, {"key": "Q"},
                                 {"wait": 2.9}, {"pad": "a"}, {"wait": 1.0})");
    ASSERT_EQ(won.status, 0) << won.output;
    EXPECT_EQ(won.Prefs()["Coins"], 40) << "an attempt costs ten";
    EXPECT_TRUE(Contains(Stored(won, "world-data")["activatedRooms"], 79)) << won.Log();
    EXPECT_EQ(won.Objects("OpenLight").size(), 2u) << "the range's locked door opened";
    EXPECT_TRUE(won.Objects("ShootingRangeCanvas").empty());
    EXPECT_TRUE(Has(Object(won, "Player"), "PlayerController"));

    GameRunner lost;
    GameRun missed = Play(lost, 79, Armed(6, 1, coins),
                          pay + R"(, {"wait": 0.2}, {"key": "Q"}, {"wait": 0.6}, {"key": "Q"}, {"wait": 0.6}, {"key": "Q"}, {"wait": 1.5})");
    ASSERT_EQ(missed.status, 0) << missed.output;
    EXPECT_EQ(Object(missed, "SmallMessageText")["text"], "You lose. Pay again to try once more");
    EXPECT_TRUE(Stored(missed, "world-data").is_null()) << "the room is not cleared";
    EXPECT_TRUE(missed.Objects("ShootingRangeCanvas").empty());
    EXPECT_FALSE(missed.Objects("MainCanvas").empty()) << "the HUD is back";
}

TEST(PuzzleRun, RegularFeedOpensHiddenFloorOneASecondLaterAndLeavingSoonerKeepsIt) {
    // The hero comes up through the support room's down door, steps to the pool and feeds it.
    const json prefs{{"room-x", 9}, {"room-y", 7}, {"room-transition-x", 0}, {"room-transition-y", 1},
                     {"inventory-data", json{{"Collection", {{{"Type", 115}, {"Count", 1}}}}}.dump()}};
    const std::string feed = R"({"stick": [0, 1], "for": 0.15}, {"wait": 0.1}, {"key": "E"})";
    auto floorOpen = [](const GameRun& run) { return !Has(Object(run, "ActivatableFloorHidden1"), "HiddenActivatableFloorController"); };

    GameRunner soon;
    GameRun early = Play(soon, 10, prefs, feed + R"(, {"wait": 0.8})");
    ASSERT_EQ(early.status, 0) << early.output;
    EXPECT_FALSE(floorOpen(early)) << "not at once";
    EXPECT_EQ(early.Prefs()["SupportRoomFloorActivated1"], 1);
    GameRunner later;
    GameRun opened = Play(later, 10, prefs, feed + R"(, {"wait": 1.2})");
    EXPECT_TRUE(floorOpen(opened)) << "a second later";
    EXPECT_NE(opened.Log().find("Message: Thank you!"), std::string::npos);
    EXPECT_TRUE(Has(Object(opened, "ActivatableFloorHidden2"), "HiddenActivatableFloorController")) << "floor 2 waits for tasty feed";

    GameRunner away;
    GameRun left = Play(away, 10, prefs, feed + R"(, {"wait": 0.1}, {"stick": [0, -1], "for": 0.6},
        {"until": "Room number = 22", "max": 2}, {"wait": 0.3}, {"stick": [0, 1], "for": 0.8},
        {"until": "Room number = 10", "max": 3}, {"wait": 0.3})");
    ASSERT_EQ(left.status, 0) << left.output;
    EXPECT_EQ(left.Log().find("Message: Thank you!"), std::string::npos) << "the hero left before the floor opened";
    EXPECT_TRUE(floorOpen(left)) << "the saved flag opened it on the way back in";
    EXPECT_EQ(left.Prefs()["SupportRoomFloorActivated1"], 1);
}

TEST(PuzzleRun, TheGeneratorsTerminalLightsTheRoomAndRevealsItsMapCell) {
    GameRunner runner;
    // In the dark nothing can be used until a shot at the button powers the generator; then the
    // hero walks up to its terminal and uses it.
    GameRun run = Play(runner, 42, Armed(5, 4),
                       ShootTowards("[-1, 0]") + R"(, {"stick": [0, 1], "for": 1.2}, {"wait": 0.2}, {"key": "E"}, {"wait": 0.3})");
    ASSERT_EQ(run.status, 0) << run.output;
    json world = Stored(run, "world-data");
    EXPECT_TRUE(Contains(world["activatedRooms"], 42));
    EXPECT_TRUE(Contains(world["activatedRooms"], 41));
    EXPECT_TRUE(Contains(world["activatedCollectables"], 42));
    EXPECT_EQ(Stored(run, "world-fog-data")["world"][4 * 8 + 5], true) << "map cell (4, 5)";
    EXPECT_EQ(Object(run, "SmallMessageText")["text"], "The generator is running. Power is back!");
    EXPECT_FALSE(run.Objects("DirectionLightStorehouse").empty()) << "the room's light is on";
    EXPECT_TRUE(run.Objects("Terminal").empty()) << "the terminal is gone";
    EXPECT_FALSE(run.Objects("CoilGlow").empty()) << "the generator runs";

    GameRun again = Play(runner, 42, nullptr, R"({"wait": 0.2})");
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_FALSE(again.Objects("DirectionLightStorehouse").empty()) << "lit on the next visit";
    EXPECT_TRUE(again.Objects("Terminal").empty());
    EXPECT_FALSE(again.Objects("CoilGlow").empty());
}

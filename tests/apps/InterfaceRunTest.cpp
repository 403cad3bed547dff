// The in-game interface in the real game: the usable objects of the fixture rooms bought and
// used with the keys and buttons a player has, the map screen and its teleport, placing from
// the inventory, and the world-map builder of the command line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;
using nlohmann::json;

namespace {
// A separate set of fixtures: rooms with the same numbers as the shipped levels, but with usable
// objects in them.
const std::string c_Levels = HATCHWORKS_TEST_DATA "/usable";

// The text of the first object of that name in the scene dump.
std::string TextOf(const GameRun& run, const std::string& name) {
    // Looks at the first match only. A missing object or one without text gives a placeholder in
    // brackets, so a failed comparison says which of the two it was instead of throwing.
    auto objects = run.Objects(name);
    return objects.empty() ? "(no " + name + ")" : objects.front().value("text", "(no text)");
}

// Gives JSON null for a key that is missing or not stored as text. Indexing that null by name
// yields null again, so a test comparing a field fails normally. Text that is not JSON still
// throws in the parse.
json Stored(const GameRun& run, const std::string& key) {
    json prefs = run.Prefs();
    if (!prefs.contains(key) || !prefs[key].is_string()) return nullptr;
    return json::parse(prefs[key].get<std::string>());
}

// A run in one of the fixture rooms: `prefs` seeds the store, `steps` follow the room's build.
GameRun Play(GameRunner& runner, int room, json prefs, const std::string& steps,
             const std::vector<std::string>& extra = {}) {
    // For room 39 the script starts with a wait for "Room number = 39". `room` therefore has to be
    // the room that `prefs` puts the hero in, which is 88 when they name none. `steps` must not be
    // empty, because a comma has already been written before it.
    std::string script = R"([{"until": "Room number = )" + std::to_string(room) + R"(", "max": 2}, )" + steps + "]";
    std::vector<std::string> args{"--scene",  "GameScene", "--levels", c_Levels, "--prefs", runner.Write("prefs.json", prefs.dump()),
                                  "--script", runner.Write("script.json", script)};
    // Extra arguments such as --developer go last, after the standard ones.
    args.insert(args.end(), extra.begin(), extra.end());
    return runner.Run(args);
}

// The hero walks from the spawn point up to the object two cells ahead.
const std::string c_WalkUp = R"({"stick": [0, 1], "for": 0.6}, {"wait": 0.2})";

// Returns a JSON string, not an object, because the store keeps records as text: {{3, 1}} becomes
// {"Collection":[{"Count":1,"Type":3}]}. Tests that compare it with `Stored` have to parse it
// first.
json Inventory(std::initializer_list<std::pair<int, int>> items) {
    json collection = json::array();
    for (auto [type, count] : items) collection.push_back({{"Type", type}, {"Count", count}});
    return json{{"Collection", collection}}.dump();
}
}  // namespace

TEST(InterfaceRun, TheMoneyChestOpensWithEAndTheCounterShowsTheCoins) {
    GameRunner runner;
    // The chest adds 50 to the 20 seeded here. The total of 70 is checked in both the store and
    // the counter on screen, as one could change without the other.
    GameRun run = Play(runner, 88, {{"Coins", 20}}, c_WalkUp + R"(, {"key": "E"}, {"wait": 0.3})");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Prefs()["Coins"], 70);
    EXPECT_EQ(TextOf(run, "PartsCounter"), "70");
    EXPECT_EQ(TextOf(run, "SmallMessageText"), "You got 50 gears");
    // The chest is remembered by its room number, which is what keeps it open on a later visit.
    EXPECT_EQ(Stored(run, "world-data")["activatedCollectables"], json::array({88}));
    EXPECT_TRUE(run.Objects("UseButton").empty()) << "an opened chest offers nothing more";
}

TEST(InterfaceRun, TooFewCoinsForBombsNameThePriceAndBuyNothing) {
    GameRunner runner;
    // 20 coins against a price of 30: the purchase must fail without taking any of them.
    GameRun run = Play(runner, 89, {{"Coins", 20}, {"room-x", 4}, {"room-y", 0}}, c_WalkUp + R"(, {"key": "E"}, {"wait": 0.3})");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(TextOf(run, "BuyButtonLabel"), "30") << "the shop is offered for its price";
    EXPECT_EQ(TextOf(run, "SmallMessageText"), "Not enough gears: 30 needed");
    EXPECT_EQ(run.Prefs()["Coins"], 20);
    // The seed has no inventory record, so the key appearing at all would mean that something was
    // added.
    EXPECT_FALSE(run.Prefs().contains("inventory-data")) << "no bombs were added";
}

// The notice of each purchase is closed a different way; a press of E while it shows buys nothing.
TEST(InterfaceRun, TheHeartsShopSellsThreeTimesThenRefuses) {
    GameRunner runner;
    // Of the five presses of E, the second falls while the first notice is showing and must do
    // nothing. The first, third and fourth buy a heart, and the fifth is refused.
    GameRun run = Play(runner, 90, {{"Coins", 500}, {"room-x", 5}, {"room-y", 0}},
                       c_WalkUp + R"(, {"key": "E"}, {"wait": 0.2}, {"key": "E"}, {"wait": 0.2}, {"key": "Return"},
                       {"wait": 0.2}, {"key": "E"}, {"wait": 0.2}, {"press": "HideMediumMessageButton"}, {"wait": 0.2},
                       {"key": "E"}, {"wait": 0.2}, {"key": "Escape"}, {"wait": 0.2}, {"key": "E"}, {"wait": 0.3})");
    ASSERT_EQ(run.status, 0) << run.output;
    // 500 - 450 leaves 50, so a fourth heart could not be paid for either.
    EXPECT_EQ(run.Prefs()["Coins"], 500 - 3 * 150);
    EXPECT_EQ(Stored(run, "inventory-data"), json::parse(Inventory({{121, 3}}).get<std::string>()));
    EXPECT_EQ(Stored(run, "player-data")["MaxHealth"], 13);
    // With 50 coins left the price would be a reason to refuse too; this text shows that the
    // sold-out rule is the one that answers.
    EXPECT_EQ(TextOf(run, "SmallMessageText"), "Sold out: you bought every heart");
    EXPECT_EQ(run.Scene()["timeScale"], 1.0) << "every notice was closed";
}

TEST(InterfaceRun, ASilverKeyOpensTheSavedSilverDoorForGood) {
    GameRunner runner;
    // In room 39 (2, 4) by its right door, the saved silver door towards room 40 (3, 4).
    json prefs{{"room-x", 2}, {"room-y", 4}, {"room-transition-x", -1}, {"room-transition-y", 0},
               {"inventory-data", Inventory({{3, 1}})}};
    // E is pressed once, and the seed holds one key. The hero then goes to room 40, back to 39 and
    // to 40 again, so the last passage works only if the open door was saved.
    GameRun run = Play(runner, 39, prefs, R"({"stick": [1, 0], "for": 0.5}, {"wait": 0.1}, {"key": "E"}, {"wait": 1.5},
        {"stick": [1, 0], "for": 2}, {"until": "Room number = 40", "max": 3}, {"wait": 0.5},
        {"stick": [-1, 0], "for": 2}, {"until": "Room number = 39", "max": 3}, {"wait": 0.5},
        {"stick": [1, 0], "for": 2}, {"until": "Room number = 40", "max": 3})");
    ASSERT_EQ(run.status, 0) << run.output << run.Log();
    json doors = Stored(run, "world-data")["specialDoors"];
    // Stays null when no saved door starts at (2, 4), and the status check below then fails
    // instead of passing by accident.
    json silver;
    for (const json& door : doors)
        if (door["roomsCoordinates"][0] == json{{"x", 2}, {"y", 4}}) silver = door;
    EXPECT_EQ(silver["status"], 0) << doors;
    // A used-up item leaves the list entirely; it does not stay with a count of 0.
    EXPECT_EQ(Stored(run, "inventory-data")["Collection"], json::array()) << "the key was used";
}

TEST(InterfaceRun, WithoutAKeyTheSilverDoorStaysShut) {
    GameRunner runner;
    // The same start as the test with the key, but without an inventory record.
    json prefs{{"room-x", 2}, {"room-y", 4}, {"room-transition-x", -1}, {"room-transition-y", 0}};
    // The hero keeps pushing to the right for 1.5 seconds after the refusal, so a door that only
    // showed the message and still let him through would be noticed.
    GameRun run = Play(runner, 39, prefs, R"({"stick": [1, 0], "for": 0.5}, {"wait": 0.1}, {"key": "E"}, {"wait": 0.3},
        {"stick": [1, 0], "for": 1.5})");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(TextOf(run, "SmallMessageText"), "Locked. You need a silver key.");
    EXPECT_EQ(run.Prefs()["room-x"], 2) << "the hero is still in room 39";
}

TEST(InterfaceRun, MOpensTheMapAndTheGameStaysPausedUntilItCloses) {
    GameRunner runner;
    // The run ends with the map open, since its objects and the time scale are read from the final
    // scene. The press of E must neither close the map nor let time run on.
    GameRun open = Play(runner, 88, json::object(), R"({"wait": 0.2}, {"key": "M"}, {"wait": 0.5}, {"key": "E"}, {"wait": 0.2})");
    ASSERT_EQ(open.status, 0) << open.output;
    EXPECT_EQ(open.Scene()["timeScale"], 0.0);
    EXPECT_EQ(open.Objects("MapCell_3_0").size(), 1u);
    EXPECT_EQ(open.Objects("MapMenu").size(), 1u);

    // The closed state needs a run of its own, with a second press of M in place of E.
    GameRunner again;
    GameRun closed = Play(again, 88, json::object(), R"({"wait": 0.2}, {"key": "M"}, {"wait": 0.5}, {"key": "M"}, {"wait": 0.2})");
    ASSERT_EQ(closed.status, 0) << closed.output;
    EXPECT_EQ(closed.Scene()["timeScale"], 1.0);
    EXPECT_TRUE(closed.Objects("MapMenu").empty());
    EXPECT_NE(closed.Log().find("Map was disabled"), std::string::npos);
}

// Picked with a tap, with the arrows and Enter, or with a gamepad's d-pad and A.
TEST(InterfaceRun, ATeleportFromTheMapLandsAtTheTargetRoomsSpawnPoint) {
    // Each way of picking gets a fresh game. One step to the right must reach room 91 at x 6 from
    // room 88 at x 3, passing over the rooms at x 4 and 5, which are not visited.
    for (const char* pick : {R"({"press": "MapCell_6_0"})", R"({"key": "Right"}, {"frames": 1}, {"key": "Return"})",
                             R"({"pad": "dpright"}, {"frames": 1}, {"pad": "a"})"}) {
        SCOPED_TRACE(pick);
        GameRunner runner;
        json fog = json::array();
        // The fog list runs column by column, index x * 8 + y over 12 x 8 rooms, so the two
        // visited ones are entries 24 and 48. It must have 96 entries.
        for (int i = 0; i < 96; ++i) fog.push_back(i == 3 * 8 + 0 || i == 6 * 8 + 0);  // rooms 88 and 91 visited
        json prefs{{"inventory-data", Inventory({{87, 1}})}, {"world-fog-data", json{{"world", fog}}.dump()}};
        GameRun run = Play(runner, 88, prefs,
                           R"({"wait": 0.2}, {"press": "TeleportButton"}, {"wait": 0.3}, )" + std::string(pick) +
                               R"(, {"until": "Room number = 91", "max": 3}, {"wait": 0.3})");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.Prefs()["room-x"], 6);
        // A transition of (0, 0) means the hero came through no door, so he is placed at the spawn
        // point.
        EXPECT_EQ(run.Prefs()["room-transition-x"], 0);
        EXPECT_EQ(run.Prefs()["room-transition-y"], 0);
        auto hero = run.Objects("Player");
        auto spawn = run.Objects("SpawnPoint");
        ASSERT_EQ(hero.size(), 1u);
        ASSERT_EQ(spawn.size(), 1u);
        // Only x and z are compared, the floor plane; the height of the two objects may differ.
        EXPECT_NEAR(hero[0]["position"][0].get<double>(), spawn[0]["position"][0].get<double>(), 0.05);
        EXPECT_NEAR(hero[0]["position"][2].get<double>(), spawn[0]["position"][2].get<double>(), 0.05);
        EXPECT_EQ(run.Scene()["timeScale"], 1.0) << "the map went with the old room";
    }
}

TEST(InterfaceRun, AnObjectPlacedFromTheInventoryStandsInFrontOfTheHero) {
    GameRunner runner;
    GameRun run = Play(runner, 88, {{"inventory-data", Inventory({{10, 2}})}},
                       R"({"wait": 0.2}, {"key": "I"}, {"wait": 0.2}, {"press": "InventoryButtonBox"}, {"wait": 0.2},
                       {"key": "I"}, {"wait": 0.2})");
    ASSERT_EQ(run.status, 0) << run.output;
    // The hero stands at (0, -2) facing +z: the box lands on the next cell's centre.
    auto boxes = run.Objects("Box");
    // An ASSERT, because the next lines index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0]["position"][0].get<double>(), 0.0, 1e-3);
    EXPECT_NEAR(boxes[0]["position"][2].get<double>(), -1.0, 1e-3);
    json placed = Stored(run, "level-player-data-88");
    // `Stored` gives null when nothing was saved, so this stops the test before the cells are
    // read.
    ASSERT_TRUE(placed.is_object()) << run.Prefs();
    ASSERT_EQ(placed["cells"].size(), 77u) << "the whole grid, level cells included";
    // Cells run along z first, 7 to a column, and the room's centre is column 5, row 3. The box at
    // (0, -1) is therefore column 5, row 2, or index 37, and the chest one cell further on is
    // index 38.
    EXPECT_EQ(placed["cells"][5 * 7 + 2], (json{{"type", 10}, {"rotation", 180}}));
    EXPECT_EQ(placed["cells"][5 * 7 + 3]["type"], 43) << "the level's chest";
    EXPECT_EQ(Stored(run, "inventory-data"), json::parse(Inventory({{10, 1}}).get<std::string>()));
    EXPECT_EQ(run.Scene()["timeScale"], 1.0);
}

// T, or a gamepad's d-pad down, takes a placed shop back into the inventory.
TEST(InterfaceRun, TAndAGamepadsDownTakeAPlacedObjectBack) {
    // Each way of taking the shop back starts from a fresh game with a single shop.
    for (const char* take : {R"({"key": "T"})", R"({"pad": "dpdown"})"}) {
        SCOPED_TRACE(take);
        GameRunner runner;
        GameRun run = Play(runner, 88, {{"inventory-data", Inventory({{29, 1}})}},
                           R"({"wait": 0.2}, {"key": "I"}, {"wait": 0.2}, {"press": "InventoryButtonBombShop"}, {"wait": 0.2},
                              {"key": "I"}, {"wait": 0.2}, {"stick": [0, 1], "for": 0.1}, )" +
                               std::string(take) + R"(, {"wait": 0.3})");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.Log().find("Nothing to use"), std::string::npos);
        // An inventory of one shop would look the same if it had never been placed, so the log
        // check above is needed as well: it shows that the take found something.
        EXPECT_EQ(Stored(run, "inventory-data"), json::parse(Inventory({{29, 1}}).get<std::string>()));
    }
}

// The inventory's free keys, recipes and coins are a designer's; a player opening it gets none.
TEST(InterfaceRun, OnlyADeveloperRunGetsTheInventorysFreeItems) {
    const std::string steps = R"({"wait": 0.2}, {"key": "I"}, {"wait": 0.2}, {"key": "I"}, {"wait": 0.1}, {"key": "I"}, {"wait": 0.2})";
    GameRunner player;
    GameRun plain = Play(player, 88, {{"Coins", 5}}, steps);
    ASSERT_EQ(plain.status, 0) << plain.output;
    // The coins are seeded as 5, not 0, so both a gift and a reset would show.
    EXPECT_EQ(plain.Prefs()["Coins"], 5);
    EXPECT_TRUE(plain.Objects("InventoryButtonSilverKey").empty());

    GameRunner designer;
    // The same seed and steps as the player's run; the flag is the only difference, so it alone
    // accounts for the free items.
    GameRun developer = Play(designer, 88, {{"Coins", 5}}, steps, {"--developer"});
    ASSERT_EQ(developer.status, 0) << developer.output;
    EXPECT_EQ(developer.Prefs()["Coins"], 999);
    EXPECT_EQ(developer.Objects("InventoryButtonSilverKey").size(), 1u) << "listed from the second showing on";
    EXPECT_EQ(TextOf(developer, "PartsCounter"), "999");
}

TEST(InterfaceRun, BuildGamemapWritesTheMapFileUnderTheAssets) {
    GameRunner runner;
    namespace fs = std::filesystem;
    fs::path assets = runner.Dir() / "assets";
    // The builder is given the assets folder and finds the levels below it, so the
    // Resources/Levels layout has to be made first.
    fs::create_directories(assets / "Resources" / "Levels");
    for (const char* level : {"88", "58"})
        fs::copy_file(fs::path(HATCHWORKS_TEST_DATA) / "levels" / (std::string(level) + ".json"),
                      assets / "Resources" / "Levels" / (std::string(level) + ".json"));
    GameRun run = runner.RunRaw({"--build-gamemap", "--assets", assets.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(assets / "Resources" / "gamemap.json");
    json map = json::parse(in);
    // The index is x * 8 + y, so (3, 0) is entry 24. The value has one bit for each side with a
    // door: 11 is 8 + 2 + 1, three doors.
    EXPECT_EQ(map["transitions"][24], 11) << "room 88 at (3, 0): doors up, right and left";
    // Room 58 takes up two entries, 74 and 75, which are (9, 2) and (9, 3) by the same index. Each
    // half is checked in a different list.
    EXPECT_EQ(map["emptySides"][75], 4) << "room 58, the tall one";
    EXPECT_EQ(map["transitions"][74], 4);
    EXPECT_NE(run.output.find(R"({"transitions":[)"), std::string::npos) << "the JSON is logged";

    // A folder that does not exist has to end in status 2, not in an empty map reported as a
    // success.
    GameRun missing = runner.RunRaw({"--build-gamemap", "--assets", (runner.Dir() / "nowhere").string()});
    EXPECT_EQ(missing.status, 2);
}

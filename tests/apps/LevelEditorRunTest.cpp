// The level editor driven by keys and clicks through the real executable, as a designer uses
// it: what it logs, the files it writes, what the scene shows, and the room the game builds
// from a saved level.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <stb_image.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace fs = std::filesystem;

namespace {
// The editor's camera: 60 degrees high, 10 units over the grid, on the runner's 1280 x 720.
constexpr double c_HalfHeight = 5.773502691896258;  // 10 * tan(30 degrees)
constexpr double c_Aspect = 1280.0 / 720.0;

// A tap on the middle of cell (x, y) of the 11 by 7 grid, as screen fractions from the
// bottom-left corner.
std::string TapCell(int x, int y) {
    double wx = x + 0.5 - 5.5, wz = y + 0.5 - 3.5;
    std::ostringstream s;
    s << R"({"tap": [)" << 0.5 + wx / (2 * c_HalfHeight * c_Aspect) << ", " << 0.5 + wz / (2 * c_HalfHeight) << "]}";
    return s.str();
}
std::string Key(const std::string& key, int times = 1) {
    std::string steps;
    for (int i = 0; i < times; ++i) steps += (steps.empty() ? "" : ", ") + std::string(R"({"key": ")") + key + "\"}";
    return steps;
}
std::string Script(const std::vector<std::string>& steps) {
    std::string text = "[";
    for (const std::string& step : steps) text += (text.size() > 1 ? ", " : "") + step;
    return text + "]";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> LogLines(const GameRun& run, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(run.Log());
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::string TextOf(const GameRun& run, const std::string& name) {
    auto objects = run.Objects(name);
    return objects.empty() ? std::string() : objects[0].value("text", "");
}

// Name, x, z and yaw of the objects of these names, rounded to a hundredth.
std::multiset<std::tuple<std::string, long, long, long>> Placed(const GameRun& run, const std::vector<std::string>& names) {
    std::multiset<std::tuple<std::string, long, long, long>> out;
    for (const std::string& name : names)
        for (auto& object : run.Objects(name)) {
            auto at = object["position"];
            auto r = [](double v) { return std::lround(v * 100); };
            long yaw = r(object["yaw"].get<double>());
            out.insert({name, r(at[0].get<double>()), r(at[2].get<double>()), (yaw % 36000 + 36000) % 36000});
        }
    return out;
}

bool HasComponent(const nlohmann::json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c == type) return true;
    return false;
}

class LevelEditorRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(HATCHWORKS_SOURCE_ASSETS, Assets(), fs::copy_options::recursive);
    }
    std::string Assets() const { return (runner.Dir() / "assets").string(); }
    fs::path Levels() const { return fs::path(Assets()) / "Resources" / "Levels"; }
    nlohmann::ordered_json SavedLevel(const std::string& name) const {
        return nlohmann::ordered_json::parse(ReadFile(Levels() / (name + ".json")), nullptr, false);
    }
    GameRun Edit(const std::vector<std::string>& steps, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--scene", "LevelEditorScene", "--assets", Assets(), "--script",
                                      runner.Write("script.json", Script(steps))};
        args.insert(args.end(), extra.begin(), extra.end());
        return runner.Run(args);
    }

    GameRunner runner;
};

TEST_F(LevelEditorRun, ADesignerDrawsALevelByKeysAndClicksAndSavesIt) {
    GameRun run = Edit({Key("C"), TapCell(1, 0),              // ShelfWide at (1, 0)
                        Key("T", 6), Key("Up", 8), Key("Left", 4),
                        Key("E"), TapCell(10, 6), Key("0"), TapCell(10, 6),  // an enemy placed and erased
                        Key("B"), Key("R"), TapCell(0, 6),
                        Key("S"), R"({"frames": 2})"});
    ASSERT_EQ(run.status, 0) << run.output;

    // The first C selects ShelfWide; T six times comes back to None; a door pressed eight times
    // goes through every status and is gone.
    auto objects = LogLines(run, "Object = ");
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects[0], "Object = ShelfWide");
    EXPECT_EQ(LogLines(run, "Theme = "),
              (std::vector<std::string>{"Theme = Storehouse", "Theme = Hall", "Theme = Garden", "Theme = ShootingRange",
                                        "Theme = FinalBossDungeon", "Theme = None"}));
    EXPECT_EQ(LogLines(run, "Up("),
              (std::vector<std::string>{"Up(Opened), ", "Up(EnemiesLocked), ", "Up(RoomLocked), ", "Up(LockedSilver), ",
                                        "Up(BombLocked), ", "Up(LockedGold), ", "Up(Hidden), "}));
    EXPECT_EQ(LogLines(run, "Left(").back(), "Left(LockedSilver), ");

    // The file: six keys in order, 77 cells column after column; the erased cell is None.
    auto level = SavedLevel("new");
    ASSERT_TRUE(level.is_object()) << ReadFile(Levels() / "new.json");
    std::vector<std::string> keys;
    for (auto& [key, value] : level.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cells", "doors", "width", "hideActiveObjects", "theme", "SizeType"}));
    ASSERT_EQ(level["cells"].size(), 77u);
    EXPECT_EQ(level["cells"][7], nlohmann::ordered_json::parse(R"({"type":59,"rotation":0})"));   // (1, 0)
    EXPECT_EQ(level["cells"][6], nlohmann::ordered_json::parse(R"({"type":10,"rotation":90})"));  // (0, 6)
    EXPECT_EQ(level["cells"][76], nlohmann::ordered_json::parse(R"({"type":0,"rotation":0})"));   // (10, 6)
    int filled = 0;
    for (auto& cell : level["cells"]) filled += cell["type"] != 0 ? 1 : 0;
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(level["doors"], nlohmann::ordered_json::parse(R"([{"direction":8,"status":3}])"));
    EXPECT_EQ(level["width"], 11);
    EXPECT_EQ(level["theme"], 0);

    // On display: what was placed, and nothing of the erased enemy.
    EXPECT_EQ(run.Objects("ShelfWide").size(), 1u);
    EXPECT_EQ(run.Objects("Box").size(), 1u);
    EXPECT_TRUE(run.Objects("EnemyMelee").empty());
    // What the log said stands on the screen.
    EXPECT_NE(TextOf(run, "StatusSelection").find("Object = Box"), std::string::npos) << TextOf(run, "StatusSelection");
    EXPECT_NE(TextOf(run, "StatusSelection").find("Rotation = 90"), std::string::npos);
    const std::string status = TextOf(run, "StatusLevel");
    EXPECT_NE(status.find("Theme = None"), std::string::npos) << status;
    EXPECT_NE(status.find("Doors = Left(LockedSilver)"), std::string::npos) << status;
    EXPECT_NE(TextOf(run, "StatusMessage").find("Saved "), std::string::npos);
    EXPECT_NE(TextOf(run, "StatusKeys").find("F5 play-test"), std::string::npos);
}

TEST_F(LevelEditorRun, ASavedLevelLoadsBackInTheEditorAndBuildsAsARoomWithTheSameCells) {
    GameRun drawn = Edit({Key("B"), TapCell(2, 1), Key("X", 2), Key("R"), TapCell(8, 5), Key("X", 4), TapCell(4, 6),
                          Key("F2"), Key("8"), Key("9"), Key("Return"), R"({"frames": 2})"});
    ASSERT_EQ(drawn.status, 0) << drawn.output;
    ASSERT_TRUE(SavedLevel("89").is_object());
    const std::vector<std::string> names{"Box", "LowBlock", "BlockCenter"};
    const auto expected = Placed(drawn, names);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected.count({"Box", -300, -200, 0}), 1u);
    EXPECT_EQ(expected.count({"LowBlock", 300, 200, 9000}), 1u);

    GameRun reopened = Edit({R"({"frames": 3})"}, {"--edit-room", "89"});
    ASSERT_EQ(reopened.status, 0) << reopened.output;
    EXPECT_NE(reopened.Log().find("Start building level #89"), std::string::npos);
    EXPECT_EQ(Placed(reopened, names), expected);
    EXPECT_NE(TextOf(reopened, "StatusMessage").find("Room 89"), std::string::npos);

    // The game reads the same file as room 89 (4, 0).
    GameRun played = runner.Run({"--scene", "GameScene", "--assets", Assets(), "--prefs",
                                 runner.Write("prefs.json", R"({"room-x": 4, "room-y": 0})"), "--script",
                                 runner.Write("play.json", R"([{"until": "Room number = 89", "max": 2}, {"frames": 2}])")});
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(Placed(played, names), expected);
}

TEST_F(LevelEditorRun, PlayTestingPlaysTheRoomOnItsOwnSavesAndComesBackWithTheEdits) {
    const std::string shipped = ReadFile(Levels() / "89.json");
    // EnemyMoveLineAndShot (the first E) and a box; the Storehouse theme.
    const std::vector<std::string> drawing{Key("E"), TapCell(2, 5), Key("B"), TapCell(8, 1), Key("T"),
                                           Key("F5"), Key("8"), Key("9"), Key("Return"),
                                           R"({"until": "Room number = 89", "max": 3})", R"({"wait": 0.5})"};

    // Ended while playing: the game scene holds the drawn room, on a store of its own.
    GameRun playing = Edit(drawing);
    ASSERT_EQ(playing.status, 0) << playing.output;
    EXPECT_EQ(playing.Scene()["scene"], "GameScene");
    EXPECT_EQ(playing.Objects("EnemyMoveLineAndShot").size(), 1u);
    EXPECT_EQ(playing.Objects("Box").size(), 1u);
    EXPECT_EQ(playing.Objects("DirectionLightStorehouse").size(), 1u);
    EXPECT_NE(TextOf(playing, "PlayTestBannerText").find("F5"), std::string::npos);
    auto store = playing.Prefs();
    EXPECT_EQ(store["room-x"], 4);
    EXPECT_EQ(store["room-y"], 0);

    // And back: the editor with the level as drawn, the player's store untouched, nothing left
    // behind.
    std::vector<std::string> back = drawing;
    back.insert(back.end(), {Key("F5"), R"({"until": "Back from play-testing room 89", "max": 2})", R"({"frames": 2})"});
    GameRun returned = Edit(back);
    ASSERT_EQ(returned.status, 0) << returned.output;
    EXPECT_EQ(returned.Scene()["scene"], "LevelEditorScene");
    auto enemies = returned.Objects("EnemyMoveLineAndShot");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_FALSE(HasComponent(enemies[0], "EnemyController"));
    EXPECT_EQ(returned.Objects("Box").size(), 1u);
    EXPECT_NE(TextOf(returned, "StatusLevel").find("Theme = Storehouse"), std::string::npos);
    EXPECT_EQ(returned.Prefs(), nlohmann::json::object()) << "the player's store is as it was: empty";
    EXPECT_EQ(ReadFile(Levels() / "89.json"), shipped) << "the game's own room file is not touched";

    auto started = LogLines(returned, "Play-testing room 89; its saves are in ");
    ASSERT_EQ(started.size(), 1u);
    fs::path saves = started[0].substr(std::string("Play-testing room 89; its saves are in ").size());
    EXPECT_FALSE(fs::exists(saves.parent_path())) << saves;
}

TEST_F(LevelEditorRun, ALevelFileThatCannotBeReadAtStartIsLoggedAndTheEditorGoesOnWithAnEmptyLevel) {
    const std::pair<const char*, const char*> files[] = {{"missing", nullptr}, {"not a level", "{\"cells\": [1, 2"}};
    for (auto [what, text] : files) {
        fs::remove(Levels() / "89.json");
        if (text) std::ofstream(Levels() / "89.json") << text;
        GameRun run = Edit({R"({"frames": 2})", TapCell(3, 3), R"({"frames": 2})"}, {"--edit-room", "89"});
        ASSERT_EQ(run.status, 0) << what << "\n" << run.output;
        EXPECT_NE(run.Log().find("ERROR: "), std::string::npos) << what;
        EXPECT_NE(TextOf(run, "StatusMessage").find("editing an empty level"), std::string::npos) << what;
        auto blocks = run.Objects("LowBlock");
        ASSERT_EQ(blocks.size(), 1u) << what << ": only the one clicked";
        EXPECT_NEAR(blocks[0]["position"][0].get<double>(), -2.0, 1e-3) << what;
        EXPECT_NEAR(blocks[0]["position"][2].get<double>(), 0.0, 1e-3) << what;
    }
}

TEST_F(LevelEditorRun, ABadRoomOptionIsRefusedBeforeAnythingStarts) {
    const std::vector<std::vector<std::string>> cases = {
        {"--scene", "LevelEditorScene", "--edit-room", "0"},
        {"--scene", "LevelEditorScene", "--edit-room", "-4"},
        {"--scene", "LevelEditorScene", "--edit-room", "8x"},
        {"--scene", "LevelEditorScene", "--edit-room"},
        {"--scene", "GameScene", "--edit-room", "88"},
    };
    for (auto args : cases) {
        args.insert(args.end(), {"--assets", Assets(), "--frames", "1"});
        GameRun run = runner.Run(args);
        EXPECT_EQ(run.status, 2) << args[1] << " " << args[2] << "\n" << run.output;
        EXPECT_NE(run.output.find("edit-room"), std::string::npos) << run.output;
    }
}

// What a designer sees in a real window: the placed objects on their cells.
TEST_F(LevelEditorRun, TheWindowShowsTheGridWithThePlacedObjectsWhereTheyWereClicked) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts Xvfb)";
    std::string png = (runner.Dir() / "editor.png").string();
    GameRun run = runner.Run({"--scene", "LevelEditorScene", "--assets", Assets(), "--script",
                              runner.Write("script.json", Script({Key("B"), TapCell(2, 1), Key("V", 2), TapCell(6, 3),
                                                                  R"({"frames": 3})"})),
                              "--screenshot", png},
                             false);
    ASSERT_EQ(run.status, 0) << run.output;
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(data);
    auto pixel = [&](int x, int y) { return data + (static_cast<size_t>(y) * width + x) * 3; };
    // The middle of a cell on screen, from the top-left corner.
    auto cellPixel = [&](int x, int y) {
        double wx = x + 0.5 - 5.5, wz = y + 0.5 - 3.5;
        return pixel(static_cast<int>(width * (0.5 + wx / (2 * c_HalfHeight * c_Aspect))),
                     static_cast<int>(height * (0.5 - wz / (2 * c_HalfHeight))));
    };
    const unsigned char* box = cellPixel(2, 1);
    EXPECT_TRUE(box[0] > box[2] + 40 && box[1] > box[2]) << "a crate's brown: " << int(box[0]) << " " << int(box[1])
                                                         << " " << int(box[2]);
    // Seen from above, near the middle of the screen: the top of the machine.
    const unsigned char* cola = cellPixel(6, 3);
    EXPECT_TRUE(cola[0] > cola[1] + 60 && cola[0] > cola[2] + 60)
        << "a cola machine's red: " << int(cola[0]) << " " << int(cola[1]) << " " << int(cola[2]);
    const unsigned char* empty = cellPixel(5, 3);
    EXPECT_TRUE(std::abs(empty[0] - empty[2]) < 40 && empty[0] > 30 && empty[0] < 120)
        << "an empty cell's grey square: " << int(empty[0]) << " " << int(empty[1]) << " " << int(empty[2]);
    stbi_image_free(data);
}

// A wide and a tall room of the world open whole: every corner cell shows between the status
// bands, and a click on it lands on that cell.
TEST_F(LevelEditorRun, AWideOrATallRoomShowsWholeAndEveryCornerCellTakesItsClick) {
    struct Room {
        int number, width, height;
    };
    for (const Room room : {Room{35, 22, 7}, Room{58, 11, 14}}) {
        SCOPED_TRACE("room " + std::to_string(room.number));
        const std::vector<std::string> edit{"--edit-room", std::to_string(room.number)};
        GameRun look = Edit({R"({"frames": 3})"}, edit);
        ASSERT_EQ(look.status, 0) << look.output;
        auto cameras = look.Objects("Main Camera");
        ASSERT_EQ(cameras.size(), 1u);
        const auto at = cameras[0]["position"];
        const double camX = at[0].get<double>(), camZ = at[2].get<double>();
        const double halfHeight = 10 * std::tan(cameras[0]["fieldOfView"].get<double>() * M_PI / 360);
        // Screen fractions from the bottom-left of the middle of cell (x, y); cell (0, 0) is
        // centred at (-5, -3) as in the empty grid.
        auto fraction = [&](int x, int y) {
            const double wx = x + 0.5 - 5.5 - camX, wz = y + 0.5 - 3.5 - camZ;
            return std::pair{0.5 + wx / (2 * halfHeight * c_Aspect), 0.5 + wz / (2 * halfHeight)};
        };
        std::vector<std::string> taps{R"({"frames": 2})"};
        const std::vector<std::pair<int, int>> corners{
            {0, 0}, {room.width - 1, 0}, {0, room.height - 1}, {room.width - 1, room.height - 1}};
        for (auto [x, y] : corners) {
            auto [fx, fy] = fraction(x, y);
            // Clear of the screen's sides and of the bands along the top and the bottom.
            EXPECT_TRUE(fx > 0.01 && fx < 0.99 && fy > 0.12 && fy < 0.84)
                << "cell " << x << " " << y << " at " << fx << ", " << fy;
            std::ostringstream tap;
            tap << R"({"tap": [)" << fx << ", " << fy << "]}";
            taps.push_back(tap.str());
        }
        taps.push_back(R"({"frames": 2})");
        GameRun clicks = Edit(taps, edit);
        ASSERT_EQ(clicks.status, 0) << clicks.output;
        std::vector<std::string> expected;
        for (auto [x, y] : corners) expected.push_back("Position = " + std::to_string(x) + " " + std::to_string(y));
        EXPECT_EQ(LogLines(clicks, "Position = "), expected);
    }
}

// The status lines of a room with four doors, after a save, read whole on a 16:9 and a 4:3
// screen: no letter runs off the edge.
TEST_F(LevelEditorRun, TheStatusLinesOfAFourDoorRoomStayOnScreen) {
    for (const char* resolution : {"1280x720", "1024x768"}) {
        SCOPED_TRACE(resolution);
        GameRun run = Edit({Key("F2"), Key("4"), Key("4"), Key("Return"), R"({"frames": 2})"},
                           {"--edit-room", "44", "--resolution", resolution});
        ASSERT_EQ(run.status, 0) << run.output;
        const auto scene = run.Scene();
        const float width = scene["screen"][0].get<float>();
        int lines = 0;
        for (const auto& object : scene["objects"]) {
            const std::string name = object["name"];
            if (name.rfind("Status", 0) != 0 || !object.contains("textRect")) continue;
            ++lines;
            const auto& r = object["textRect"];
            EXPECT_GE(r[0].get<float>(), 0) << name;
            EXPECT_LE(r[0].get<float>() + r[2].get<float>(), width) << name << ": " << object["text"];
        }
        EXPECT_EQ(lines, 4) << "the selection, the level, the message and the keys";
        EXPECT_NE(TextOf(run, "StatusLevel").find("Down(Opened)"), std::string::npos) << "all four doors are named";
    }
}

}  // namespace

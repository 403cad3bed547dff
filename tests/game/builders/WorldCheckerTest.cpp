/*
 * Checks the world checker by running it over level files and comparing the sentences it produces
 * for the problems it finds. The shipped world must come out without problems; after that, scratch
 * copies are damaged in one way at a time and the matching sentence is looked up. The asset root
 * is state shared through Resources, so SetUp points it at the scratch folder and TearDown points
 * it back. Edits to a level file must come after SetUp and before Lines, which runs the check.
 */
#include "game/builders/WorldChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "game/content/ContentTemplates.h"
#include "game/level/LevelObjects.h"
#include "game/platform/Resources.h"
#include "game/state/WorldData.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Accepts every type, so tests about doors, files or routes get no reports of missing templates.
bool AnyTemplate(LevelObjectType) { return true; }

// A copy of the shipped world in a scratch assets folder, to break one thing at a time.
class WorldCheckerTest : public ::testing::Test {
public:
    void SetUp() override {
        fs::copy(fs::path(HATCHWORKS_SOURCE_ASSETS) / "Resources", assets.Path() / "Resources", fs::copy_options::recursive);
        Resources::SetAssetsRoot(assets.Path().string());
        Resources::SetLevelsOverride("");
    }
    // The root outlives the test object, while the scratch folder does not, so it has to be put
    // back for whatever runs next.
    void TearDown() override { Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS); }

    fs::path LevelPath(int room) const { return assets.Path() / "Resources" / "Levels" / (std::to_string(room) + ".json"); }
    json Level(int room) const { return json::parse(std::ifstream(LevelPath(room))); }
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the checker reads it.
    void Write(int room, const json& level) const { std::ofstream(LevelPath(room)) << level.dump(); }
    void Edit(int room, const std::function<void(json&)>& change) const {
        json level = Level(room);
        change(level);
        Write(room, level);
    }
    // Copies the doors to keep into a new array, which avoids erasing while iterating and
    // preserves their order. Directions are plain numbers in the files: 1 is the Up side and 8 the
    // Left one.
    static void DropDoor(json& level, int direction) {
        json kept = json::array();
        for (const json& door : level["doors"])
            if (door["direction"] != direction) kept.push_back(door);
        level["doors"] = kept;
    }

    // The default doors are those of a new game, created afresh at each call. A test that passes
    // its own list replaces them entirely.
    std::vector<std::string> Lines(const WorldChecker::HasTemplate& hasTemplate = AnyTemplate,
                                   const std::vector<DoorData>& doors = WorldData::CreateNew().specialDoors) const {
        std::vector<std::string> lines;
        for (const WorldProblem& problem : WorldChecker::Check(hasTemplate, doors).problems)
            lines.push_back(WorldChecker::Describe(problem));
        return lines;
    }
    // Matches a whole sentence exactly, so a change of wording in Describe must be repeated here.
    // Further lines are allowed, since one break may cause several problems.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::TempFolder assets;
};

TEST_F(WorldCheckerTest, TheShippedWorldHasNoProblems) {
    Runtime runtime;
    RegisterTemplates(runtime);
    // A type fails here in two ways: it has no template name at all, or its name was not
    // registered with the runtime.
    auto registered = [&runtime](LevelObjectType type) {
        auto name = LevelObjects::GetTemplate(type);
        return name && runtime.HasTemplate(*name);
    };
    // SetUp chose the scratch copy; this test reads the source assets themselves.
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    const WorldChecker::Report report = WorldChecker::Check(registered);
    EXPECT_EQ(report.rooms, 96);
    EXPECT_TRUE(report.graph.finished);
    // Stops the test on an empty route, because front() and back() below need at least one step.
    ASSERT_FALSE(report.graph.route.empty());
    EXPECT_EQ(report.graph.route.front().what, "open the ChestSword chest");
    EXPECT_EQ(report.graph.route.back().room, 103);
    // Every type the shipped rooms place has its template.
    for (const WorldProblem& problem : report.problems) ADD_FAILURE() << WorldChecker::Describe(problem);
}

TEST_F(WorldCheckerTest, EachBreakOfAFixtureWorldIsReportedWithItsRoom) {
    struct Case {
        const char* name;
        // The test itself is handed in so that the lambdas need no captures. They reach it through
        // a reference to the base class, which is why the fixture's members are public rather than
        // protected.
        std::function<void(WorldCheckerTest&)> breakIt;
        std::string line;
    };
    // Cell indexes are column times 7 plus row, so 5 * 7 + 6 is (5, 6), the cell an Up door opens
    // onto. A room without a spawn point is entered at (5, 3), the middle of 11 columns by 7 rows.
    // Two cases therefore clear the spawn point and rely on what stands at the centre: an enemy
    // already there in room 1, a hole put there in room 9. Where the spawn point stays at (5, 4),
    // an enemy at (5, 5) is its neighbour.
    const Case cases[] = {
        {"a one-sided door", [](WorldCheckerTest& t) { t.Edit(87, [](json& l) { DropDoor(l, 1); }); },
         "room 75: its Down door leads into room 87, which has no door there to come back by"},
        {"a special door on a wall", [](WorldCheckerTest& t) { t.Edit(51, [](json& l) { DropDoor(l, 8); }); },
         "room 51: the BombLocked special door to room 50 sits on its Left wall, where its level file has no door"},
        {"a missing room", [](WorldCheckerTest& t) { fs::remove(t.LevelPath(64)); },
         "room 64: no level file (Levels/64.json) for the room at (3, 2)"},
        {"a key lock in a level file", [](WorldCheckerTest& t) { t.Edit(53, [](json& l) { l["doors"][1]["status"] = 3; }); },
         "room 53: its Down door is LockedSilver in the level file, so it locks again on every visit; lock it as a special "
         "door of the world"},
        {"a side the size type lacks", [](WorldCheckerTest& t) { t.Edit(58, [](json& l) { l["doors"].push_back({{"direction", 8}, {"status", 0}}); }); },
         "room 58: it has a Left door, which a HightA room does not have"},
        {"an Up door on the top row", [](WorldCheckerTest& t) { t.Edit(1, [](json& l) { l["doors"].push_back({{"direction", 1}, {"status", 0}}); }); },
         "room 1: its Up door leads to room 101 at (0, 8) above the grid; only room 10 and the way up from room 12 lead there"},
        {"a wide room made tall", [](WorldCheckerTest& t) { t.Edit(2, [](json& l) { l["SizeType"] = 1; }); },
         "room 2: its size type HightA does not fit the grid's cells at (1, 7)"},
        {"a second chest", [](WorldCheckerTest& t) { t.Edit(85, [](json& l) { l["cells"][0]["type"] = 37; }); },
         "room 85: it holds 2 chests; opening one shows the others opened"},
        {"a door onto a block", [](WorldCheckerTest& t) { t.Edit(89, [](json& l) { l["cells"][5 * 7 + 6]["type"] = 1; }); },
         "room 89: its Up door opens onto the cell (5, 6), where the hero cannot stand"},
        {"a world map out of step", [](WorldCheckerTest& t) { t.Edit(96, [](json& l) { l["theme"] = 3; }); },
         "the world map file differs from the level files at 1 cells (96 (11, 0)); run hatchworks --build-gamemap"},
        {"a file that is not a level", [](WorldCheckerTest& t) { std::ofstream(t.LevelPath(90)) << "{\"cells\": 7"; },
         "room 90: its level file does not read as a level record"},
        {"a level without cells", [](WorldCheckerTest& t) { t.Edit(92, [](json& l) { l["cells"] = json::array(); l["width"] = 0; }); },
         "room 92: its 0 cells do not fill whole rows of width 0"},
        {"no spawn point and an enemy at the centre", [](WorldCheckerTest& t) { t.Edit(1, [](json& l) { l["cells"][1 * 7 + 3]["type"] = 0; }); },
         "room 1: the hero arrives here by continuing, a restart or a teleport at (5, 3), on its EnemyMeleeJump; give the room a "
         "spawn point"},
        {"a hole under the centre", [](WorldCheckerTest& t) { t.Edit(9, [](json& l) { l["cells"][5 * 7 + 4]["type"] = 0; l["cells"][5 * 7 + 3]["type"] = 8; }); },
         "room 9: the hero arrives here by continuing, a restart or a teleport at (5, 3), a cell he cannot stand on; give the "
         "room a spawn point"},
        {"a guard beside the spawn point", [](WorldCheckerTest& t) { t.Edit(9, [](json& l) { l["cells"][5 * 7 + 5]["type"] = 2; }); },
         "room 9: the hero arrives here by continuing, a restart or a teleport at (5, 4), beside its EnemyMelee; move the "
         "spawn point"},
        {"the sword chest taken away", [](WorldCheckerTest& t) { t.Edit(88, [](json& l) { l["cells"][2 * 7 + 2]["type"] = 0; }); },
         "room 88: the final boss's computer cannot be reached from a new game"},
    };
    for (const Case& c : cases) {
        // Every case starts from an undamaged copy. The root is moved away before its folder is
        // deleted, and the deletion must come before SetUp, because the copy does not permit
        // overwriting and would fail on files that exist.
        TearDown();
        fs::remove_all(assets.Path() / "Resources");
        SetUp();
        c.breakIt(*this);
        const auto lines = Lines();
        // On a failure the case name and the full list of sentences are printed, which shows
        // whether the problem was missed or merely worded differently.
        EXPECT_TRUE(Has(lines, c.line)) << c.name << ":\n" << ::testing::PrintToString(lines);
    }
}

TEST_F(WorldCheckerTest, ACellTypeWithoutATemplateIsReported) {
    // Refuses a single type, and the two rooms that hold it are reported separately, each with its
    // own count.
    const auto lines = Lines([](LevelObjectType type) { return type != LevelObjectType::BombShop; });
    EXPECT_TRUE(Has(lines, "room 86: 1 cell holds BombShop, which has no template"));
    EXPECT_TRUE(Has(lines, "room 27: 1 cell holds BombShop, which has no template"));
}

TEST_F(WorldCheckerTest, AKeySpentOffThePathIsADeadEnd) {
    // The world record of this fixture puts the only silver key's choice between the first
    // room's two doors: behind the left one nothing waits.
    fs::path levels = assets.Path() / "Resources" / "Levels";
    // Clears the shipped levels so that the three rooms written below are the whole world the
    // route search can walk.
    for (const auto& entry : fs::directory_iterator(levels)) fs::remove(entry.path());
    const std::string floor = R"({"type":0,"rotation":0})";
    // Writes an 11 by 7 room of plain floor with a spawn point at (3, 3). A chest of 0 means none,
    // and chestAt is then ignored. The chest is written last, so a chestAt of 24 would replace the
    // spawn point; the 16 and 59 used below do not.
    auto room = [&](int number, const std::string& doors, int chestAt, int chest) {
        json level = json::parse(R"({"cells":[],"doors":)" + doors + R"(,"width":11,"hideActiveObjects":false,"theme":1,"SizeType":0})");
        for (int i = 0; i < 77; ++i) level["cells"].push_back(json::parse(floor));
        level["cells"][3 * 7 + 3]["type"] = 22;  // spawn point
        if (chest) level["cells"][chestAt]["type"] = chest;
        Write(number, level);
    };
    room(88, R"([{"direction":8,"status":0},{"direction":2,"status":0}])", 2 * 7 + 2, 26);  // silver key chest
    room(87, R"([{"direction":2,"status":0}])", 0, 0);
    room(89, R"([{"direction":8,"status":0}])", 8 * 7 + 3, 93);  // the computer
    // Room 88 at (3, 0) lies between 87 at (2, 0) and 89 at (4, 0), and both doors want the one
    // silver key. Spending it on the left door leaves the computer in 89 locked away.
    const std::vector<DoorData> doors{{{3, 0}, {2, 0}, DoorStatus::LockedSilver}, {{3, 0}, {4, 0}, DoorStatus::LockedSilver}};
    const auto lines = Lines(AnyTemplate, doors);
    EXPECT_TRUE(Has(lines, "room 88: after the player chooses to spend a silver key on the door between rooms 88 and 87, "
                           "the final boss's computer can no longer be reached"))
        << ::testing::PrintToString(lines);
    // The grid still expects the deleted rooms, so their missing files are reported next to the
    // dead end; room 12 serves as the sample.
    EXPECT_TRUE(Has(lines, "room 12: no level file (Levels/12.json) for the room at (11, 7)"));
}

}  // namespace
}  // namespace hw

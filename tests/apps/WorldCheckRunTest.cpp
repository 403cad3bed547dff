// hatchworks --check-world as a designer runs it: every problem on a line of its own with the
// room, a summary, and the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

TEST(WorldCheckRun, ListsEachProblemWithItsRoomAndFailsOnAnyAndOnMissingFolders) {
    GameRunner runner;
    // The shipped world less one room.
    const std::filesystem::path levels = runner.Dir() / "levels";
    // Without the recursive option, copy takes the files directly inside Levels and creates the
    // target folder. The room is then removed from this copy, so the source assets stay whole for
    // the other tests.
    std::filesystem::copy(std::string(HATCHWORKS_SOURCE_ASSETS) + "/Resources/Levels", levels);
    std::filesystem::remove(levels / "64.json");
    GameRun broken = runner.RunRaw({"--check-world", "--levels", levels.string()});
    EXPECT_EQ(broken.status, 1) << broken.output;
    // The newline at each end of the expected text makes this match a whole line, not part of a
    // longer one.
    EXPECT_NE(broken.output.find("\nroom 64: no level file (Levels/64.json) for the room at (3, 2)\n"), std::string::npos)
        << broken.output;
    // One fewer than the 96 rooms of the shipped world: the missing room is reported but not
    // counted as read.
    EXPECT_NE(broken.output.find("95 rooms read"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("the world map file differs from the level files"), std::string::npos) << broken.output;

    // A folder that isn't there gives status 2, apart from status 1 for a world that was read and
    // has problems.
    GameRun nowhere = runner.RunRaw({"--check-world", "--assets", (runner.Dir() / "no-such-folder").string()});
    EXPECT_EQ(nowhere.status, 2) << nowhere.output;
}

TEST(WorldCheckRun, TheShippedWorldCanBeFinished) {
    GameRunner runner;
    GameRun run = runner.RunRaw({"--check-world"});
    EXPECT_NE(run.output.find("96 rooms read"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the final boss's computer can be reached"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  room 88: open the ChestSword chest\n"), std::string::npos) << run.output;
    // The "; " before the zero matters: a bare "0 problems" would also match "10 problems".
    EXPECT_NE(run.output.find("; 0 problems\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    // Searching backwards from position 0 can match at the line's start and nowhere else, so the
    // indented "  room 88" step passes while an unindented problem line fails.
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("room ", 0), 0u) << line;
}

}  // namespace

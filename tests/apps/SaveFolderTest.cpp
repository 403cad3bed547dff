// The save folder as players meet it: shared by two games, read-only, full, or pointing
// elsewhere through a link; and the files a run writes beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// Whether the game shows the player that progress cannot be saved.
bool ShowsSaveWarning(const GameRun& run) {
    auto texts = run.Objects("SaveWarningText");
    return texts.size() == 1 && texts[0].value("text", "") == "Progress cannot be saved";
}

// A save whose hero stands in room 89, written by a short run.
void WriteSaveInRoom89(GameRunner& runner) {
    std::string prefs = runner.Write("seed.json", R"({"room-x": 4, "room-y": 0, "Coins": 17})");
    GameRun seed = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--prefs", prefs, "--frames", "5"});
    ASSERT_EQ(seed.status, 0) << seed.output;
}
}  // namespace

TEST(SaveFolder, ASecondGameOnTheSameFolderIsRefusedWithStatusThree) {
    GameRunner first;
    std::string prefs = first.Write("seed.json", R"({"Coins": 17})");
    // The first game runs for a long while of game time; the second comes along meanwhile.
    hw::test::RunningGame running = first.Start({"--scene", "GameScene", "--levels", c_Levels, "--prefs", prefs, "--seconds", "100000"});
    ASSERT_GT(running.pid, 0);
    for (int i = 0; i < 500 && FileBytes(first.Dir() / "log.txt").find("Start building level #88") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(FileBytes(first.Dir() / "log.txt").find("Start building level #88"), std::string::npos);

    GameRunner second;
    std::string other = second.Write("seed.json", R"({"Coins": 1})");
    GameRun refused = second.Run({"--scene", "GameScene", "--levels", c_Levels, "--prefs", other, "--frames", "5",
                                  "--save-dir", (first.Dir() / "save").string()});
    EXPECT_EQ(refused.status, 3) << refused.output;
    EXPECT_NE(refused.output.find("another game is using the save folder"), std::string::npos) << refused.output;
    EXPECT_EQ(running.Kill(SIGKILL), 128 + SIGKILL);

    // The first game's progress is whole and its own.
    GameRun after = first.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "5"});
    ASSERT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(after.Prefs()["Coins"], 17);
}

TEST(SaveFolder, AReadOnlySaveIsPlayedFromAndTheRunSaysItCouldNotSave) {
    for (bool folderReadOnly : {false, true}) {
        SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
        GameRunner runner;
        WriteSaveInRoom89(runner);
        const std::filesystem::path save = runner.Dir() / "save";
        const std::string before = FileBytes(save / "prefs.db");
        ASSERT_FALSE(std::filesystem::exists(save / "prefs.db-wal")) << "a run that ended folds its log in";
        ::chmod((save / "prefs.db").c_str(), folderReadOnly ? 0600 : 0400);
        if (folderReadOnly) ::chmod(save.c_str(), 0500);

        runner.Limits.honourPermissions = true;
        GameRun run = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "60"});
        ::chmod(save.c_str(), 0700);
        EXPECT_EQ(run.status, 3) << run.output;
        EXPECT_NE(run.output.find("progress could not be saved"), std::string::npos) << run.output;
        // It read what was there: the hero is in room 89 with his coins.
        EXPECT_NE(run.Log().find("Start building level #89"), std::string::npos) << run.Log();
        EXPECT_EQ(run.Prefs()["Coins"], 17);
        EXPECT_TRUE(ShowsSaveWarning(run)) << run.Scene().dump();
        EXPECT_EQ(FileBytes(save / "prefs.db"), before);
    }
}

TEST(SaveFolder, AFullDiskEndsTheRunWithStatusThreeAndLeavesTheSaveWhole) {
    GameRunner runner;
    // Progress larger than the disk takes: a record of 32 KB on a disk of 24 KB a file.
    const std::string big(32 * 1024, 'a');
    std::string prefs = runner.Write("seed.json", R"({"room-x": 4, "level-player-data-1": ")" + big + R"("})");
    runner.Limits.maxFileBytes = 24 * 1024;
    const std::string save = (runner.Dir() / "save").string();
    // (No dumps: they would meet the same full disk.)
    GameRun full = runner.RunRaw({"--headless", "--scene", "GameScene", "--levels", c_Levels, "--save-dir", save,
                                  "--prefs", prefs, "--frames", "60"});
    EXPECT_EQ(full.status, 3) << full.output;
    EXPECT_NE(full.output.find("progress could not be saved"), std::string::npos) << full.output;
    // The game went on with what it was given, in memory.
    EXPECT_NE(full.output.find("Start building level #89"), std::string::npos) << full.output;

    // Without the limit the save opens without a word: the refused change is not in it.
    runner.Limits.maxFileBytes = 0;
    GameRun after = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "5"});
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_EQ(after.Log().find("ERROR"), std::string::npos) << after.Log();
    EXPECT_FALSE(after.Prefs().contains("level-player-data-1"));
}

TEST(SaveFolder, TheStoreFollowsNoLinkAndEveryFileOfTheRunIsTheOwnersAlone) {
    GameRunner runner;
    const std::filesystem::path save = runner.Dir() / "save";
    std::filesystem::create_directories(save);
    const std::string target = runner.Write("elsewhere.txt", "not a save");
    ::chmod(target.c_str(), 0644);
    ASSERT_EQ(::symlink(target.c_str(), (save / "prefs.db").c_str()), 0);
    GameRun linked = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "5"});
    EXPECT_EQ(linked.status, 3) << linked.output;
    EXPECT_NE(linked.output.find("symbolic link"), std::string::npos) << linked.output;
    EXPECT_EQ(FileBytes(target), "not a save");
    EXPECT_EQ(Mode(target), 0644u);

    const std::filesystem::path nowhere = runner.Dir() / "made-through-a-link.db";
    std::filesystem::remove(save / "prefs.db");
    ASSERT_EQ(::symlink(nowhere.c_str(), (save / "prefs.db").c_str()), 0);
    EXPECT_EQ(runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "5"}).status, 3);
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    // A new save folder, its file, and the dumps, log and recording of the run (even ones that
    // were there before, readable by all): they hold the whole save.
    GameRunner fresh;
    for (const char* name : {"log.txt", "prefs-dump.json", "replay.json"}) ::chmod(fresh.Write(name, "old").c_str(), 0644);
    GameRun run = fresh.Run({"--scene", "GameScene", "--levels", c_Levels, "--frames", "5", "--save-dir",
                             (fresh.Dir() / "saves/hatchworks").string(), "--record", (fresh.Dir() / "replay.json").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Mode(fresh.Dir() / "saves"), 0700u);
    EXPECT_EQ(Mode(fresh.Dir() / "saves/hatchworks"), 0700u);
    EXPECT_EQ(Mode(fresh.Dir() / "saves/hatchworks/prefs.db"), 0600u);
    for (const char* name : {"log.txt", "prefs-dump.json", "scene-dump.json", "replay.json"})
        EXPECT_EQ(Mode(fresh.Dir() / name), 0600u) << name;
}

// Replays: a run recorded with --record plays back with --replay into the same state, whether it
// was scripted or played in a window in real time with a sound device; a replay that no longer
// matches says at which frame; a replay never plays over a saved game.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

// Room 94 with a guard in a corner and a chest beside the spawn point; an open door on the right
// into room 95.
void WriteRooms(const GameRunner& runner) {
    auto room = [](std::vector<std::pair<int, int>> things, const char* doors) {
        nlohmann::json cells = nlohmann::json::array();
        for (int i = 0; i < 11 * 7; ++i) cells.push_back({{"type", 0}, {"rotation", 0}});
        for (auto [index, type] : things) cells[static_cast<size_t>(index)]["type"] = type;
        return nlohmann::json{{"cells", cells}, {"doors", nlohmann::json::parse(doors)}, {"width", 11},
                              {"hideActiveObjects", false}, {"theme", 1}, {"SizeType", 0}}
            .dump();
    };
    // Cell (x, z) is entry x * 7 + z: the spawn point (5, 3), a guard (8, 6), the chest (3, 3).
    runner.Write("levels/94.json", room({{38, 22}, {62, 2}, {24, 43}}, R"([{"direction": 2, "status": 0}])"));
    runner.Write("levels/95.json", room({{38, 22}}, R"([{"direction": 8, "status": 0}])"));
}

const char* const c_Prefs = R"({"room-x": 9, "room-y": 0,
    "player-data": "{\"Health\":30,\"MaxHealth\":30,\"SwordType\":1}"})";

// The chest, through the door and back, a few strikes.
const char* const c_Script = R"([{"until": "Start building level #94", "max": 1}, {"wait": 0.3},
    {"stick": [-1, 0], "for": 0.5}, {"key": "E"}, {"wait": 0.5}, {"stick": [1, 0], "for": 2.4},
    {"until": "Start building level #95", "max": 2}, {"wait": 0.5}, {"stick": [-1, 0], "for": 1.5},
    {"until": "Start building level #94", "max": 2}, {"stick": [0, 1], "for": 1}, {"press": "MeleeButton"},
    {"wait": 0.5}, {"press": "MeleeButton"}, {"wait": 2}])";

std::vector<std::string> GameArgs(const GameRunner& runner) {
    WriteRooms(runner);
    return {"--scene", "GameScene", "--levels", (runner.Dir() / "levels").string(), "--prefs",
            runner.Write("prefs.json", c_Prefs), "--seed", "5"};
}

GameRun Record(const GameRunner& runner, std::vector<std::string> extra = {}) {
    auto args = GameArgs(runner);
    args.insert(args.end(), {"--script", runner.Write("script.json", c_Script), "--record",
                             (runner.Dir() / "run.replay.json").string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return runner.Run(args);
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The frame a divergence message names, or -1.
int DivergedAt(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex("replay diverged at frame ([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

}  // namespace

TEST(Replay, AScriptedRunReplaysIntoTheSameStoreSceneAndLog) {
    GameRunner recording;
    GameRun original = Record(recording);
    ASSERT_EQ(original.status, 0) << original.output;
    ASSERT_NE(original.Log().find("Start building level #95"), std::string::npos) << "the script went through the door";

    GameRunner replaying;
    GameRun replay = replaying.Run({"--replay", (recording.Dir() / "run.replay.json").string()});
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("replay: the same state at the end"), std::string::npos) << replay.output;
    EXPECT_TRUE(replay.Prefs() == original.Prefs()) << "the stores differ";
    EXPECT_TRUE(replay.Scene() == original.Scene()) << "the scenes differ";
    EXPECT_TRUE(replay.Log() == original.Log()) << "the logs differ";
}

// A person's run: real frame times, and music that waits for a sound device's samples. The
// replay, headless and without a device, keeps both and ends in the same state.
TEST(Replay, ARealTimeWindowedRunWithASoundDeviceReplaysHeadlessToTheSameFinalHash) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // SDL's dummy driver is a sound device that plays into nothing: music waits for its samples.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameRunner recording;
    auto args = GameArgs(recording);
    args.insert(args.end(), {"--seconds", "3", "--record", (recording.Dir() / "window.replay.json").string()});
    GameRun original = recording.Run(args, /*headless=*/false);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(original.status, 0) << original.output;

    const std::string file = Read(recording.Dir() / "window.replay.json");
    const auto recorded = nlohmann::json::parse(file);
    std::set<double> steps;
    for (auto& frame : recorded["frames"])
        if (frame.contains("dt")) steps.insert(frame["dt"].get<double>());
    EXPECT_GT(steps.size(), 1u) << "frame times of the wall clock, not one fixed step";
    EXPECT_NE(file.find("\"waits\""), std::string::npos) << "the music waited for the device";
    EXPECT_EQ(recorded["end"]["scene"], "GameScene");

    GameRunner replaying;
    GameRun replay = replaying.Run({"--replay", (recording.Dir() / "window.replay.json").string()});
    ASSERT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("replay: the same state at the end, frame " +
                                 std::to_string(recorded["end"]["frames"].get<int>())),
              std::string::npos)
        << replay.output;
    EXPECT_NE(replay.output.find(recorded["end"]["hash"].get<std::string>()), std::string::npos);
}

TEST(Replay, AReplayThatNoLongerMatchesSaysAtWhichFrameItParted) {
    GameRunner recording;
    ASSERT_EQ(Record(recording, {"--hash-every", "1"}).status, 0);
    // Take the E that opens the chest out of the recording.
    auto replay = nlohmann::json::parse(Read(recording.Dir() / "run.replay.json"));
    int frameOfE = -1;
    for (size_t i = 0; i < replay["frames"].size() && frameOfE < 0; ++i) {
        auto& frame = replay["frames"][i];
        if (frame.contains("in") && frame["in"][0] == nlohmann::json::array({"kd", static_cast<int>('e')})) {
            frame.erase("in");
            frameOfE = static_cast<int>(i) + 1;
        }
    }
    ASSERT_GT(frameOfE, 0);
    const std::string changed = recording.Write("changed.replay.json", replay.dump());

    GameRunner replaying;
    GameRun run = replaying.Run({"--replay", changed});
    EXPECT_EQ(run.status, 1) << run.output;
    const int parted = DivergedAt(run.output);
    EXPECT_GE(parted, frameOfE) << run.output;
    EXPECT_LE(parted, frameOfE + 1) << "a hash every frame names the frame itself: " << run.output;
    EXPECT_EQ(run.Log().find("You got 50 gears"), std::string::npos) << "it stopped there";
}

TEST(Replay, ARecordingCutShortByACrashPlaysTheFramesItHas) {
    GameRunner recording;
    ASSERT_EQ(Record(recording).status, 0);
    std::string text = Read(recording.Dir() / "run.replay.json");
    text.resize(text.size() * 2 / 3);  // ends inside a frame line
    const std::string cut = recording.Write("cut.replay.json", text);

    GameRunner replaying;
    GameRun run = replaying.Run({"--replay", cut});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("the recording has no end"), std::string::npos) << run.output;
}

TEST(Replay, AReplayNeverPlaysOverASavedGame) {
    GameRunner recording;
    ASSERT_EQ(Record(recording).status, 0);
    // The recorded run's own save folder holds its game now.
    const auto before = recording.Run({"--frames", "0"}).Prefs();
    ASSERT_TRUE(before.contains("world-data"));
    GameRun run = recording.RunRaw({"--headless", "--replay", (recording.Dir() / "run.replay.json").string(),
                                    "--save-dir", (recording.Dir() / "save").string()});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("holds a saved game"), std::string::npos) << run.output;
    EXPECT_TRUE(recording.Run({"--frames", "0"}).Prefs() == before) << "the saved game is as it was";
}

TEST(Replay, FilesThatAreNotReplaysAreRefusedWithAMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2", "not JSON"},
        {R"({"format": "something else"})", "not a replay"},
        {R"({"format": "hatchworks-replay", "version": 2})", "version 2"},
        {R"({"format": "hatchworks-replay", "version": 1, "settings": {}, "frames": []})", "time step"},
        {R"({"format": "hatchworks-replay", "version": 1, "settings": {"dt": 0.02}, "frames": [{"in": [["kd"]]}]})",
         "frame 1"},
        {R"({"format": "hatchworks-replay", "version": 1, "settings": {"dt": 0.02}, "frames": [{"dt": 5}]})", "frame 1"},
    };
    for (auto [text, message] : cases) {
        GameRunner runner;
        GameRun run = runner.Run({"--replay", runner.Write("bad.json", text)});
        EXPECT_EQ(run.status, 2) << text;
        EXPECT_NE(run.output.find(message), std::string::npos) << text << "\n" << run.output;
    }
}

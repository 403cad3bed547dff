// The hero's health bar in the real game: a saved hero's health shows on the HUD as it is
// read from the store.

#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";

// The number text of the bar: its "Text" part, dumped after the bar itself.
std::string BarText(const GameRun& run) {
    auto scene = run.Scene();
    if (!scene.contains("objects")) return "(no scene dump)";
    bool inBar = false;
    for (auto& o : scene["objects"]) {
        std::string name = o.value("name", "");
        if (name == "PlayerStatusBar") inBar = true;
        else if (inBar && name == "Text") return o.value("text", "(no text)");
    }
    return inBar ? "(bar without its text)" : "(no bar)";
}
}  // namespace

TEST(PlayerStatusBarRun, TheHudShowsTheSavedHealthWithoutAFlash) {
    GameRunner runner;
    std::string prefs = runner.Write("prefs.json", R"({"player-data": "{\"Health\":7,\"MaxHealth\":10}"})");
    std::string script = runner.Write("script.json", R"([{"until": "Start building level #88", "max": 1}, {"wait": 0.5}])");
    GameRun run = runner.Run({"--scene", "GameScene", "--levels", c_Levels, "--prefs", prefs, "--script", script});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Objects("PlayerStatusBar").size(), 1u);
    EXPECT_EQ(BarText(run), "7 / 10");
    EXPECT_TRUE(run.Objects("DamageImage").empty()) << "no loss, no flash";
    EXPECT_EQ(run.Log().find("set value:"), std::string::npos) << run.Log();
}

// The default start: the main menu leads into the game; the game-over screen leads back.

#include <gtest/gtest.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

TEST(MenuScenes, NewGameFromTheMainMenuEntersRoom88AndContinueAppearsOnceSaved) {
    GameRunner runner;
    const std::string levels = HATCHWORKS_TEST_DATA "/levels";
    GameRun fresh = runner.Run({"--levels", levels, "--script",
                                runner.Write("new.json", R"([{"press": "NewGameButton"},
                                    {"until": "Start building level #88", "max": 2}, {"wait": 0.2}])")});
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(fresh.Scene()["scene"], "GameScene");

    // With a saved hero the menu offers Continue instead.
    std::string saved = runner.Write("prefs.json", R"({"player-data": "{\"Health\":7,\"MaxHealth\":10}"})");
    GameRun later = runner.Run({"--levels", levels, "--prefs", saved, "--frames", "5"});
    ASSERT_EQ(later.status, 0) << later.output;
    EXPECT_EQ(later.Objects("NewGameButton").size(), 0u);
    EXPECT_EQ(later.Objects("ContinueButton").size(), 1u);
}

TEST(MenuScenes, GameOverOffersContinueAndTheMainMenu) {
    GameRunner runner;
    GameRun run = runner.Run({"--scene", "GameOverScene", "--script",
                              runner.Write("s.json", R"([{"press": "MainMenuButton"}, {"wait": 1}])")});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Scene()["scene"], "MainMenuScene");
}

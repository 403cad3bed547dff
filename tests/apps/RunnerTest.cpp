// The headless runner end to end, on the demo scene.

#include <gtest/gtest.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

TEST(Runner, BadArgumentsExitWithStatusTwoAndAMessage) {
    GameRunner runner;
    std::string badScript = runner.Write("bad-script.json", R"([{"wait": "soon"}])");
    std::string badPrefs = runner.Write("bad-prefs.json", R"({"Coins": 1.5})");
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},
        {"--frames", "many"},
        {"--scene", "NoSuchScene", "--frames", "1"},
        {"--script", (runner.Dir() / "missing.json").string()},
        {"--script", badScript},
        {"--prefs", badPrefs, "--frames", "1"},
        {"--scene", "DemoScene"},  // headless with nothing that ends the run
    };
    for (auto& args : cases) {
        GameRun run = runner.Run(args);
        EXPECT_EQ(run.status, 2) << args[0] << ": " << run.output;
        EXPECT_NE(run.output.find("hatchworks: "), std::string::npos) << args[0];
    }
    GameRun unknown = runner.Run({"--scene", "NoSuchScene", "--frames", "1"});
    EXPECT_NE(unknown.output.find("DemoScene"), std::string::npos) << "the message lists the known scenes";
}

TEST(Runner, PrefsGoInAndComeOutAgain) {
    GameRunner runner;
    std::string prefs = runner.Write("prefs.json", R"({"Coins": 42, "greeting": "hello", "Negative": -3})");
    GameRun run = runner.Run({"--scene", "DemoScene", "--frames", "2", "--prefs", prefs});
    ASSERT_EQ(run.status, 0) << run.output;
    auto dump = run.Prefs();
    EXPECT_EQ(dump["Coins"], 42);
    EXPECT_EQ(dump["greeting"], "hello");
    EXPECT_EQ(dump["Negative"], -3);

    // The store lives in the save folder: a second run without --prefs still has them.
    GameRun again = runner.Run({"--scene", "DemoScene", "--frames", "1"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(again.Prefs()["Coins"], 42);
}

TEST(Runner, ScriptDrivesKeysStickAndButtonsAndUntilWaitsForTheLog) {
    GameRunner runner;
    std::string script = runner.Write("script.json", R"([
        {"wait": 0.1},
        {"key": "E"},
        {"until": "Demo: key E", "max": 1},
        {"stick": [1, 0], "for": 0.2},
        {"until": "Demo: stick 1.00 0.00", "max": 1},
        {"press": "DemoButton"},
        {"until": "Demo: button", "max": 1}
    ])");
    GameRun run = runner.Run({"--scene", "DemoScene", "--script", script});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string log = run.Log();
    auto key = log.find("Demo: key E"), stick = log.find("Demo: stick 1.00 0.00"), button = log.find("Demo: button");
    ASSERT_NE(key, std::string::npos);
    ASSERT_NE(stick, std::string::npos);
    ASSERT_NE(button, std::string::npos);
    EXPECT_LT(key, stick);
    EXPECT_LT(stick, button);
    // The stick is let go when its step ends.
    EXPECT_NE(log.find("Demo: stick 0.00 0.00", stick), std::string::npos);
}

TEST(Runner, FailedStepsExitWithStatusOne) {
    GameRunner runner;
    std::string until = runner.Write("until.json", R"([{"until": "never written", "max": 0.5}])");
    GameRun timedOut = runner.Run({"--scene", "DemoScene", "--script", until});
    EXPECT_EQ(timedOut.status, 1) << timedOut.output;
    EXPECT_NE(timedOut.output.find("never written"), std::string::npos);

    std::string press = runner.Write("press.json", R"([{"press": "NoSuchButton"}])");
    GameRun missing = runner.Run({"--scene", "DemoScene", "--script", press});
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("NoSuchButton"), std::string::npos);
}

TEST(Runner, SceneDumpListsActiveObjectsWithTheirTexts) {
    GameRunner runner;
    GameRun run = runner.Run({"--scene", "DemoScene", "--seconds", "0.5"});
    ASSERT_EQ(run.status, 0) << run.output;
    auto scene = run.Scene();
    EXPECT_EQ(scene["scene"], "DemoScene");
    EXPECT_EQ(scene["timeScale"], 1.0);
    auto titles = run.Objects("Title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]["text"], "Hatchworks \xe2\x80\x94 \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!");
    auto cameras = run.Objects("Main Camera");
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras[0]["components"], nlohmann::json::array({"Camera"}));
    EXPECT_FLOAT_EQ(cameras[0]["position"][2].get<float>(), -9.0f);
}

TEST(Runner, SameInputsGiveTheSameRun) {
    GameRunner a, b;
    const char* script = R"([{"stick": [0.5, -0.5], "for": 0.3}, {"key": "E"}, {"wait": 0.2}])";
    GameRun first = a.Run({"--scene", "DemoScene", "--seed", "3", "--script", a.Write("s.json", script)});
    GameRun second = b.Run({"--scene", "DemoScene", "--seed", "3", "--script", b.Write("s.json", script)});
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.Scene(), second.Scene());
    EXPECT_EQ(first.Log(), second.Log());
}

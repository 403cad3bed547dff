// The headless runner end to end, on the demo scene.

#include <gtest/gtest.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

// Each case goes through Run, which puts the standard arguments first. The cases with an
// unwritable output path therefore give --dump-scene, --dump-prefs or --log a second time and rely
// on the later value being the one used.
TEST(Runner, BadArgumentsExitWithStatusTwoAndAMessageNamingThem) {
    GameRunner runner;
    // Called while the table below is being built, so each script is on disk before the first run.
    // The scripts share one folder, so each needs a file name of its own.
    auto script = [&](const char* name, const char* text) { return runner.Write(name, text); };
    const std::string missingFolder = (runner.Dir() / "no/such/folder").string();
    struct Case {
        std::vector<std::string> args;
        // Matched as a plain substring of the output. For a faulty script it is the step's key or
        // the system's error text rather than an option.
        const char* named;  // what the message must name
    };
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "many"}, "--frames"},
        {{"--scene", "NoSuchScene", "--frames", "1"}, "NoSuchScene"},
        {{"--script", (runner.Dir() / "missing.json").string()}, "missing.json' cannot be read: No such file"},
        {{"--script", runner.Dir().string()}, "cannot be read: Is a directory"},
        {{"--script", script("bad-script.json", R"([{"wait": "soon"}])")}, "wait"},
        {{"--prefs", runner.Write("bad-prefs.json", R"({"Coins": 1.5})"), "--frames", "1"}, "Coins"},
        {{"--scene", "DemoScene"}, "--script, --replay, --autoplay, --frames or --seconds"},  // headless with nothing that ends it
        // Numbers too large or too small to count frames with.
        {{"--dt", "1e-50", "--frames", "1"}, "--dt"},
        {{"--dt", "2", "--frames", "1"}, "--dt"},
        {{"--seconds", "1e308"}, "--seconds"},
        {{"--seconds", "1000000", "--dt", "0.0001"}, "--seconds"},
        {{"--frames", "99999999999999"}, "--frames"},
        {{"--script", script("frames.json", R"([{"frames": 1e300}])")}, "frames"},
        {{"--script", script("wait.json", R"([{"wait": 1e308}])")}, "wait"},
        {{"--script", script("for.json", R"([{"hold": "A", "for": -1e-300}])")}, "for"},
        {{"--script", script("stick.json", R"([{"stick": [1e300, 0], "for": 1}])")}, "stick"},
        {{"--script", script("until.json", R"([{"until": "x", "max": 1e20}])")}, "max"},
        {{"--script", script("deep.json", (std::string(100000, '[') + std::string(100000, ']')).c_str())}, "nests deeper"},
        // Output paths are tried before the run, not after it.
        {{"--scene", "GameScene", "--seconds", "100", "--dump-scene", missingFolder + "/scene.json"}, "scene dump"},
        {{"--scene", "GameScene", "--seconds", "100", "--dump-prefs", missingFolder + "/prefs.json"}, "prefs dump"},
        {{"--scene", "GameScene", "--seconds", "100", "--log", missingFolder + "/log.txt"}, "log file"},
    };
    for (const Case& c : cases) {
        GameRun run = runner.Run(c.args);
        // With a single argument 1 % 1 is 0, so the first one is printed twice instead of reading
        // past the end. A case must have at least one argument, or the remainder would divide by
        // zero.
        EXPECT_EQ(run.status, 2) << c.args[0] << " " << c.args[1 % c.args.size()] << ": " << run.output;
        EXPECT_NE(run.output.find("hatchworks: "), std::string::npos) << c.named;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << c.named << ": " << run.output;
        // A game that played its 100 seconds and only then failed to open the dump could also end
        // with status 2; the missing room message tells the two apart.
        EXPECT_EQ(run.output.find("Start building level"), std::string::npos) << c.named << ": the run began";
    }
    GameRun unknown = runner.Run({"--scene", "NoSuchScene", "--frames", "1"});
    EXPECT_NE(unknown.output.find("DemoScene"), std::string::npos) << "the message lists the known scenes";
}

TEST(Runner, PrefsGoInAndComeOutAgain) {
    // One runner serves both runs, since a second one would bring a fresh folder and an empty
    // store.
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
    // No --frames or --seconds is given, because the end of the script ends the run. An until step
    // that times out would already make the status 1.
    GameRun run = runner.Run({"--scene", "DemoScene", "--script", script});
    ASSERT_EQ(run.status, 0) << run.output;
    std::string log = run.Log();
    // These are the first occurrences. The stick's position is also where the search for its
    // release starts, so a centred reading logged earlier does not count.
    auto key = log.find("Demo: key E"), stick = log.find("Demo: stick 1.00 0.00"), button = log.find("Demo: button");
    // These checks must come before the order checks: npos is the largest value of its type, so a
    // missing button line would still pass as later than the stick.
    ASSERT_NE(key, std::string::npos);
    ASSERT_NE(stick, std::string::npos);
    ASSERT_NE(button, std::string::npos);
    EXPECT_LT(key, stick);
    EXPECT_LT(stick, button);
    // The stick is let go when its step ends.
    EXPECT_NE(log.find("Demo: stick 0.00 0.00", stick), std::string::npos);
}

// Both scripts are well formed and fail only when a step is carried out, hence status 1 and not
// the 2 of refused arguments.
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
    // Guards the index below and also fails if the scene holds two objects of that name.
    ASSERT_EQ(titles.size(), 1u);
    // The escapes are UTF-8 bytes, so this also checks that text beyond ASCII survives the dump. A
    // hex escape takes in every hex digit that follows it, so take care when adding a letter from
    // a to f or a digit right after one.
    EXPECT_EQ(titles[0]["text"], "Hatchworks \xe2\x80\x94 \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!");
    auto cameras = run.Objects("Main Camera");
    ASSERT_EQ(cameras.size(), 1u);
    // Compares the whole list, so an additional component on the camera fails here too.
    EXPECT_EQ(cameras[0]["components"], nlohmann::json::array({"Camera"}));
    EXPECT_FLOAT_EQ(cameras[0]["position"][2].get<float>(), -9.0f);
}

TEST(Runner, SameInputsGiveTheSameRun) {
    // Two runners, so that the second run does not start from the save the first one left.
    GameRunner a, b;
    const char* script = R"([{"stick": [0.5, -0.5], "for": 0.3}, {"key": "E"}, {"wait": 0.2}])";
    GameRun first = a.Run({"--scene", "DemoScene", "--seed", "3", "--script", a.Write("s.json", script)});
    GameRun second = b.Run({"--scene", "DemoScene", "--seed", "3", "--script", b.Write("s.json", script)});
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.Scene(), second.Scene());
    // The logs must match to the byte, so a line with the wall-clock time or the run folder's path
    // would break this.
    EXPECT_EQ(first.Log(), second.Log());
}

/*
 * Drives the script player by hand, without a game, and checks what it does to its target. JSON
 * text is parsed into steps, and the player, given a fixed frame length, is called once before
 * each frame to press or release things on a recording target. That target keeps the current
 * state, which the tests read between calls. Steps that wait for a log line are fed through the
 * global log.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/app/Script.h"
#include "engine/core/Log.h"

using namespace hw;

namespace {
// Records what the script drives, frame by frame.
struct RecordingTarget : ScriptTarget {
    // Reading a key that was never pressed adds it as false, so tests may ask for any name.
    std::map<std::string, bool> keys;
    bool pointerDown = false;
    Vec2 pointer;
    // Empty means the script has let go of the stick, which differs from holding it at the centre.
    std::optional<Vec2> stick;
    std::map<std::string, Vec2> widgets{{"NewGameButton", {100, 50}}};
    void KeyDown(const std::string& n) override { keys[n] = true; }
    void KeyUp(const std::string& n) override { keys[n] = false; }
    void Pointer(bool down, Vec2 px) override {
        pointerDown = down;
        pointer = px;
    }
    void Stick(std::optional<Vec2> d) override { stick = d; }
    std::optional<Vec2> FindPressTarget(const std::string& name) override {
        auto it = widgets.find(name);
        if (it == widgets.end()) return std::nullopt;
        return it->second;
    }
    Vec2 ScreenSize() override { return {1280, 720}; }
};

// Returns a value, so it can't use the ASSERT macros; a bad script is reported and yields no
// steps.
std::vector<ScriptStep> Parse(const std::string& text) {
    std::string error;
    auto steps = ParseScript(text, error);
    EXPECT_TRUE(steps) << error;
    return steps ? *steps : std::vector<ScriptStep>{};
}
}  // namespace

TEST(Script, StepsLastAsLongAsTheySay) {
    // At 0.01 s a frame, 0.1 s is 10 frames and 0.05 s is 5; the key press takes one, making 21 in
    // all.
    ScriptPlayer player(Parse(R"([{"wait": 0.1}, {"key": "E"}, {"stick": [1, 0], "for": 0.05}, {"hold": "A", "for": 0.05}])"),
                        0.01f);
    RecordingTarget t;
    int frame = 0;
    std::vector<std::string> seen;
    // The limit keeps a script that never finishes from hanging the test.
    while (frame < 100) {
        player.BeforeFrame(t);
        if (player.Finished()) break;  // the runner stops before ticking such a frame
        std::string s;
        if (t.keys["E"]) s += "E";
        if (t.stick) s += "S";
        if (t.keys["A"]) s += "A";
        seen.push_back(s);
        ++frame;
    }
    // 10 frames of waiting, E down for one frame, stick for 5, A for 5.
    ASSERT_EQ(seen.size(), 21u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seen[i], "") << i;
    EXPECT_EQ(seen[10], "E");
    for (int i = 11; i < 16; ++i) EXPECT_EQ(seen[i], "S") << i;
    for (int i = 16; i < 21; ++i) EXPECT_EQ(seen[i], "A") << i;
    // The call that finds the script finished has also released the last held key.
    EXPECT_FALSE(t.keys["A"]);
    EXPECT_FALSE(t.stick);
}

TEST(Script, TapAndPressPutThePointerDownForOneFrame) {
    ScriptPlayer player(Parse(R"([{"tap": [0.5, 0.25]}, {"press": "NewGameButton"}])"), 0.01f);
    RecordingTarget t;
    player.BeforeFrame(t);
    EXPECT_TRUE(t.pointerDown);
    // Taps are given as fractions of the screen: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_FLOAT_EQ(t.pointer.x, 640);
    EXPECT_FLOAT_EQ(t.pointer.y, 180);
    // The press follows with no frame between, so the pointer stays down and moves to the button;
    // the third call lets go.
    player.BeforeFrame(t);
    EXPECT_TRUE(t.pointerDown);
    EXPECT_FLOAT_EQ(t.pointer.x, 100);
    player.BeforeFrame(t);
    EXPECT_FALSE(t.pointerDown);
    EXPECT_TRUE(player.Finished());
    EXPECT_FALSE(player.Failed());
}

TEST(Script, PressOfAMissingObjectFails) {
    ScriptPlayer player(Parse(R"([{"press": "NoSuchButton"}])"), 0.01f);
    RecordingTarget t;
    player.BeforeFrame(t);
    EXPECT_TRUE(player.Failed());
    EXPECT_NE(player.Failure().find("NoSuchButton"), std::string::npos);
}

TEST(Script, UntilWaitsForTheLogLineOrFails) {
    // Keeps the test's log lines off the console. The setting is global, so it is turned back on
    // at the end.
    Log::SetConsole(false);
    {
        ScriptPlayer player(Parse(R"([{"until": "Enemies left: 0", "max": 1}])"), 0.1f);
        RecordingTarget t;
        player.BeforeFrame(t);
        // Differs from the awaited text in its last digit, so it must not end the wait.
        Log::Info("Enemies left: 1");
        player.BeforeFrame(t);
        EXPECT_FALSE(player.Finished());
        Log::Info("Enemies left: 0");
        player.BeforeFrame(t);
        EXPECT_TRUE(player.Finished());
        EXPECT_FALSE(player.Failed());
    }
    {
        ScriptPlayer player(Parse(R"([{"until": "never", "max": 0.3}])"), 0.1f);
        RecordingTarget t;
        // 0.3 s at 0.1 s a frame is about three frames, so ten calls leave ample room for the
        // timeout.
        for (int i = 0; i < 10 && !player.Finished(); ++i) player.BeforeFrame(t);
        EXPECT_TRUE(player.Failed());
    }
    Log::SetConsole(true);
}

TEST(Script, MalformedScriptsAreRejected) {
    // Some rows are valid JSON with a wrong shape or range: an object instead of a list, a stick
    // pushed past 1, a tap off the screen, or a wait for a log line with no "max".
    const char* bad[] = {"not json", "{}", "[1]", R"([{"wait": -1}])", R"([{"stick": [2, 0], "for": 1}])",
                         R"([{"stick": [1, 0]}])", R"([{"tap": [1.5, 0]}])", R"([{"until": "x"}])",
                         R"([{"jump": 1}])", R"([{"frames": 1.5}])", R"([{"pad": "z"}])", R"([{"pad": 1}])"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

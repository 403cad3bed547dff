/*
 * Checks how a list of command-line arguments becomes a set of run options. The parser returns an
 * optional: on success it holds typed values, with defaults for what wasn't given, and on failure
 * it is empty and the error string says why.
 */
#include <gtest/gtest.h>

#include "engine/app/Options.h"

using namespace hw;

TEST(Options, ParsesTheRunnerContract) {
    std::string error;
    auto o = ParseOptions({"--headless", "--scene", "GameScene", "--frames", "30", "--dt", "0.02", "--seed", "7",
                           "--resolution", "800x600", "--prefs", "p.json", "--dump-prefs", "out.json", "--developer"},
                          error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "GameScene");
    // The frame count is itself optional, so it is dereferenced here.
    EXPECT_EQ(*o->frames, 30);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->prefsFile, "p.json");
    EXPECT_EQ(o->dumpPrefs, "out.json");
    EXPECT_TRUE(o->developer);

    auto player = ParseOptions({"--headless", "--autoplay", "--seed", "4", "--hash-every", "60", "--record", "r.json"}, error);
    ASSERT_TRUE(player) << error;
    EXPECT_TRUE(player->autoplay);
    EXPECT_EQ(player->hashEvery, 60);
    EXPECT_EQ(player->recordFile, "r.json");

    // An empty list is valid and shows the defaults.
    auto defaults = ParseOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->scene, "MainMenuScene");
    EXPECT_FLOAT_EQ(defaults->dt, 1.0f / 60.0f);
    EXPECT_EQ(defaults->width, 1280);
    EXPECT_FALSE(defaults->developer);
}

TEST(Options, RejectsBadArgumentsWithAMessage) {
    // Besides unknown options, missing values and values out of range, the rows cover pairs that
    // exclude each other, such as a length in both seconds and frames, or two sources of input.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--dt", "0"},
        {"--dt", "nan"},
        {"--resolution", "800"},
        {"--resolution", "0x600"},
        {"--seconds", "2", "--frames", "3"},
        {"--scene", ""},
        {"--hash-every", "0"},
        {"--record", "a.json", "--replay", "b.json"},
        {"--script", "s.json", "--autoplay"},
        {"--replay", "r.json", "--script", "s.json"},
    };
    for (auto& args : bad) {
        // A fresh string for each row, so a message left by an earlier one can't hide a silent
        // failure.
        std::string error;
        EXPECT_FALSE(ParseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// The bosses' tuning in the real game: the fight bot (tests/tools/FightBot.cpp) fights each boss
// in a room of its own with the weapons the world hands out before it and plain tactics, with a
// fixed seed, and the way of fighting the boss asks for (FightingTuning.h) must win in good time,
// while a plain melee rush without it loses or takes far longer. Where the boss asks for a
// weapon, the best the hero can do without that weapon must fall short too.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Fight {
    std::string result;
    double seconds = 0;
    double heroHealth = 0;
    double bossHealth = 0;
};

void PrintTo(const Fight& f, std::ostream* out) {
    *out << f.result << " after " << f.seconds << " s, hero " << f.heroHealth << ", boss " << f.bossHealth;
}

// One run of the bot; its arguments are plain words, so the shell passes them on as they are.
Fight Play(const std::string& boss, const std::string& tactic, const std::string& weapons, int seed) {
    const std::string command = "'" + std::string(HATCHWORKS_FIGHT_BOT) + "' --boss " + boss + " --tactic " +
                                tactic + " " + weapons + " --seed " + std::to_string(seed) + " --seconds 120";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer;
        while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        pclose(pipe);
    }
    const auto json = nlohmann::json::parse(output, nullptr, false);
    if (json.is_discarded() || !json.contains("result")) return {"no result: " + output};
    return {json["result"], json["seconds"], json["heroHealth"], json["bossHealth"]};
}

// What comes before each boss, in the order the world hands it out.
const std::string c_Sword1 = "--sword 1";
const std::string c_Pistol1 = "--sword 1 --pistol 1";
const std::string c_Sword2 = "--sword 2 --pistol 1";
const std::string c_Bombs = "--sword 2 --pistol 1 --bombs 10";
const std::string c_Sword3 = "--sword 3 --pistol 2 --bombs 10";
const std::string c_All = "--sword 3 --pistol 3 --bombs 10";

struct Boss {
    const char* name;
    std::string weapons;
    const char* asks;       // the tactic of the "Asks for" column
    double within;          // seconds it may take
    std::string rush;       // the weapons of a plain melee rush without what the boss asks for
    const char* without;    // the best tactic without the weapon it asks for, if it asks for one
    std::string withoutWeapons;
};

void PrintTo(const Boss& b, std::ostream* out) { *out << b.name; }

const Boss c_Bosses[] = {
    // Sword 1: a rush with it is the way; there is nothing to fight it without.
    {"Boss1", c_Sword1, "melee", 20, "", nullptr, ""},
    // Dodging: out of reach of its short heavy strikes, out of the way of its fans.
    {"Boss2", c_Sword1, "melee+dodge", 30, c_Sword1, nullptr, ""},
    // The pistol: its homing shots fade before they reach a hero who keeps away and shoots.
    {"Boss3", c_Pistol1, "shoot+dodge", 45, c_Pistol1, "melee+dodge", c_Pistol1},
    // Moving: its shells fall where the hero stands.
    {"Boss4", c_Pistol1, "melee+shoot+dodge", 30, c_Pistol1, nullptr, ""},
    // Sidestepping: out of the beam it fires where it faces, at its side while it stands.
    {"Boss5", c_Sword2, "melee+dodge", 20, c_Sword2, nullptr, ""},
    // Bombs: from a distance, past its leaps and fans.
    {"Boss6", c_Bombs, "bomb+shoot+dodge", 40, c_Bombs, nullptr, ""},
    // Sword 3: with the sword before it the fight lasts far longer and barely ends well.
    {"Boss7", c_Sword3, "melee+dodge", 25, "--sword 2 --pistol 2 --bombs 10", "melee+dodge",
     "--sword 2 --pistol 2 --bombs 10"},
    // All of it, against its turrets too.
    {"BossFinal", c_All + " --turrets 4", "bomb+melee+shoot+dodge", 30, c_All + " --turrets 4", nullptr, ""},
};

class BossFights : public ::testing::TestWithParam<Boss> {};

TEST_P(BossFights, WhatTheBossAsksForWinsAndAPlainRushWithoutItDoesNot) {
    const Boss& boss = GetParam();
    for (int seed : {1, 2, 3}) {
        const Fight asked = Play(boss.name, boss.asks, boss.weapons, seed);
        ASSERT_EQ(asked.result, "won") << boss.asks << ", seed " << seed << ": " << testing::PrintToString(asked);
        EXPECT_LE(asked.seconds, boss.within) << boss.asks << ", seed " << seed;
        // Losing, or winning in half as long again (or not at all in two minutes).
        auto fallsShort = [&](const Fight& f) { return f.result != "won" || f.seconds >= 1.5 * asked.seconds; };
        if (!boss.rush.empty()) {
            const Fight rush = Play(boss.name, "melee", boss.rush, seed);
            EXPECT_TRUE(fallsShort(rush)) << "a plain rush, seed " << seed << ": " << testing::PrintToString(rush)
                                          << "; asked: " << testing::PrintToString(asked);
        }
        if (boss.without) {
            const Fight without = Play(boss.name, boss.without, boss.withoutWeapons, seed);
            EXPECT_TRUE(fallsShort(without)) << boss.without << " with " << boss.withoutWeapons << ", seed " << seed
                                             << ": " << testing::PrintToString(without)
                                             << "; asked: " << testing::PrintToString(asked);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossFights, ::testing::ValuesIn(c_Bosses),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The game proves it can be finished: a new game on an empty store played to the credits by the
// autoplay, through a player's inputs only, in the shipped world.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

// Milestones of the world's way through that the world itself keeps a player from, as the
// autoplay found them. Each one is a fault of the world to be fixed there, not in the bot; once
// it is fixed the autoplay no longer gives up on it and its line here must go.
const std::set<std::string> c_KnownWorldFaults = {};

// "Autoplay: gave up on room N: what: why ..." -> "room N: what".
std::set<std::string> GivenUp(const std::string& log) {
    std::set<std::string> milestones;
    std::istringstream lines(log);
    const std::regex gaveUp(R"(^Autoplay: gave up on (room \d+: [^:]+):)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, gaveUp)) milestones.insert(m[1]);
    }
    return milestones;
}

}  // namespace

TEST(Autoplay, ANewGameIsPlayedToTheCreditsThroughAPlayersInputs) {
    GameRunner runner;
    GameRun run = runner.Run({"--autoplay", "--seed", "1"});
    const std::string log = run.Log();
    ASSERT_EQ(run.Scene()["scene"], "CreditsScene") << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);

    // The way through: the weapons, the boots, every boss the graph's way needs, the computer.
    for (const char* step : {"Autoplay: new game", "gained sword 1", "gained pistol 1", "gained bombs",
                             "gained ChestRocketBoots", "gained PersonalTeleport", "beat Boss1", "beat Boss2",
                             "beat BossFinal in room 103"})
        EXPECT_NE(log.find(step), std::string::npos) << "the progress log has no \"" << step << "\"";

    // Within a bounded game time, and the wall time beside it on standard output.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(Autoplay: reached the credits after (\d+) s of game time)")));
    EXPECT_LT(std::stoi(m[1]), 3600) << "an hour of game time at most";
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(autoplay: credits after \d+ s of game time in [\d.]+ s of wall time)")));
    EXPECT_EQ(log.find("wall time"), std::string::npos) << "wall-clock figures stay out of the log";

    // Nothing given up but the world's known faults, and each of them still there.
    const std::set<std::string> givenUp = GivenUp(log);
    for (const std::string& milestone : givenUp)
        EXPECT_TRUE(c_KnownWorldFaults.count(milestone)) << "the autoplay gave up on " << milestone << "\n" << log;
    for (const std::string& fault : c_KnownWorldFaults)
        EXPECT_TRUE(givenUp.count(fault)) << fault << " no longer stops the autoplay: take it off the known faults";
    // Giving anything up makes the run fail, with the list.
    if (givenUp.empty()) {
        EXPECT_EQ(run.status, 0) << run.output;
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("gave up on " + std::to_string(givenUp.size()) + " milestones"), std::string::npos);
    }
}

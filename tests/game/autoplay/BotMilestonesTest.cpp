// The autoplay reaching one milestone at a time in rooms of the test's own, in the real game,
// through the stick, the buttons and the keys.

#include <gtest/gtest.h>

#include "BotRun.h"

using namespace hw::test;

namespace {
// Sketch writes the first number of a door pair unchanged as the door's "direction" in the level
// JSON, and the second as its "status".
constexpr int Right = 2, Left = 8, Down = 4;
constexpr int Opened = 0;
// Cell types for Sketch's `chest` argument: each 'k' in the rows becomes this number.
constexpr int ChestSword = 11, ChestMoney50 = 43;

// The store keeps the player's record as a string holding JSON, so it is parsed a second time
// here. Without the key the result is null, and a lookup such as ["SwordType"] then fails its
// comparison instead of throwing.
nlohmann::json Player(const BotRun& run) {
    return run.prefs.contains("player-data") ? nlohmann::json::parse(run.prefs["player-data"].get<std::string>())
                                             : nlohmann::json();
}
}  // namespace

TEST(BotMilestones, WalksRoundAWallToAChestAndOpensIt) {
    // The chest stands in a pocket of blocks open to the far side only.
    const std::string room = Sketch({"...........",
                                     "....####...",
                                     "..@.#k.....",
                                     "....####...",
                                     "...........",
                                     "...........",
                                     "..........."},
                                    {{Right, Opened}}, ChestSword);
    BotRun run = RunBot("{}", {{88, "open the ChestSword chest"}}, {{88, room}}, 60);
    ASSERT_TRUE(run.finished) << run.failure << "\n" << run.LogText();
    EXPECT_EQ(Player(run)["SwordType"], 1);
    EXPECT_TRUE(run.Logged("Autoplay: gained sword 1"));
    // Half the 60 seconds allowed, so a bot that gets there only after long wandering still fails.
    EXPECT_LT(run.seconds, 30);
}

// The milestone names room 89 while the hero starts in 88, so the bot has to choose and walk
// through the door itself.
TEST(BotMilestones, GoesThroughADoorToTheRoomOfTheMilestone) {
    const std::string start = Sketch({"...........", "...........", "...........", "..@........", "...........",
                                      "...........", "..........."},
                                     {{Right, Opened}});
    const std::string next = Sketch({"...........", "........k..", "...........", "...........", "...........",
                                     "...........", "..........."},
                                    {{Left, Opened}}, ChestMoney50);
    BotRun run = RunBot("{}", {{89, "open the ChestMoney50 chest"}}, {{88, start}, {89, next}}, 60);
    ASSERT_TRUE(run.finished) << run.failure << "\n" << run.LogText();
    EXPECT_EQ(run.prefs["Coins"], 50);
    EXPECT_TRUE(run.Logged("Autoplay: room 89 (from 88)"));
}

TEST(BotMilestones, AMilestoneOutOfReachIsGivenUpSayingWhere) {
    // The chest's room lies behind a door the start room does not have.
    const std::string start = Sketch({"...........", "...........", "...........", "..@........", "...........",
                                      "...........", "..........."},
                                     {{Down, Opened}});
    // The same room 89 as in the test above. Only the start room's door differs, Down in place of
    // Right, and that alone cuts the way.
    const std::string next = Sketch({"...........", "........k..", "...........", "...........", "...........",
                                     "...........", "..........."},
                                    {{Left, Opened}}, ChestMoney50);
    BotRun run = RunBot("{}", {{89, "open the ChestMoney50 chest"}}, {{88, start}, {89, next}}, 60);
    // Running out of time would leave `finished` false too, so the text checked next proves that
    // the bot gave up for want of a way.
    EXPECT_FALSE(run.finished);
    EXPECT_NE(run.failure.find("room 89: open the ChestMoney50 chest: no way from room 88 to room 89"), std::string::npos)
        << run.failure;
}

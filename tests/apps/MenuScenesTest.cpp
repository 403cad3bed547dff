// The whole program from the outside: the main menu into a new game through the opening comic,
// continuing, the reset, the game-over screen, the settings that stay, and the pause menu.

#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
// The macro has to expand to a string literal, since it is joined to "/levels" by literal
// concatenation. Runs that stay in the menus, such as the later ones in the settings test, leave
// the option out.
const std::string c_Levels = HATCHWORKS_TEST_DATA "/levels";
// A fragment of a JSON object without braces: callers put it after other keys and a comma, or wrap
// it in braces themselves. Its value is JSON held as a string, and the raw literal keeps the
// backslashes, so the inner quotes are still escaped when prefs.json is parsed.
const std::string c_Player = R"("player-data": "{\"Health\":7,\"MaxHealth\":10}")";

// Writes both files anew on each call, so a second Play on the same runner starts from the prefs
// given here and not from what the run before it stored. A test that wants to carry the store over
// has to call runner.Run without --prefs.
GameRun Play(GameRunner& runner, const std::string& script, const std::string& prefs = "{}",
             const std::string& scene = "MainMenuScene") {
    return runner.Run({"--scene", scene, "--levels", c_Levels, "--prefs", runner.Write("prefs.json", prefs), "--script",
                       runner.Write("script.json", script)});
}

// Goes on one character after each match, so overlapping matches count: "aa" is found twice in
// "aaa". An empty part would match at every position and once more at the end, 4 for "abc".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The label a button shows.
std::string Label(const GameRun& run, const std::string& button) {
    // Relies on the scene listing a button before its own label: the first object named Label
    // after the button is taken. A button without a label would yield the label of a later one,
    // and a button that is not in the scene yields an empty string.
    auto scene = run.Scene();
    bool inside = false;
    for (auto& object : scene["objects"]) {
        if (object["name"] == button) inside = true;
        else if (inside && object["name"] == "Label") return object.value("text", "");
    }
    return "";
}

// Without a MusicPlayer the result is a null JSON value. Indexing that temporary by key gives null
// again, so a comparison in a test fails with a message instead of throwing.
nlohmann::json Music(const GameRun& run) {
    auto players = run.Objects("MusicPlayer");
    return players.empty() ? nlohmann::json() : players[0]["music"];
}

// Taps on the comic's pages, one a little over a second after the other.
std::string TurnPages(int count) {
    // Every round ends in a comma and a space, so the caller must add at least one more step
    // before closing the array. The wait comes before the tap, which gives the page on show its
    // second before the first tap too.
    std::string steps;
    for (int i = 0; i < count; ++i) steps += R"({"wait": 1.1}, {"tap": [0.5, 0.5]}, )";
    return steps;
}
}  // namespace

// Three runs from an empty store: the menu alone, a comic tapped too soon, and the whole way into
// the room. Each has a log of its own, so the counts of page lines do not add up across them.
TEST(MenuScenes, WithNothingSavedOnlyNewGameShowsAndItRunsTheOpeningComicIntoRoom88) {
    GameRunner runner;
    GameRun menu = Play(runner, R"([{"frames": 5}])");
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_EQ(menu.Objects("NewGameButton").size(), 1u);
    EXPECT_TRUE(menu.Objects("ContinueButton").empty());
    EXPECT_EQ(Music(menu)["clip"], "BasePreTheme");

    // Taps sooner than a second after a page appears do nothing.
    GameRun early = Play(runner, R"([{"press": "NewGameButton"}, {"until": "Comix page 1", "max": 1},
        {"wait": 1.3}, {"tap": [0.5, 0.5]}, {"wait": 0.4}, {"tap": [0.5, 0.5]}, {"wait": 0.1}])");
    ASSERT_EQ(early.status, 0) << early.output;
    EXPECT_EQ(early.Scene()["scene"], "ComixScene");
    EXPECT_EQ(early.Objects("ComixPage1").size(), 1u);
    // Counts the lines of all pages, whatever their number. The taps come 1.3 s and 1.7 s after
    // the line of page 1, and by the end at 1.8 s no second page may have been logged.
    EXPECT_EQ(Count(early.Log(), "Comix page"), 1u);

    // The first tap falls 1.2 + 1.1 = 2.3 s after the line of page 1, later than both taps of the
    // run above. Five taps turn five pages, the last one leaving the comic for the game.
    GameRun game = Play(runner, R"([{"press": "NewGameButton"}, {"until": "Comix page 1", "max": 1}, {"wait": 1.2}, )" +
                                    TurnPages(5) + R"({"until": "Start building level #88", "max": 4}, {"wait": 1.5}])");
    ASSERT_EQ(game.status, 0) << game.output;
    const std::string log = game.Log();
    // The newline ends the number, so that "Comix page 1" could not also match a page 10. The
    // check for page 6 below leaves it out, which makes it stricter: a number that merely starts
    // with 6 would fail it as well.
    for (int page = 1; page <= 5; ++page)
        EXPECT_EQ(Count(log, "Comix page " + std::to_string(page) + "\n"), 1u) << page;
    EXPECT_EQ(Count(log, "Comix page 6"), 0u) << "the opening comic is five pages";
    EXPECT_EQ(game.Scene()["scene"], "GameScene");
    EXPECT_EQ(game.Objects("Player").size(), 1u);
    EXPECT_NE(log.find("Room number = 88"), std::string::npos);
}

TEST(MenuScenes, WithAStoredPlayerContinueShowsAndLeadsToTheSavedRoom) {
    GameRunner runner;
    // Room (4, 0) is number 89, next to the start room 88, so arriving in 89 shows that the stored
    // position was used and not the default.
    const std::string prefs = R"({"room-x": 4, "room-y": 0, )" + c_Player + "}";
    GameRun menu = Play(runner, R"([{"frames": 5}])", prefs);
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_TRUE(menu.Objects("NewGameButton").empty());
    EXPECT_EQ(menu.Objects("ContinueButton").size(), 1u);

    GameRun run = Play(runner, R"([{"press": "ContinueButton"}, {"until": "Start building level #89", "max": 1},
        {"wait": 1.5}])", prefs);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Scene()["scene"], "GameScene");
    EXPECT_EQ(run.Log().find("Comix page"), std::string::npos) << "no comic on the way";
}

// The reset asks first; cancelling keeps everything, accepting deletes every key, the settings
// among them, and starts the opening comic.
TEST(MenuScenes, TheResetAsksFirstAndThenDeletesEveryKeyAndStartsTheComic) {
    GameRunner runner;
    // The three extra keys differ from the defaults on purpose: after the reset the missing coins,
    // the music volume and the language of the comic's text each show that the deletion took
    // effect.
    const std::string prefs = R"({"room-x": 4, "room-y": 0, "Coins": 30, "MusicDisabled": 1, "language": "ru", )" +
                              c_Player + "}";
    GameRun cancelled = Play(runner, R"([{"press": "AdditionalMenuButton"}, {"frames": 1}, {"press": "ResetButton"},
        {"frames": 1}, {"press": "CancelResetButton"}, {"frames": 2}])", prefs);
    ASSERT_EQ(cancelled.status, 0) << cancelled.output;
    EXPECT_EQ(cancelled.Objects("AdditionalMenu").size(), 1u);
    EXPECT_TRUE(cancelled.Objects("ResetConfirmationMenu").empty());
    EXPECT_EQ(cancelled.Prefs()["Coins"], 30);
    EXPECT_EQ(cancelled.Prefs()["MusicDisabled"], 1);

    // The prefs are passed again so that this run starts from the full store, whatever the
    // cancelled run left in it.
    GameRun reset = Play(runner, R"([{"press": "AdditionalMenuButton"}, {"frames": 1}, {"press": "ResetButton"},
        {"frames": 1}, {"press": "AcceptResetButton"}, {"until": "Comix page 1", "max": 1.5}, {"wait": 0.5}])", prefs);
    ASSERT_EQ(reset.status, 0) << reset.output;
    // Read half a second into the comic, so it also demands that neither the reset nor the new
    // scene writes a key back.
    EXPECT_EQ(reset.Prefs(), nlohmann::json::object()) << "every key is gone";
    EXPECT_EQ(reset.Scene()["scene"], "ComixScene");
    // 0.0 is what a run with the music on reports; with MusicDisabled still in force it would be
    // -80.0, as in the test of the sound switches.
    EXPECT_EQ(Music(reset)["musicVolume"], 0.0) << "the music is on again at once";
    EXPECT_EQ(reset.Objects("PageText")[0]["text"], "Deep under the hills, the Hatchworks built machines.")
        << "the language is the system's again";
}

TEST(MenuScenes, DeathWithoutAMedicalKitLeadsToGameOverWhoseButtonsWork) {
    GameRunner runner;
    // Room 94: a guard three cells from the spawn point; one hit is enough.
    const std::string prefs =
        R"({"room-x": 9, "room-y": 0, "player-data": "{\"Health\":1,\"MaxHealth\":10}"})";
    // The 7 s have to cover the guard's hit, the death and the change to the game-over screen,
    // because the next step presses a button there. Waiting for room 88 afterwards tells a fresh
    // start from a return to the stored room 94.
    GameRun run = Play(runner, R"([{"until": "Start building level #94", "max": 1}, {"wait": 7},
        {"press": "ContinueButton"}, {"until": "Start building level #88", "max": 1}, {"wait": 1.5}])", prefs,
                       "GameScene");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.Scene()["scene"], "GameScene");
    EXPECT_EQ(run.Objects("Player").size(), 1u) << "back in the start room";

    // Starts right on the game-over screen with an empty store, so this button is tested without
    // having to die first.
    GameRun back = Play(runner, R"([{"press": "MainMenuButton"}, {"wait": 1.5}])", "{}", "GameOverScene");
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_EQ(back.Scene()["scene"], "MainMenuScene");
}

TEST(MenuScenes, TwoQuickSceneButtonsLoadOnlyTheFirst) {
    GameRunner runner;
    // The status is deliberately not asserted: a run whose second press did not succeed is
    // accepted too, and the checks look only at where the program ended up.
    GameRun run = Play(runner, R"([{"press": "CreditsButton"}, {"press": "NewGameButton"}, {"wait": 2}])");
    // The second press may find nothing to press (the screen is already going black); either
    // way only the credits load.
    EXPECT_EQ(run.Scene()["scene"], "CreditsScene") << run.output;
    // With nothing stored, New game leads to the comic, so a single page line would mean that the
    // second button had won.
    EXPECT_EQ(run.Log().find("Comix page"), std::string::npos);
}

// Music off stays off into the next start, effects off likewise and on their own; the
// language chosen stays too.
TEST(MenuScenes, SoundSwitchesAndTheLanguageStayAsSetAcrossStarts) {
    GameRunner runner;
    GameRun first = Play(runner, R"([{"press": "AdditionalMenuButton"}, {"frames": 1}, {"press": "MusicButton"}, {"frames": 2}])");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.Prefs()["MusicDisabled"], 1);
    EXPECT_EQ(Music(first)["musicVolume"], -80.0);
    EXPECT_EQ(Label(first, "MusicButton"), "Music OFF");

    // No --prefs here or in the next two starts: they have to find what the start before them
    // stored in the same runner. Going through Play would replace the store with an empty one and
    // defeat the test.
    GameRun second = runner.Run({"--frames", "5"});
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(Music(second)["musicVolume"], -80.0);
    // The effects are still at 0.0, so switching the music off has not touched them.
    EXPECT_EQ(Music(second)["soundEffectsVolume"], 0.0);

    // Presses the effects switch but not the music switch, so MusicDisabled must survive from the
    // first start. Two presses on the language button are needed to get past English.
    GameRun third = runner.Run({"--script", runner.Write("s.json", R"([{"press": "AdditionalMenuButton"}, {"frames": 1},
        {"press": "SoundEffectsButton"}, {"press": "LanguageButton"}, {"press": "LanguageButton"}, {"frames": 2}])")});
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_EQ(third.Prefs()["SoundEffectsDisabled"], 1);
    EXPECT_EQ(third.Prefs()["MusicDisabled"], 1);
    EXPECT_EQ(third.Prefs()["language"], "ru") << "system, then English, then Russian";
    EXPECT_EQ(Label(third, "MusicButton"), "Музыка ВЫКЛ") << "shown texts follow the language at once";

    GameRun fourth = runner.Run({"--frames", "5"});
    ASSERT_EQ(fourth.status, 0) << fourth.output;
    EXPECT_EQ(Music(fourth)["soundEffectsVolume"], -80.0);
    // The store holds settings but no player, so the menu still offers New game, now in the stored
    // language.
    EXPECT_EQ(Label(fourth, "NewGameButton"), "Новая игра");
}

TEST(MenuScenes, ThePauseMenuStopsTheRoomAndEscapeStepsBackOutOfIt) {
    // The steps are spliced between a comma and the closing bracket, so they must not be empty or
    // end in a comma. For a case that leaves GameScene the two flags are not looked at.
    struct Case {
        const char* name;
        const char* steps;
        bool paused;
        bool settingsShown;
        const char* scene;
    };
    // Several cases wait while the game is paused and then go on, so the script's waits must keep
    // running at a time scale of 0.
    const Case cases[] = {
        {"Escape opens it", R"({"key": "Escape"}, {"wait": 0.3})", true, false, "GameScene"},
        {"the on-screen button, then settings, then Escape closes only the settings",
         R"({"press": "PauseButton"}, {"frames": 1}, {"press": "SettingsButton"}, {"frames": 1}, {"key": "Escape"}, {"wait": 0.3})", true, false,
         "GameScene"},
        {"settings stay open until closed", R"({"press": "PauseButton"}, {"frames": 1}, {"press": "SettingsButton"}, {"wait": 0.3})",
         true, true, "GameScene"},
        {"resume", R"({"key": "Escape"}, {"frames": 1}, {"press": "ResumeButton"}, {"wait": 0.3})", false, false, "GameScene"},
        {"Escape twice", R"({"key": "Escape"}, {"wait": 0.1}, {"key": "Escape"}, {"wait": 0.3})", false, false,
         "GameScene"},
        {"main menu", R"({"key": "Escape"}, {"frames": 1}, {"press": "MainMenuButton"}, {"wait": 1.5})", false, false,
         "MainMenuScene"},
        {"a gamepad's start opens it", R"({"pad": "start"}, {"wait": 0.3})", true, false, "GameScene"},
        {"a gamepad's B backs out of it as Escape does", R"({"pad": "start"}, {"wait": 0.1}, {"pad": "b"}, {"wait": 0.3})",
         false, false, "GameScene"},
    };
    for (const Case& c : cases) {
        // A runner for each case keeps the store of one from reaching the next.
        GameRunner runner;
        GameRun run = Play(runner,
                           std::string(R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.5}, )") +
                               c.steps + "]",
                           "{}", "GameScene");
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_EQ(run.Scene()["scene"], c.scene) << c.name;
        if (std::string(c.scene) != "GameScene") continue;
        EXPECT_EQ(run.Scene()["timeScale"], c.paused ? 0.0 : 1.0) << c.name;
        EXPECT_EQ(run.Objects("PauseMenu").size(), c.paused ? 1u : 0u) << c.name;
        // The settings lie over the pause menu without replacing it: with them open, PauseMenu and
        // SettingsPanel both count 1, and only PauseTitle drops to 0.
        EXPECT_EQ(run.Objects("SettingsPanel").size(), c.settingsShown ? 1u : 0u) << c.name;
        // The menu's card stands aside under the settings: its texts would show through them.
        EXPECT_EQ(run.Objects("PauseTitle").size(), c.paused && !c.settingsShown ? 1u : 0u) << c.name;
    }
}

// A player with only a keyboard (Enter) or only a gamepad (A) gets through: the main menu's
// New game, the comic's pages, the pause menu's Resume, the settings' Back, game over's Continue;
// under the reset question the primary button is the one that keeps everything.
TEST(MenuScenes, EnterOrAGamepadsAPressesThePrimaryButtonOnTopOfEveryMenu) {
    for (const char* press : {R"({"key": "Return"})", R"({"pad": "a"})"}) {
        SCOPED_TRACE(press);
        // A std::string, because the raw literals around it are char arrays and could not be
        // joined to a const char* with +.
        const std::string p = press;
        {
            GameRunner runner;
            std::string steps = "[{\"wait\": 1.2}, " + p;
            // Six presses for five pages leave one to spare. This script does not wait for the
            // line of page 1, so a press may come before that page takes it.
            for (int page = 0; page < 6; ++page) steps += R"(, {"wait": 1.1}, )" + p;
            GameRun run = Play(runner, steps + R"(, {"until": "Start building level #88", "max": 4}, {"wait": 1.5}])");
            ASSERT_EQ(run.status, 0) << run.output << run.Log();
            EXPECT_EQ(run.Scene()["scene"], "GameScene");
        }
        {
            GameRunner runner;
            GameRun run = Play(runner, R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.5},
                {"key": "Escape"}, {"frames": 2}, )" + p + R"(, {"wait": 0.3}])", "{}", "GameScene");
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.Scene()["timeScale"], 1.0) << "resumed";
            EXPECT_TRUE(run.Objects("PauseMenu").empty());
        }
        {
            GameRunner runner;
            GameRun run = Play(runner, R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.5},
                {"key": "Escape"}, {"frames": 2}, {"press": "SettingsButton"}, {"frames": 2}, )" + p + R"(, {"wait": 0.3}])",
                               "{}", "GameScene");
            ASSERT_EQ(run.status, 0) << run.output;
            // The press must reach the topmost menu and no further: had it gone to Resume, the
            // pause title checked next would be missing.
            EXPECT_TRUE(run.Objects("SettingsPanel").empty()) << "back from the settings";
            EXPECT_EQ(run.Objects("PauseTitle").size(), 1u) << "on the pause menu";
        }
        {
            GameRunner runner;
            // The store holds a player but no room, so Continue is expected to lead to the start
            // room.
            GameRun run = Play(runner, "[{\"wait\": 1.2}, " + p + R"(, {"until": "Start building level #88", "max": 3}, {"wait": 1.5}])",
                               "{" + c_Player + "}", "GameOverScene");
            ASSERT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.Scene()["scene"], "GameScene");
        }
        {
            GameRunner runner;
            GameRun run = Play(runner, R"([{"wait": 1.2}, {"press": "AdditionalMenuButton"}, {"frames": 1}, {"press": "ResetButton"},
                {"frames": 2}, )" + p + R"(, {"wait": 0.5}])", R"({"Coins": 30, )" + c_Player + "}");
            ASSERT_EQ(run.status, 0) << run.output;
            // The coins would be gone had the press accepted the reset. The menu checked below
            // must still be open, so the press closes the question and nothing else.
            EXPECT_EQ(run.Prefs()["Coins"], 30) << "nothing was deleted";
            EXPECT_TRUE(run.Objects("ResetConfirmationMenu").empty());
            EXPECT_EQ(run.Objects("AdditionalMenu").size(), 1u);
        }
    }
}

// In the credits Enter or a gamepad's A first shows the hidden close button, as a tap on the roll
// does, and then presses it.
TEST(MenuScenes, EnterOrAGamepadsAShowsTheCreditsCloseButtonThenPressesIt) {
    for (const char* press : {R"({"key": "Return"})", R"({"pad": "a"})"}) {
        SCOPED_TRACE(press);
        const std::string p = press;
        // The checks see the scene as the run left it, so the state between the two presses needs
        // a run that stops after the first.
        GameRunner once;
        GameRun shown = Play(once, "[{\"wait\": 2}, " + p + R"(, {"wait": 0.5}])", "{}", "CreditsScene");
        ASSERT_EQ(shown.status, 0) << shown.output;
        EXPECT_EQ(shown.Scene()["scene"], "CreditsScene");
        EXPECT_EQ(shown.Objects("CloseButton").size(), 1u);
        GameRunner twice;
        GameRun left = Play(twice, "[{\"wait\": 2}, " + p + R"(, {"wait": 0.5}, )" + p + R"(, {"wait": 1.5}])", "{}",
                            "CreditsScene");
        ASSERT_EQ(left.status, 0) << left.output;
        EXPECT_EQ(left.Scene()["scene"], "MainMenuScene");
    }
}

// The credits roll round without standing empty: whenever a player looks, on a 16:9 or a 4:3
// screen, some line of them is on it.
TEST(MenuScenes, TheCreditsRollRoundWithoutAnEmptyScreen) {
    for (const char* resolution : {"1280x720", "1024x768"}) {
        for (const char* seconds : {"20", "36", "44", "52", "75"}) {
            SCOPED_TRACE(std::string(resolution) + " at " + seconds + " s");
            GameRunner runner;
            GameRun run = runner.Run({"--scene", "CreditsScene", "--resolution", resolution, "--seconds", seconds});
            ASSERT_EQ(run.status, 0) << run.output;
            const auto scene = run.Scene();
            const float height = scene["screen"][1].get<float>();
            int shown = 0;
            for (const auto& object : scene["objects"]) {
                // rfind with position 0 tests for a prefix, so all lines of the credits match
                // whatever follows in their names. Objects without a text rectangle have no place
                // on the screen to check.
                if (object["name"].get<std::string>().rfind("CreditsLine", 0) != 0 || !object.contains("textRect")) continue;
                const auto& r = object["textRect"];
                if (r[1].get<float>() >= 0 && r[1].get<float>() + r[3].get<float>() <= height) ++shown;
            }
            EXPECT_GT(shown, 0);
        }
    }
}

// A and S walk the hero for every player; only a developer's run also slows the game with them.
TEST(MenuScenes, TheTimeScaleKeysWorkOnlyInADevelopersRun) {
    const std::string script = R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.5},
        {"hold": "A", "for": 0.5}])";
    // The same script runs both times and only the option differs, so a change of the time scale
    // can come from nothing else.
    for (bool developer : {false, true}) {
        GameRunner runner;
        std::vector<std::string> args = {"--scene", "GameScene", "--levels", c_Levels, "--script",
                                         runner.Write("s.json", script)};
        if (developer) args.push_back("--developer");
        GameRun run = runner.Run(args);
        ASSERT_EQ(run.status, 0) << run.output;
        const double scale = run.Scene()["timeScale"].get<double>();
        // Holding the key for 0.5 s is expected to take off 30 steps of 0.01, which is one step a
        // frame at 60 frames a second: 1.0 - 0.3 = 0.7. The tolerance allows for about two steps
        // more or fewer.
        if (developer) EXPECT_NEAR(scale, 1.0 - 30 * 0.01, 0.02);
        else EXPECT_EQ(scale, 1.0);
    }
}

// Headless runs never start a browser: they log the link the button would open.
TEST(MenuScenes, TheRateUsAndSocialButtonsOpenTheirLinks) {
    GameRunner runner;
    GameRun run = Play(runner, R"([{"press": "AdditionalMenuButton"}, {"frames": 1}, {"press": "RateUsButton"},
        {"press": "InstagramButton"}, {"frames": 1}])");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = run.Log();
    // Matches only the beginning of the link, so the rest of the address can change without
    // breaking the test.
    EXPECT_NE(log.find("Open URL: https://hatchworks.example/"), std::string::npos) << log;
    EXPECT_NE(log.find("Open URL: https://www.instagram.com/"), std::string::npos) << log;
    EXPECT_TRUE(run.Objects("VkButton").empty()) << "the Russian network's page shows to Russian systems only";
}

// The ending: in a room with the final boss's computer two cells ahead, the hero walks up and
// uses it; the ending comic's three pages follow, then the credits.
TEST(MenuScenes, UsingTheFinalBossComputerPlaysTheEndingComicAndThenTheCredits) {
    // Uses a level folder of its own, in which the start room 88 holds the computer. With no
    // stored position the hero starts there.
    GameRunner runner;
    GameRun run = runner.Run({"--scene", "GameScene", "--levels", HATCHWORKS_TEST_DATA "/ending", "--script",
                              runner.Write("s.json", R"([{"until": "Room number = 88", "max": 1}, {"wait": 1.2},
        {"stick": [0, 1], "for": 0.6}, {"wait": 0.2}, {"key": "E"}, {"until": "Comix page 6", "max": 4}, {"wait": 1.2}, )" +
                                                         TurnPages(3) + R"({"wait": 6}])")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string log = run.Log();
    // The ending's pages carry on the numbering after the opening's five, so three taps turn pages
    // 6, 7 and 8.
    for (int page = 6; page <= 8; ++page)
        EXPECT_EQ(Count(log, "Comix page " + std::to_string(page) + "\n"), 1u) << page;
    EXPECT_EQ(Count(log, "Comix page 1\n"), 0u) << "not the opening";
    EXPECT_EQ(run.Scene()["scene"], "CreditsScene");
}

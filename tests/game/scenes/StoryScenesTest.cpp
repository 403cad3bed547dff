// The comic and the credits as the game builds them, driven frame by frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/platform/SceneFader.h"
#include "game/presentation/ComixController.h"
#include "game/scenes/ComixScene.h"
#include "game/scenes/CreditsController.h"
#include "game/scenes/MenuScenes.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

// The length of one frame in seconds; the tests' waiting times are turned into whole numbers of
// these frames.
constexpr float Dt = 0.02f;

class StoryScenesTest : public ::testing::Test {
protected:
    StoryScenesTest() {
        AudioSystem::UseHeadless();
        PrefStore::OpenInMemory();
        Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        Localizer::SetLanguage("en");
        // Tap and the credits tests convert between fractions and pixels with this same size, so
        // the numbers must change together.
        input.SetScreenSize(1280, 720);
        RegisterComixScene(runtime);
        RegisterMenuScenes(runtime);
        // The room itself is not what these tests are about.
        runtime.RegisterScene("GameScene", [](Scene& scene) { scene.CreateObject("Room"); });
    }
    ~StoryScenesTest() override {
        // The number is static and outlives a test. A test that loads ComixScene directly expects
        // the opening comic, so the 2 left by the ending comic must not remain.
        ComixController::ComixNumber = 1;
        Localizer::Reset();
    }

    void Run(float seconds) {
        // Rounded and not cut off, because a quotient a hair under a whole number would lose a
        // frame. A run of 1 s is 50 ticks.
        for (int i = 0, n = int(std::lround(seconds / Dt)); i < n; ++i) runtime.Tick(Dt);
    }
    // A tap at a point of the screen (fractions), down in one frame and up in the next.
    void Tap(Vec2 at = {0.5f, 0.5f}) {
        // The default point becomes (640, 360), the middle of the screen.
        const Vec2 pixels{at.x * 1280, at.y * 720};
        input.ScriptPointer(true, pixels);
        runtime.Tick(Dt);
        input.ScriptPointer(false, pixels);
        runtime.Tick(Dt);
    }
    // Enters a scene the way the game does, through the fader, and lets the loading end.
    void Enter(const std::function<void()>& change) {
        change();
        // The fade time is read after the change, since the change is what sets it. It counts
        // twice, for fading out and in: with 0.2 s the wait is 1 + 0.4 + 0.1 = 1.5 s.
        Run(1.0f + 2 * SceneFader::Instance().FadeTime() + 0.1f);
    }
    ComixController* Comix() { return runtime.GetScene().FindObjectOfType<ComixController>(); }
    // Gives the name of the first active page, or an empty string when none shows. Pages 1 to 5
    // belong to the opening comic and 6 to 8 to the ending one.
    std::string ActivePage() {
        for (int page = 1; page <= 8; ++page)
            if (GameObject* o = runtime.GetScene().Find("ComixPage" + std::to_string(page)); o && o->ActiveSelf())
                return o->Name();
        return "";
    }
    std::string Caption() { return runtime.GetScene().Find("PageText")->GetComponent<Text>()->GetText(); }

    Runtime runtime;
    // Bound to the runtime's own Input, so it has to be declared after the runtime.
    Input& input = runtime.Service<Input>();
};

// The opening comic: five pages, each turned by the first tap once it has shown for a second,
// then the game with a fade of 2 s and the loading text.
TEST_F(StoryScenesTest, TheOpeningComicTurnsOnTapsASecondApartThenLeadsIntoTheGame) {
    runtime.LoadSceneNow("MainMenuScene");
    Enter([] { ComixController::ShowComix(1, 0.2f); });
    ASSERT_EQ(runtime.ActiveSceneName(), "ComixScene");
    EXPECT_EQ(ActivePage(), "ComixPage1");
    EXPECT_EQ(Caption(), Localizer::Get("ComixText1"));
    EXPECT_TRUE(runtime.GetScene().Find("TextAnimator")->GetComponent<Animator>()->IsInState("SlowFadeIn"));

    for (int page = 2; page <= 5; ++page) {
        // After a page turn the first tap comes at about 0.5 s and must be ignored. That tap takes
        // two frames, so the next one comes at about 1.04 s, just past the second.
        Run(0.5f);
        Tap();  // too soon
        EXPECT_EQ(ActivePage(), "ComixPage" + std::to_string(page - 1));
        Run(0.5f);
        Tap();
        EXPECT_EQ(ActivePage(), "ComixPage" + std::to_string(page));
        EXPECT_EQ(Caption(), Localizer::Get("ComixText" + std::to_string(page)));
    }
    // On the last page the same tap turns no page but asks the fader for the next scene.
    Run(1.0f);
    Tap();
    SceneFader& fader = SceneFader::Instance();
    EXPECT_EQ(fader.RequestedScene(), "GameScene");
    EXPECT_FLOAT_EQ(fader.FadeTime(), 2.0f);
    EXPECT_TRUE(fader.ShowLoadingText());
    // The change needs about 1 + 2 * 2 s, so 5.5 s leaves some room.
    Run(5.5f);
    EXPECT_EQ(runtime.ActiveSceneName(), "GameScene");
    EXPECT_EQ(ComixController::ComixNumber, 1) << "the number stays";
}

// What the final boss computer does when used: the ending comic of three pages, then the
// credits.
TEST_F(StoryScenesTest, TheComputerLeadsThroughTheEndingComicIntoTheCredits) {
    runtime.LoadSceneNow("GameScene");
    // The second argument becomes the fader's fade time, which the wait below counts twice: 1 + 5
    // + 0.1 = 6.1 s.
    ComixController::ShowComix(2, 2.5f);
    EXPECT_FLOAT_EQ(SceneFader::Instance().FadeTime(), 2.5f);
    EXPECT_TRUE(SceneFader::Instance().ShowLoadingText());
    Run(1.0f + 2 * 2.5f + 0.1f);
    ASSERT_EQ(runtime.ActiveSceneName(), "ComixScene");
    EXPECT_EQ(ActivePage(), "ComixPage6");
    EXPECT_EQ(Comix()->PagesCount(), 3);
    // Two taps lead from page 6 to page 8; the third, after the loop, leaves the comic.
    for (int page = 7; page <= 8; ++page) {
        Run(1.0f);
        Tap();
        EXPECT_EQ(ActivePage(), "ComixPage" + std::to_string(page));
    }
    EXPECT_EQ(Caption(), Localizer::Get("ComixText8"));
    Run(1.0f);
    Tap();
    EXPECT_EQ(SceneFader::Instance().RequestedScene(), "CreditsScene");
    Run(5.5f);
    EXPECT_EQ(runtime.ActiveSceneName(), "CreditsScene");
}

TEST_F(StoryScenesTest, APageWithAnEmptyCaptionShowsNone) {
    test::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "Resources/Locale");
    // A small locale of its own: page 1 has a caption and page 2 an empty one, so one page turn
    // shows both cases.
    std::ofstream(assets.Path() / "Resources/Locale/en.json") << R"({"ComixText1": "Once", "ComixText2": ""})";
    Resources::SetAssetsRoot(assets.Path().string());
    // Drops the texts already loaded from the real assets, so that SetLanguage reads the new
    // folder.
    Localizer::Reset();
    Localizer::SetLanguage("en");
    runtime.LoadSceneNow("ComixScene");
    Run(0.1f);
    EXPECT_TRUE(runtime.GetScene().Find("TextAnimator")->ActiveSelf());
    Run(1.0f);
    Tap();
    ASSERT_EQ(ActivePage(), "ComixPage2");
    GameObject* caption = nullptr;
    // The caption should be inactive by now, so it is looked for in the full object list, which
    // holds inactive objects too.
    for (auto& object : runtime.GetScene().Objects())
        if (object->Name() == "TextAnimator") caption = object.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->ActiveSelf());
    // Put back while the temporary folder still exists, and before the fixture's destructor resets
    // the localizer.
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
}

class CreditsTest : public StoryScenesTest {
protected:
    // The base constructor has registered the scenes by now. The credits are loaded directly,
    // without the fader, and get 0.3 s to settle.
    CreditsTest() {
        runtime.LoadSceneNow("CreditsScene");
        Run(0.3f);
    }
    // Searches the full object list because the button starts out inactive.
    GameObject* Close() {
        for (auto& object : runtime.GetScene().Objects())
            if (object->Name() == "CloseButton") return object.get();
        return nullptr;
    }
    // Names the animator's current state: ScaleIn while the button is offered, ScaleOut once its
    // time is over.
    std::string CloseState() { return Close()->GetComponent<Animator>()->CurrentStateName(); }
};

TEST_F(CreditsTest, ATapOnFreeSpaceShowsTheCloseButtonForFourSecondsEachTime) {
    ASSERT_NE(Close(), nullptr);
    EXPECT_FALSE(Close()->ActiveSelf());
    Tap({0.2f, 0.6f});
    EXPECT_TRUE(Close()->ActiveSelf());
    EXPECT_EQ(CloseState(), "ScaleIn");
    Run(3.0f);
    Tap({0.8f, 0.6f});  // starts the four seconds again
    // Six seconds after the first tap but three after the second: the button would be gone if the
    // second tap had not restarted the time. Another 1.2 s makes 4.2 s and ends it.
    Run(3.0f);
    EXPECT_EQ(CloseState(), "ScaleIn");
    Run(1.2f);
    EXPECT_EQ(CloseState(), "ScaleOut");
    EXPECT_TRUE(Close()->ActiveSelf()) << "it shrinks away but stays active";
}

TEST_F(CreditsTest, ATapOnTheInterfaceLeavesTheTimerAlone) {
    Tap({0.2f, 0.6f});
    Run(3.0f);
    ASSERT_TRUE(UI::IsVisible(*Close()));
    // Down on the close button and up off it: no press, and no new four seconds.
    const Vec2 on = UI::ScreenCenter(*Close());
    input.ScriptPointer(true, on);
    runtime.Tick(Dt);
    // Released 600 and 300 pixels away from the button's centre, so the press does not count as a
    // click on it.
    input.ScriptPointer(false, {on.x + 600, on.y + 300});
    runtime.Tick(Dt);
    // About 4.04 s have passed since the tap on free space, just over the four seconds. Had the
    // touch on the button restarted the time, the state would still be ScaleIn.
    Run(1.0f);
    EXPECT_EQ(CloseState(), "ScaleOut");
    EXPECT_EQ(runtime.ActiveSceneName(), "CreditsScene");
}

TEST_F(CreditsTest, AfterFortyFiveSecondsTheButtonStaysAndClosingGoesToTheMainMenu) {
    // The constructor has already run 0.3 s, so this ends safely past the limit. The button comes
    // up without a tap.
    Run(CreditsController::_showButtonForeverTime);
    EXPECT_TRUE(runtime.GetScene().FindObjectOfType<CreditsController>()->ButtonShowingForever());
    EXPECT_EQ(CloseState(), "ScaleIn");
    // Longer than the four seconds, once before and once after a tap, so neither the old timer nor
    // a new one may hide the button.
    Run(6.0f);
    Tap({0.2f, 0.6f});
    Run(6.0f);
    EXPECT_EQ(CloseState(), "ScaleIn") << "taps change nothing any more";
    // ScreenCenter gives pixels and Tap takes fractions, so the centre is divided by the screen
    // size first.
    Tap({UI::ScreenCenter(*Close()).x / 1280, UI::ScreenCenter(*Close()).y / 720});
    Run(1.5f);
    EXPECT_EQ(runtime.ActiveSceneName(), "MainMenuScene");
}

TEST_F(CreditsTest, TheCreditsNameTheLibrariesAndTheirLicences) {
    std::string all;
    // The line break keeps a name from being matched across the end of one text and the start of
    // the next.
    for (Text* text : runtime.GetScene().FindObjectsOfType<Text>()) all += text->GetText() + "\n";
    for (const char* line : {"SDL2", "SDL2_mixer", "Bullet Physics", "SQLite", "nlohmann/json", "stb_truetype",
                             "libepoxy", "DejaVu", "zlib License", "MIT License", "Public Domain"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    // The team line comes from the locale, so it is compared with the localized text and not with
    // a literal.
    EXPECT_NE(all.find(Localizer::Get("CreditsTeam")), std::string::npos);
}

}  // namespace
}  // namespace hw

/*
 * Takes the scene fader through whole scene changes on a hand-stepped clock and checks what the
 * player would see and could tap at each point. Each test sets the fade options and asks for a
 * load or a fade in, then steps the runtime in fixed frames and reads the phase, the curtain's
 * alpha, the time scale, the active scene and what a tap at mid-screen hits. The run lengths are
 * chosen to land inside a phase, so they depend on the fade time and on the one-second loading
 * screen. Language and assets root are process-wide, so the fixture sets them up for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/Localizer.h"
#include "game/platform/Resources.h"
#include "game/platform/SceneFader.h"

using namespace hw;

namespace {
class SceneFaderTest : public ::testing::Test {
protected:
    SceneFaderTest() {
        Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        Localizer::SetLanguage("en");
        // The size makes {640, 360}, the point Hit() probes, the middle of the screen.
        runtime.Service<Input>().SetScreenSize(1280, 720);
        runtime.RegisterScene("Next", [](Scene& scene) { scene.CreateObject("NextMarker"); });
        runtime.RegisterScene("Other", [](Scene&) {});
    }
    ~SceneFaderTest() override { Localizer::Reset(); }

    // Rounding keeps the frame count right when the division lands just under a whole number: 0.15
    // / 0.05 must give 3 frames, and plain truncation could give 2.
    void Run(float seconds, float dt = 0.05f) {
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) runtime.Tick(dt);
    }
    GameObject* Curtain() { return &fader.transform().Find("FadeImage")->gameObject(); }
    GameObject* Hit() { return UI::Get().Raycast({640, 360}); }

    Runtime runtime;
    // Members are built in declaration order, so the runtime exists before the fader is asked for,
    // and both exist before the constructor's body runs. Keep this one below the runtime.
    SceneFader& fader = SceneFader::Instance();
};
}  // namespace

// Out to black (which takes the taps), the loading screen for at least a second while the new
// scene holds still, then the new scene fades in and takes taps already.
TEST_F(SceneFaderTest, FadesOutShowsTheLoadingScreenForASecondThenFadesTheNewSceneIn) {
    fader.SetFadeTime(0.2f);
    fader.SetShowLoadingText(true);
    Run(0.05f);
    EXPECT_EQ(Hit(), nullptr) << "no curtain while nothing loads";

    ASSERT_TRUE(fader.LoadScene("Next"));
    // Two frames of 0.05 s are half of the 0.2 s fade, hence the alpha of 0.5 below.
    Run(0.1f);
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::FadingOut);
    EXPECT_NEAR(Curtain()->GetComponent<UiImage>()->Color.a, 0.5f, 1e-4);
    EXPECT_EQ(Hit(), Curtain());

    Run(0.15f);  // black: the scene loads behind the loading screen
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::Loading);
    EXPECT_EQ(runtime.ActiveSceneName(), "Next");
    EXPECT_TRUE(fader.gameObject().ActiveInHierarchy()) << "the fader outlives the load";
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the new scene waits unseen";
    EXPECT_EQ(Hit(), Curtain());
    EXPECT_EQ(fader.LoadingText().rfind("Loading\n", 0), 0u);

    // The fade ended about 0.2 s after the request and 0.25 s have run, so this reaches roughly
    // 0.85 s of loading. The next 0.25 s carry it past the full second but not past the 0.2 s fade
    // in.
    Run(0.8f);
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::Loading) << "at least a second of it";
    Run(0.25f);
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::FadingIn);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Hit(), nullptr) << "the new scene takes taps as it fades in";
    // The load counts as over once the fade in starts, although the phase is not yet Idle.
    EXPECT_FALSE(fader.InProgress());
    Run(0.3f);
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::Idle);
    EXPECT_FALSE(Curtain()->ActiveSelf());
}

// "Loading" and 1, 2, 3, 0, 1 ... dots, a step every 0.3 s of real time: a paused game or a
// slow frame changes nothing.
TEST_F(SceneFaderTest, TheLoadingDotsStepEveryThreeTenthsOfASecond) {
    // Times on a boundary belong to the new step: 0.29 s is still step 0 with one dot, 0.3 s is
    // step 1 with two. Step 3, at 0.9 s, has none, and 1.2 s starts the round again.
    const std::pair<float, int> steps[] = {{0, 1}, {0.29f, 1}, {0.3f, 2}, {0.6f, 3}, {0.9f, 0}, {1.2f, 1}, {1.5f, 2}};
    for (auto [seconds, dots] : steps) EXPECT_EQ(SceneFader::DotsAt(seconds), dots) << seconds;
    EXPECT_EQ(SceneFader::LoadingLine(3), "Loading\n...");

    fader.SetFadeTime(0.1f);
    ASSERT_TRUE(fader.LoadScene("Next"));
    Run(0.14f, 0.02f);
    ASSERT_EQ(fader.CurrentPhase(), SceneFader::Phase::Loading);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 45; ++frame) {  // 0.9 s in 0.02 s frames
        runtime.Tick(0.02f);
        // Only changes are kept, so the list is the order of the lines, however many frames each
        // one lasted.
        if (seen.empty() || seen.back() != fader.LoadingText()) seen.push_back(fader.LoadingText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading\n.", "Loading\n..", "Loading\n...", "Loading\n"}));
}

// A door's change: plain black, and only as long as the new scene takes to come.
TEST_F(SceneFaderTest, WithoutTheLoadingTextTheScreenIsPlainBlackOnlyWhileTheSceneLoads) {
    fader.SetFadeTime(0.1f);
    fader.SetShowLoadingText(false);
    ASSERT_TRUE(fader.LoadScene("Next"));
    auto* text = fader.transform().Find("FadeImage/LoadingText")->gameObject().GetComponent<Text>();
    int loadingFrames = 0;
    // The cap of 20 frames, 0.4 s, makes a fader that never finishes fail the checks below instead
    // of hanging the test.
    for (int frame = 0; frame < 20 && fader.InProgress(); ++frame) {
        Run(0.02f, 0.02f);
        if (fader.CurrentPhase() != SceneFader::Phase::Loading) continue;
        ++loadingFrames;
        EXPECT_EQ(fader.LoadingText(), "");
        EXPECT_EQ(text->Color.a, 0.0f);
        EXPECT_FLOAT_EQ(Curtain()->GetComponent<UiImage>()->Color.a, 1.0f);
    }
    EXPECT_GE(loadingFrames, 1);
    EXPECT_LE(loadingFrames, 2) << "no loading screen to read, so no wait for one";
    EXPECT_FALSE(fader.InProgress()) << "out and in over 0.1 s each, and the load between";
    EXPECT_EQ(runtime.ActiveSceneName(), "Next");
}

// Two quick requests load only the first; once the new scene shows, the next may go.
TEST_F(SceneFaderTest, ALoadAskedForDuringALoadIsIgnoredButNotOnceTheSceneShows) {
    fader.SetFadeTime(0.2f);
    ASSERT_TRUE(fader.LoadScene("Next"));
    EXPECT_FALSE(fader.LoadScene("Other"));
    Run(0.5f);
    EXPECT_FALSE(fader.LoadScene("Other")) << "the loading screen is part of the load";
    EXPECT_FALSE(fader.LoadScene("NoSuchScene"));
    // 1.3 s after the request: 0.2 s out and 1 s of loading are over, and the 0.2 s fade in is
    // about half done.
    Run(0.8f);
    ASSERT_EQ(fader.CurrentPhase(), SceneFader::Phase::FadingIn);
    EXPECT_EQ(runtime.ActiveSceneName(), "Next");
    EXPECT_TRUE(fader.LoadScene("Other")) << "a hero dying just after a door still gets his scene";
    Run(1.5f);
    EXPECT_EQ(runtime.ActiveSceneName(), "Other");
}

// A fade in without any load: the curtain is opaque at once, before a frame has run, yet lets taps
// through. The fade time is left unset here, so the test also needs the default to be no longer
// than 0.3 s.
TEST_F(SceneFaderTest, TheFirstSceneFadesInFromBlack) {
    fader.FadeIn();
    EXPECT_FLOAT_EQ(Curtain()->GetComponent<UiImage>()->Color.a, 1.0f);
    EXPECT_EQ(Hit(), nullptr);
    Run(0.3f);
    EXPECT_EQ(fader.CurrentPhase(), SceneFader::Phase::Idle);
}

/*
 * Covers the small message that hides itself after a while and the medium and big ones that pause
 * the game until closed. The first fixture wires a small panel by hand and records the log; the
 * second builds on it with the two pausing panels and key input. Small messages run on game time,
 * so a test shows one and then ticks. Pausing messages set the time scale to 0 and register with
 * OpenPanels, so Enter, Escape and their own hide calls lead to the same close and release of the
 * pause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/display/OpenPanels.h"
#include "game/display/UIMessageSystem.h"

using namespace hw;

namespace {

class UIMessageSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink = Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
        GameObject* root = scene.CreateObject("UIMessageSystem");
        messages = root->AddComponent<UIMessageSystem>();
        panel = scene.CreateObject("SmallMessagePanel", &root->transform());
        opening = panel->AddComponent<Animator>();
        auto states = std::make_shared<AnimatorController>();
        // The states carry no clips, because the test reads nothing but the name of the current
        // state.
        states->AddState("Closed", nullptr).AddState("HorizontalOpening", nullptr);
        opening->SetController(states);
        text = scene.CreateObject("SmallMessageText", &panel->transform())->AddComponent<Text>();
        icon = scene.CreateObject("SmallMessageIconImage", &panel->transform())->AddComponent<UiImage>();
        // Starts hidden, so that finding it active later proves the message opened it.
        panel->SetActive(false);
        messages->SetSmallMessagePanel(panel);
        messages->SetSmallMessageText(text);
        messages->SetSmallMessageIconImage(icon);
    }
    // The sink writes into this fixture's lines, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { Log::RemoveSink(sink); }
    void Advance(float seconds) {
        // Rounding matters because a float quotient may fall just short of a whole number, and
        // cutting it off would lose a frame: 1.5 s has to be 75 ticks.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) runtime.Tick(0.02f);
    }

    Runtime runtime;
    // Bound to the runtime's scene, so runtime has to be declared, and thereby constructed, first.
    Scene& scene = runtime.GetScene();
    std::vector<std::string> lines;
    int sink = 0;
    UIMessageSystem* messages = nullptr;
    GameObject* panel = nullptr;
    Text* text = nullptr;
    UiImage* icon = nullptr;
    Animator* opening = nullptr;
};

TEST_F(UIMessageSystemTest, SmallMessageShowsLogsAndHidesTwoSecondsAfterTheLastOne) {
    messages->ShowSmallMessage("Falling");
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(opening->CurrentStateName(), "HorizontalOpening");
    EXPECT_EQ(text->GetText(), "Falling");
    // A message without a sprite hides the icon, so one left by an earlier message would not stay.
    EXPECT_FALSE(icon->gameObject().ActiveSelf());
    EXPECT_EQ(lines, (std::vector<std::string>{"Message: Falling"}));

    Advance(1.0f);
    // The second message restarts the two seconds: it comes at 1.0 s, so the panel is due to close
    // at 3.0 s and not at 2.0 s.
    messages->ShowSmallMessage("Locked", SpriteShape::Star);
    EXPECT_EQ(text->GetText(), "Locked");
    EXPECT_TRUE(icon->gameObject().ActiveSelf());
    EXPECT_EQ(icon->Sprite, SpriteShape::Star);
    Advance(1.5f);  // 2.5 s after the first, 1.5 s after the second
    EXPECT_TRUE(panel->ActiveSelf());
    // Brings the time since the second message to 2.1 s, just past the limit.
    Advance(0.6f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UIMessageSystemTest, SmallMessageTimerWaitsWhileTheGameIsPaused) {
    messages->ShowSmallMessage("Falling");
    Time::SetTimeScale(0.0f);
    // 150 ticks run here, but at time scale 0 none of them counts towards the two seconds.
    Advance(3.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    Time::SetTimeScale(1.0f);
    Advance(2.1f);
    EXPECT_FALSE(panel->ActiveSelf());
}

// The two pausing messages, each a panel with a text (the big one a sender line too).
class PausingMessagesTest : public UIMessageSystemTest {
protected:
    void SetUp() override {
        // The base set-up creates the messages object that the added panels hang from, so it has
        // to run first.
        UIMessageSystemTest::SetUp();
        runtime.Service<Input>();
        GameObject* root = &messages->gameObject();
        medium = scene.CreateObject("MediumMessagePanel", &root->transform());
        mediumText = scene.CreateObject("MediumMessageText", &medium->transform())->AddComponent<Text>();
        big = scene.CreateObject("BigMessagePanel", &root->transform());
        bigText = scene.CreateObject("BigMessageText", &big->transform())->AddComponent<Text>();
        fromText = scene.CreateObject("BigMessageFromText", &big->transform())->AddComponent<Text>();
        medium->SetActive(false);
        big->SetActive(false);
        messages->SetMediumMessagePanel(medium);
        messages->SetMediumMessageText(mediumText);
        messages->SetBigMessagePanel(big);
        messages->SetBigMessageText(bigText);
        messages->SetBigMessageFromText(fromText);
    }
    // The key is released in a frame of its own, so the next call with the same key counts as a
    // new press.
    void Press(const char* key) {
        Input::Get().ScriptKeyDown(key);
        runtime.Tick(0.02f);
        Input::Get().ScriptKeyUp(key);
        runtime.Tick(0.02f);
    }

    GameObject* medium = nullptr;
    GameObject* big = nullptr;
    Text* mediumText = nullptr;
    Text* bigText = nullptr;
    Text* fromText = nullptr;
};

TEST_F(PausingMessagesTest, EachMessageHoldsThePauseUntilItsOwnCloseAndEnterClosesTheTopmost) {
    messages->ShowMediumMessage("You got a sword");
    EXPECT_TRUE(medium->ActiveSelf());
    EXPECT_EQ(mediumText->GetText(), "You got a sword");
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    messages->ShowBigMessage("Leave the area", "Security system");
    EXPECT_EQ(bigText->GetText(), "Leave the area");
    // The sender is passed without a colon; the message system adds it.
    EXPECT_EQ(fromText->GetText(), "Security system:");

    // Two messages hold the pause at this point, so closing one must not set the time scale back.
    messages->HideMediumMessage();
    EXPECT_FALSE(medium->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the letter still holds the game";
    // Opened again after the big message, it now lies on top: the order of opening counts, not the
    // kind of message.
    messages->ShowMediumMessage("Another one");
    Press("Return");
    EXPECT_FALSE(medium->ActiveSelf()) << "the newest message is on top";
    EXPECT_TRUE(big->ActiveSelf());
    // One press closes one message, so the big one needs a second Return, and the game resumes
    // after that.
    Press("Return");
    EXPECT_FALSE(big->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(OpenPanels::AnyOpen());
}

TEST_F(PausingMessagesTest, EscapeClosesAMessageLikeAnyOtherPanel) {
    messages->ShowMediumMessage("Maximum health increased");
    EXPECT_TRUE(OpenPanels::AnyOpen());
    // The call goes to the panel list and not to the message system, yet the pause is released as
    // well.
    EXPECT_TRUE(OpenPanels::Escape());
    EXPECT_FALSE(medium->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace

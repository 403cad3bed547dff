#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/SceneFader.h"

using namespace hw;

TEST(SceneFader, TheScreenGoesBlackAndBackAndTakesTapsOnlyMeanwhile) {
    Runtime runtime;
    runtime.Service<Input>().SetScreenSize(1280, 720);
    runtime.RegisterScene("Next", [](Scene&) {});
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(0.2f);
    Transform* found = fader.transform().Find("FadeImage");
    ASSERT_NE(found, nullptr);
    GameObject* curtain = &found->gameObject();
    const Vec2 centre{640, 360};
    runtime.Tick(0.05f);
    EXPECT_EQ(UI::Get().Raycast(centre), nullptr) << "no curtain while nothing loads";

    ASSERT_TRUE(fader.LoadScene("Next"));
    runtime.Tick(0.1f);  // half way out
    EXPECT_NEAR(curtain->GetComponent<UiImage>()->Color.a, 0.5f, 1e-4);
    EXPECT_EQ(UI::Get().Raycast(centre), curtain);
    for (int i = 0; i < 3; ++i) runtime.Tick(0.1f);  // loaded, then fading in
    EXPECT_EQ(runtime.ActiveSceneName(), "Next");
    EXPECT_TRUE(fader.gameObject().ActiveInHierarchy()) << "the fader outlives the load";
    for (int i = 0; i < 3; ++i) runtime.Tick(0.1f);
    EXPECT_FALSE(fader.InProgress());
    EXPECT_EQ(UI::Get().Raycast(centre), nullptr);
}

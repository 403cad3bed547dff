/*
 * Checks that the pause belongs to its holders: time stands still while at least one component
 * holds it, and the running scale returns when the last one lets go. The pause is one shared
 * instance that outlives scene loads, whereas its holders live and die with their scenes.
 */
#include "game/platform/GamePause.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {
namespace {

// Has no behaviour; a test needs it only as something that can hold the pause.
class Holder : public Component {};

TEST(GamePause, TheGameRunsOnlyWhenNothingHoldsThePause) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    auto* message = scene.CreateObject("Message")->AddComponent<Holder>();
    auto* map = scene.CreateObject("Map")->AddComponent<Holder>();
    GamePause& pause = GamePause::Instance();

    pause.Hold(*message);
    pause.Hold(*map);
    pause.Hold(*map);  // holding twice is holding once
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // One release undoes both holds of the map, because a holder is either in or out and not
    // counted.
    pause.Release(*map);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the message still holds it";
    EXPECT_TRUE(pause.IsHeldBy(*message));
    pause.Release(*message);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    pause.Release(*message);  // releasing what is not held changes nothing
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // With no holder a new running scale applies at once. A hold covers it with 0 but does not
    // forget it.
    pause.SetRunningScale(0.5f);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    pause.Hold(*map);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    pause.Release(*map);
    EXPECT_EQ(Time::TimeScale(), 0.5f) << "the running scale comes back";
}

TEST(GamePause, AHolderThatGoesAwayLetsGoAndThePauseOutlivesSceneLoads) {
    Runtime runtime;
    runtime.RegisterScene("Next", [](Scene&) {});
    GamePause& pause = GamePause::Instance();
    auto* panel = runtime.GetScene().CreateObject("Panel")->AddComponent<Holder>();
    pause.Hold(*panel);
    runtime.LoadSceneNow("Next");  // the panel goes with its scene
    // Nobody releases the panel's hold. It has to be gone after this tick, or the game would stay
    // frozen with no one left to free it.
    runtime.Tick(0.02f);
    EXPECT_FALSE(pause.Paused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(&GamePause::Instance(), &pause);
}

}  // namespace
}  // namespace hw

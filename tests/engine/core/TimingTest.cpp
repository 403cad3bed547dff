/*
 * Drives a Runtime in small ticks and checks when timed calls, routines and fixed steps happen as
 * the time scale changes. Owner's routine logs a word after each kind of wait, so its log shows
 * how far it has got. Run counts unscaled seconds, of which scaled waits see only the scaled
 * share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {
class Owner : public Component {
public:
    std::vector<std::string> log;
    Routine Sequence() {
        log.push_back("begin");
        co_await WaitSeconds(0.5f);
        log.push_back("half");
        co_await NextFrame();
        log.push_back("frame");
        co_await WaitRealSeconds(0.1f);
        log.push_back("real");
        co_await WaitFixedStep();
        log.push_back("fixed");
        // The outer routine goes on only once the nested one has finished, hence "nested-done"
        // before "end".
        co_await Nested();
        log.push_back("end");
    }
    Routine Nested() {
        log.push_back("nested");
        co_await NextFrame();
        log.push_back("nested-done");
    }
};

struct TimingTest : ::testing::Test {
    Runtime runtime;
    // Must stay below `runtime`, since members are initialised in the order they are declared.
    Owner* owner = runtime.GetScene().CreateObject("o")->AddComponent<Owner>();
    void Run(float seconds, float dt = 0.01f) {
        // The small tolerance keeps rounding in `t` from adding an extra tick.
        for (float t = 0; t < seconds - 1e-6f; t += dt) runtime.Tick(dt);
    }
};
}  // namespace

TEST_F(TimingTest, TimedCallsWaitWhileTimeScaleIsZero) {
    int calls = 0;
    owner->Invoke("Once", 0.3f, [&] { ++calls; });
    Run(0.2f);
    Time::SetTimeScale(0);
    Run(1.0f);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    // 0.2 s had passed before the pause, so 0.11 s more reaches 0.3 s; the paused second counts
    // for nothing.
    Run(0.11f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, CancellingByNameCancelsOnlyThatName) {
    int a = 0, b = 0;
    owner->InvokeRepeating("A", 0.1f, 0.1f, [&] { ++a; });
    owner->Invoke("B", 0.25f, [&] { ++b; });
    // Stops between A's first run at 0.1 s and its second at 0.2 s, with B still to come.
    Run(0.15f);
    owner->CancelInvoke("A");
    EXPECT_FALSE(owner->IsInvoking("A"));
    EXPECT_TRUE(owner->IsInvoking("B"));
    Run(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TimingTest, RepeatingCallKeepsItsRhythm) {
    int n = 0;
    owner->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { ++n; });
    Run(1.0f);
    EXPECT_EQ(n, 4);  // 0, 0.25, 0.5, 0.75
}

TEST_F(TimingTest, RoutineWaitsResumeInOrderAndPauseAtScaleZero) {
    owner->StartCoroutine(owner->Sequence());
    // Starting a routine runs it at once up to its first wait, before any tick.
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin"}));
    Run(0.3f);
    Time::SetTimeScale(0);
    Run(2.0f);
    EXPECT_EQ(owner->log.size(), 1u);  // scaled wait holds
    Time::SetTimeScale(1);
    // Brings scaled time to 0.55 s, past the 0.5 s wait and the frame after it.
    Run(0.25f);
    ASSERT_GE(owner->log.size(), 3u);
    EXPECT_EQ(owner->log[1], "half");
    EXPECT_EQ(owner->log[2], "frame");
    Run(0.5f);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin", "half", "frame", "real", "fixed", "nested",
                                                    "nested-done", "end"}));
    EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(TimingTest, RoutineStopsWhenItsObjectIsDeactivatedOrDestroyed) {
    owner->StartCoroutine(owner->Sequence());
    owner->gameObject().SetActive(false);
    owner->gameObject().SetActive(true);
    Run(1.0f);
    EXPECT_EQ(owner->log, (std::vector<std::string>{"begin"}));

    auto* other = runtime.GetScene().CreateObject("p")->AddComponent<Owner>();
    other->StartCoroutine(other->Sequence());
    Destroy(&other->gameObject());
    Run(1.0f);
    EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(TimingTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = runtime.GetScene().CreateObject("c")->AddComponent<Counter>();
    Run(1.0f, 1 / 60.f);
    // 50 steps in a second make a step 0.02 s long, although the frames last 1/60 s.
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0);
    Run(1.0f, 1 / 60.f);
    EXPECT_EQ(c->steps, 50);
    Time::SetTimeScale(0.5f);
    Run(1.0f, 1 / 60.f);
    // At half speed one second adds 0.5 s of scaled time, which is 25 more steps.
    EXPECT_EQ(c->steps, 75);
}

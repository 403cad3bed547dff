#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Tintable.h"

using namespace hw;

namespace {
constexpr float Dt = 0.0625f;  // exact in binary, so step counts land on key times

// A door: "Lock" holds it shut, "Openning" slides its leaf up over 1 s, "Open" holds it up.
// The leaf is the child "Body/Leaf"; the lamp blinks in a looping state on layer 1.
std::shared_ptr<AnimatorController> DoorController() {
    auto lock = std::make_shared<AnimationClip>("Lock");
    lock->Position("Body/Leaf", {{0, {0, 0, 0}}});
    auto opening = std::make_shared<AnimationClip>("Openning");
    opening->Position("Body/Leaf", {{0, {0, 0, 0}}, {1, {0, 2, 0}}});
    auto open = std::make_shared<AnimationClip>("Open");
    open->Position("Body/Leaf", {{0, {0, 2, 0}}});
    auto blink = std::make_shared<AnimationClip>("Blink", true);
    blink->Scale("Lamp", {{0, {1, 1, 1}}, {0.5f, {2, 2, 2}}, {1, {1, 1, 1}}});

    auto c = std::make_shared<AnimatorController>();
    c->AddState("Lock", lock).AddState("Openning", opening).AddState("Open", open);
    c->AddState("Idle", nullptr, 1, 1).AddState("Blink", blink, 1, 1);
    return c;
}

// A platform driven by the flag "activated": true plays "Raise" and holds it, false "Sink".
std::shared_ptr<AnimatorController> FlagController() {
    auto raise = std::make_shared<AnimationClip>("Raise");
    raise->Position("", {{0, {0, 0, 0}}, {0.5f, {0, 1, 0}}});
    auto sink = std::make_shared<AnimationClip>("Sink");
    sink->Position("", {{0, {0, 1, 0}}, {0.5f, {0, 0, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Down", nullptr).AddState("Raise", raise).AddState("Sink", sink);
    c->AddTransition({"", "Raise", {{"activated", ConditionMode::If}}});
    c->AddTransition({"Raise", "Sink", {{"activated", ConditionMode::IfNot}}});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / Dt)); i < n; ++i) runtime.Tick(Dt);
    }
    float LeafY() const { return leaf->transform().LocalPosition().y; }

    Runtime runtime;
    GameObject* door = runtime.GetScene().CreateObject("Door");
    GameObject* body = runtime.GetScene().CreateObject("Body", &door->transform());
    GameObject* leaf = runtime.GetScene().CreateObject("Leaf", &body->transform());
    GameObject* lamp = runtime.GetScene().CreateObject("Lamp", &door->transform());
    Animator* animator = door->AddComponent<Animator>();
};
}  // namespace

TEST_F(AnimatorTest, NonLoopingStatePlaysOnChildPathAndHoldsItsLastPose) {
    animator->SetController(DoorController());
    EXPECT_EQ(animator->CurrentStateName(), "Lock");  // the first state is the default
    animator->Play("Openning");
    Run(0.5f);
    EXPECT_FLOAT_EQ(LeafY(), 1.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    Run(2.0f);
    EXPECT_FLOAT_EQ(LeafY(), 2.0f);
    EXPECT_TRUE(animator->IsInState("Openning"));
    EXPECT_GE(animator->NormalizedTime(), 1.0f);

    // A paused game freezes animation.
    animator->Play("Openning", 0, 0.25f);
    Time::SetTimeScale(0);
    Run(1.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, LoopingStateOnASecondLayerWraps) {
    animator->SetController(DoorController());
    ASSERT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(animator->CurrentStateName(1), "Idle");
    animator->Play("Blink", 1);
    Run(1.25f);
    EXPECT_TRUE(animator->IsInState("Blink", 1));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(1), 1.25f);
    EXPECT_FLOAT_EQ(lamp->transform().LocalScale().x, 1.5f);  // a quarter into the second pass
    EXPECT_EQ(animator->CurrentStateName(0), "Lock");        // layers run independently
    EXPECT_EQ(animator->CurrentStateName(5), "");
}

TEST_F(AnimatorTest, PlayKeepsTimeInTheSameStateUnlessRestartedAtZero) {
    animator->SetController(DoorController());
    animator->Play("Openning");
    Run(0.5f);
    animator->Play("Openning");  // already there: carries on
    Run(0.25f);
    EXPECT_FLOAT_EQ(LeafY(), 1.5f);

    animator->Play("Openning", 0, 0);  // from the beginning
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    Run(Dt);
    EXPECT_FLOAT_EQ(LeafY(), 2 * Dt);

    animator->Play("Open");
    animator->Play("Openning");  // a different state always starts at its beginning
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnAnimatorThatRestartsOnEnableBeginsAgainEachTimeItsObjectShows) {
    animator->SetController(DoorController());
    animator->Play("Openning");
    animator->Play("Blink", 1);
    Run(0.5f);
    door->SetActive(false);
    door->SetActive(true);
    Run(Dt);
    EXPECT_FLOAT_EQ(LeafY(), 1.0f + 2 * Dt);  // by default it carries on where it was

    animator->RestartOnEnable = true;
    door->SetActive(false);
    Run(0.25f);  // hidden: no time passes for it
    door->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(0), "Lock");
    EXPECT_EQ(animator->CurrentStateName(1), "Idle");
    animator->Play("Openning");
    Run(Dt);
    EXPECT_FLOAT_EQ(LeafY(), 2 * Dt);
}

TEST_F(AnimatorTest, BoolFlagDrivesTransitionsAndTheOpenPoseHolds) {
    animator->SetController(FlagController());
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("Down"));

    animator->SetBool("activated", true);
    EXPECT_TRUE(animator->GetBool("activated"));
    Run(2.0f);
    // Entered once and held: the any-state transition does not re-enter its own state.
    EXPECT_TRUE(animator->IsInState("Raise"));
    EXPECT_GE(animator->NormalizedTime(), 3.0f);
    EXPECT_FLOAT_EQ(door->transform().LocalPosition().y, 1.0f);

    animator->SetBool("activated", false);
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("Sink"));
    EXPECT_FLOAT_EQ(door->transform().LocalPosition().y, 0.5f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(door->transform().LocalPosition().y, 0.0f);

    animator->SetBool("activated", true);  // and back up again
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("Raise"));
    EXPECT_FLOAT_EQ(door->transform().LocalPosition().y, 1.0f);
}

TEST_F(AnimatorTest, ExitTimeTriggersAndSpeedParameter) {
    auto swing = std::make_shared<AnimationClip>("Swing");
    swing->Position("", {{0, {0, 0, 0}}, {1, {1, 0, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", nullptr);
    c->AddState({"Attack", swing, 1.0f, "melee_attack_speed"});
    c->AddState("Hit", swing);
    c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
    c->AddTransition({"", "Hit", {{"hurt", ConditionMode::Trigger}}});
    c->AddTransition({"Hit", "Idle", {{"speed", ConditionMode::Greater, 0.5f}}});
    animator->SetController(c);

    animator->SetFloat("melee_attack_speed", 2.0f);
    animator->Play("Attack");
    Run(0.25f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
    Run(0.25f + Dt);  // done after 0.5 s at double speed, then its exit time is taken
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetTrigger("hurt");
    Run(Dt);
    EXPECT_TRUE(animator->IsInState("Hit"));
    animator->SetFloat("speed", 0.5f);  // not above the threshold
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("Hit"));
    // The trigger was used up: leaving Hit does not bounce straight back into it.
    animator->SetFloat("speed", 0.6f);
    Run(0.25f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("never-set"), 0.0f);
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    animator->Play("Open");  // no controller yet
    animator->SetController(DoorController());
    animator->Play("Openning");
    animator->Play("Opening");  // misspelt
    animator->Play("Open", 3);
    EXPECT_TRUE(animator->IsInState("Openning"));

    AnimatorController c;
    c.AddState("A", nullptr);
    c.AddTransition({"A", "B", {}});
    c.AddState("A", nullptr);
    EXPECT_TRUE(c.Layers()[0].Transitions.empty());
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("no controller set"), std::string::npos);
    EXPECT_NE(errors[1].find("'Door' has no state \"Opening\""), std::string::npos);
    EXPECT_NE(errors[3].find("\"B\""), std::string::npos);
    EXPECT_NE(errors[4].find("added twice"), std::string::npos);
    Log::RemoveSink(sink);
}

namespace {
// Stands in for an interface image: a colour and no mesh renderer.
class Swatch : public Component, public Tintable {
public:
    Color Shown = Color::White();
    void SetTint(const Color& color) override { Shown = color; }
};
}  // namespace

TEST_F(AnimatorTest, ColourTracksTintObjectsWithoutARenderer) {
    auto fade = std::make_shared<AnimationClip>("SlowFadeIn");
    fade->MaterialColor("Lamp", {{0, Color(1, 1, 1, 0)}, {1, Color(1, 1, 1, 1)}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("SlowFadeIn", fade);
    auto* swatch = lamp->AddComponent<Swatch>();
    animator->SetController(c);
    Run(0.5f);
    EXPECT_NEAR(swatch->Shown.a, 0.5f, 1e-4);
    Run(1.0f);
    EXPECT_FLOAT_EQ(swatch->Shown.a, 1.0f);
}

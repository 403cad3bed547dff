#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/SpawnOnDestroy.h"
#include "game/display/StatusBar.h"
#include "game/room/DropAbility.h"

using namespace hw;

namespace {

// One call to the bar. The default comparison lets a test check the whole sequence at once,
// including whether a value was an initial one or an update.
struct BarCall {
    bool initial;
    float current;
    int max;
    bool operator==(const BarCall&) const = default;
};

class RecordingBar : public StatusBar {
public:
    std::vector<BarCall> calls;
    void SetValue(float currentValue, int maxValue) override { calls.push_back({false, currentValue, maxValue}); }
    void SetInitialValue(float currentValue, int maxValue) override {
        calls.push_back({true, currentValue, maxValue});
    }
};

// Takes note of the death and does nothing else, so the target stays in the scene and can still be
// hit or healed.
class CountingOwner : public Component, public IDamageableObjectDelegate {
public:
    int deaths = 0;
    void OnDeath() override { ++deaths; }
};

class DamageableObjectTest : public ::testing::Test {
protected:
    // Runs no frame, which leaves the caller room to call Setup before the automatic one.
    DamageableObject* MakeTarget(int maxHealth) {
        GameObject* o = scene.CreateObject("Target");
        auto* target = o->AddComponent<DamageableObject>();
        target->SetMaxHealthSetting(maxHealth);
        return target;
    }
    void Frame() { runtime.Tick(0.02f); }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

TEST_F(DamageableObjectTest, StartSetsUpFullHealthOnce) {
    auto* target = MakeTarget(4);
    Frame();
    EXPECT_TRUE(target->IsAlreadySetup());
    EXPECT_FLOAT_EQ(target->GetHealth(), 4.0f);

    // The owner's own Setup wins over the automatic one when it comes first.
    auto* hero = MakeTarget(10);
    // Runs ahead of the first tick, so 3 of 7 stands and the setting of 10 is not applied.
    hero->Setup(3.0f, 7);
    Frame();
    EXPECT_FLOAT_EQ(hero->GetHealth(), 3.0f);
    EXPECT_EQ(hero->GetMaxHealth(), 7);
}

TEST_F(DamageableObjectTest, DamageUpdatesTheBarAndDeathTellsTheOwnerOnce) {
    auto* target = MakeTarget(3);
    auto* owner = target->gameObject().AddComponent<CountingOwner>();
    target->SetDelegate(owner);
    auto* bar = scene.CreateObject("Bar")->AddComponent<RecordingBar>();
    Frame();
    // Attaching the bar shows the current values at once as an initial call, the first entry in
    // the list below.
    target->SetStatusBar(bar);

    target->SetDamage(1);
    target->SetDamage(0);  // only refreshes the bar
    target->SetDamage(5);  // overkill: health goes negative and shows so
    target->SetDamage(1);  // dead: ignored
    EXPECT_EQ(owner->deaths, 1);
    EXPECT_FLOAT_EQ(target->GetHealth(), -3.0f);
    // Health goes 3, 2, 2, -3. The fourth hit meets a dead target and leaves no entry, so four
    // calls are logged, counting the initial one.
    EXPECT_EQ(bar->calls, (std::vector<BarCall>{{true, 3, 3}, {false, 2, 3}, {false, 2, 3}, {false, -3, 3}}));

    // The owner decides; the object stays.
    Frame();
    Ref<GameObject> object(&target->gameObject());
    EXPECT_TRUE(object);

    // Healing works from below zero too: -3 plus 999 is capped at the maximum of 3.
    target->Heal(999);
    EXPECT_FLOAT_EQ(target->GetHealth(), 3.0f);
    EXPECT_EQ(bar->calls.back(), (BarCall{false, 3, 3}));
}

TEST_F(DamageableObjectTest, WithoutOwnerTheObjectDropsItsLootLeavesRemainsAndDestroysItself) {
    runtime.RegisterTemplate("Remains", [](Scene& s) { return s.CreateObject("Remains"); });
    runtime.RegisterTemplate("Coin", [](Scene& s) { return s.CreateObject("Coin"); });
    auto* target = MakeTarget(2);
    target->transform().SetPosition({1, 0, -2});
    target->gameObject().AddComponent<DropAbility>()->SetItems({DropInfo{"Coin", 2, 1.0f, 1.0f}});
    target->gameObject().AddComponent<SpawnOnDestroy>()->SetTemplate("Remains");
    Ref<GameObject> object(&target->gameObject());
    Frame();
    // Takes health from 2 to 1. Nothing may drop or appear until the second hit brings it to 0.
    target->SetDamage(1);
    Frame();
    EXPECT_TRUE(object);
    EXPECT_EQ(scene.Find("Remains"), nullptr);
    target->SetDamage(1);
    Frame();
    EXPECT_FALSE(object);
    GameObject* remains = scene.Find("Remains");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform().Position(), (Vec3{1, 0, -2}));
    int coins = 0;
    // Counts by name, adding 1 for each match; the drop entry asks for two coins.
    for (auto& o : scene.Objects()) coins += o->Name() == "Coin";
    EXPECT_EQ(coins, 2);
}

TEST_F(DamageableObjectTest, AnOwnerThatIsGoneCountsAsNone) {
    auto* target = MakeTarget(1);
    Ref<GameObject> object(&target->gameObject());
    GameObject* ownerObject = scene.CreateObject("Owner");
    target->SetDelegate(ownerObject->AddComponent<CountingOwner>());
    Frame();
    Destroy(ownerObject);
    Frame();
    // The target notices by itself that its owner has been destroyed and reports none, so the next
    // fatal hit takes the path without an owner.
    EXPECT_EQ(target->Delegate(), nullptr);
    target->SetDamage(1);
    Frame();
    EXPECT_FALSE(object);
}

// Runs without a bar: 5 less 3 is 2, healing 1 gives 3, and healing 10 stops at 5. Raising the
// maximum to 7 adds room but no health.
TEST_F(DamageableObjectTest, HealStopsAtTheMaximumWithOrWithoutABar) {
    auto* target = MakeTarget(5);
    Frame();
    target->SetDamage(3);
    target->Heal(1);
    EXPECT_FLOAT_EQ(target->GetHealth(), 3.0f);
    target->Heal(10);
    EXPECT_FLOAT_EQ(target->GetHealth(), 5.0f);
    target->IncreaseMaxHealth(2);
    EXPECT_EQ(target->GetMaxHealth(), 7);
    EXPECT_FLOAT_EQ(target->GetHealth(), 5.0f);
}

TEST_F(DamageableObjectTest, FloatingBarIsBuiltAboveTheObjectFromItsTemplate) {
    runtime.RegisterTemplate("HealthBar", [](Scene& s) {
        GameObject* root = s.CreateObject("HealthBar");
        // The template's own height of 1 and the additional 0.5 add up to the 1.5 expected for the
        // bar's root.
        root->transform().SetLocalPosition({0, 1, 0});
        GameObject* fill = s.CreateObject("Fill", &root->transform());
        fill->AddComponent<RecordingBar>();
        return root;
    });
    auto* target = MakeTarget(6);
    target->transform().SetPosition({2, 0, 3});
    target->SetHealthBarTemplate("HealthBar");
    target->SetHealthBarAdditionalHeight(0.5f);
    Frame();
    EXPECT_EQ(target->GetStatusBar(), nullptr) << "unhurt, no bar is built";
    EXPECT_EQ(target->transform().ChildCount(), 0);

    // The first damage builds the bar, so its initial call already shows the reduced 4 of 6.
    target->SetDamage(2);
    auto* bar = dynamic_cast<RecordingBar*>(target->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    Transform* barRoot = bar->transform().Parent();
    EXPECT_EQ(barRoot->Parent(), &target->transform());
    EXPECT_EQ(barRoot->Position(), (Vec3{2, 1.5f, 3}));
    EXPECT_EQ(bar->calls, (std::vector<BarCall>{{true, 4, 6}}));
    target->SetDamage(1);
    EXPECT_EQ(bar->calls.back(), (BarCall{false, 3, 6}));

    // Set up again by its owner: still one bar, showing the new values.
    target->Setup(3, 8);
    EXPECT_EQ(target->transform().ChildCount(), 1);
    EXPECT_EQ(bar->calls.back(), (BarCall{true, 3, 8}));
}

}  // namespace

/*
 * Traces health from a damageable holder to the floating bar above it. The holder builds its bar
 * from a named template once its health is below the maximum, then passes it each new value, and
 * the bar scales and shifts its "Fill" child to match. The tests set the holder up first, by a
 * tick or by calling Setup, and then look for the bar among its children.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/combat/DamageableObject.h"
#include "game/content/ContentTemplates.h"
#include "game/content/TemplateNames.h"
#include "game/display/StatusBarMesh.h"

using namespace hw;

namespace {
struct FloatingBar : ::testing::Test {
    Runtime runtime;
    // The template is registered before a holder exists, since holders refer to it by name alone.
    void SetUp() override { RegisterHealthBarTemplate(runtime); }
    DamageableObject* Holder(int maxHealth) {
        BuildScope build(runtime.GetScene());
        GameObject* o = runtime.GetScene().CreateObject("Crate");
        auto* health = o->AddComponent<DamageableObject>();
        health->SetMaxHealthSetting(maxHealth);
        health->SetHealthBarTemplate(TemplateNames::FloatingHealthBar);
        health->SetHealthBarAdditionalHeight(1.5f);
        return health;
    }
};
}  // namespace

TEST_F(FloatingBar, AppearsOverAHurtHolderAndShrinksTowardsItsLeftEnd) {
    DamageableObject* health = Holder(4);
    runtime.Tick(1 / 60.f);  // Start sets the holder up
    // Passing true searches inactive children too, so null means that no bar was built, not that
    // one is hidden.
    EXPECT_EQ(health->gameObject().GetComponentInChildren<StatusBarMesh>(true), nullptr)
        << "an unhurt holder shows no bar and builds none";

    health->SetDamage(1);
    auto* bar = health->gameObject().GetComponentInChildren<StatusBarMesh>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->transform().Position().y, 1.5f, 1e-5);
    Transform* fill = bar->transform().Find("Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 0.75f);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.75f);
    // Left end of the fill where the full bar's left end was.
    float leftEnd = fill->LocalPosition().x - 0.5f * bar->Width * fill->LocalScale().x;
    // Scaling works about the centre, so the fill must also move left. At 0.75 its centre sits at
    // -0.125 of the width, and -0.125 - 0.375 = -0.5, the full bar's left end.
    EXPECT_NEAR(leftEnd, -0.5f * bar->Width, 1e-5);

    // Healing stops at the maximum of 4, so the fraction is 1 and not far above it.
    health->Heal(999);
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 1.0f);
    EXPECT_FALSE(fill->gameObject().ActiveSelf()) << "healed up, the bar goes away again";
    health->SetDamage(1);
    // Healing hid the bar without discarding it; a second child would mean that another one had
    // been built.
    EXPECT_EQ(health->gameObject().transform().ChildCount(), 1) << "hurt again, the same bar shows";
    EXPECT_TRUE(fill->gameObject().ActiveSelf());
}

TEST_F(FloatingBar, AHolderSetUpHurtOrKilledInOneBlowShowsItsBar) {
    // Set up below the maximum by its owner: the bar is there from the start.
    DamageableObject* hurt = Holder(4);
    hurt->Setup(2, 4);
    auto* bar = hurt->gameObject().GetComponentInChildren<StatusBarMesh>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 0.5f);

    // A delegate keeps the dead holder: its bar shows the final, empty value.
    struct Keeper : IDamageableObjectDelegate {
        int deaths = 0;
        void OnDeath() override { ++deaths; }
    } keeper;
    DamageableObject* killed = Holder(3);
    killed->SetDelegate(&keeper);
    runtime.Tick(1 / 60.f);
    // The holder had no bar until now, so this single blow has to build one and set it to 0 of 3.
    killed->SetDamage(3);
    EXPECT_EQ(keeper.deaths, 1);
    bar = killed->gameObject().GetComponentInChildren<StatusBarMesh>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 0.0f);
    // An empty bar keeps its background visible, unlike a full one, which is hidden.
    EXPECT_TRUE(bar->transform().Find("Back")->gameObject().ActiveSelf());
}

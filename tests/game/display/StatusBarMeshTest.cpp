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
    runtime.Tick(1 / 60.f);  // Start sets the holder up with its bar
    auto* bar = health->gameObject().GetComponentInChildren<StatusBarMesh>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->transform().Position().y, 1.5f, 1e-5);
    Transform* fill = bar->transform().Find("Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FALSE(fill->gameObject().ActiveSelf()) << "an unhurt holder shows no bar";

    health->SetDamage(1);
    EXPECT_TRUE(fill->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 0.75f);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.75f);
    // Left end of the fill where the full bar's left end was.
    float leftEnd = fill->LocalPosition().x - 0.5f * bar->Width * fill->LocalScale().x;
    EXPECT_NEAR(leftEnd, -0.5f * bar->Width, 1e-5);

    health->Heal(999);
    EXPECT_FLOAT_EQ(bar->ShownFraction(), 1.0f);
    EXPECT_FALSE(fill->gameObject().ActiveSelf()) << "healed up, the bar goes away again";
}

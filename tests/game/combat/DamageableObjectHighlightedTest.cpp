/*
 * Checks that a hit swaps a renderer's material for a quarter of a second and that the same span
 * can shield the target from further hits. The fixture builds a crate whose renderer sits on a
 * child object and ticks once, so that each test starts with full health. Tests then deal damage,
 * advance the clock and compare the renderer's current material with the two the fixture created.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DamageableObjectHighlighted.h"

using namespace hw;

namespace {

class DamageableObjectHighlightedTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* o = scene.CreateObject("Crate");
        GameObject* model = scene.CreateObject("Model", &o->transform());
        renderer = model->AddComponent<MeshRenderer>();
        renderer->SetMaterial(normal);
        target = o->AddComponent<DamageableObjectHighlighted>();
        target->SetMaxHealthSetting(10);
        target->SetDefaultMaterial(normal);
        target->SetHighlightedMaterial(flash);
        target->AddRendererToChange(renderer);
        // One tick lets the target start and fill its health to 10 before the first hit.
        Advance(0.02f);
    }
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) runtime.Tick(0.02f);
    }
    // Compares pointers, so only the very material handed to the target counts as flashing, not
    // one that looks the same.
    bool Flashing() const { return renderer->Material() == flash; }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    std::shared_ptr<Material> normal = Material::Create(ShaderKind::Lit, Color::White());
    std::shared_ptr<Material> flash = Material::Create(ShaderKind::Unlit, Color::Red());
    MeshRenderer* renderer = nullptr;
    DamageableObjectHighlighted* target = nullptr;
};

// The first flash would end at 0.25 s. The hit at 0.2 s moves the end to 0.45 s, so it is still on
// at 0.4 s and off at 0.5 s.
TEST_F(DamageableObjectHighlightedTest, HitFlashesForAQuarterSecondRestartedByTheNextHit) {
    target->SetDamage(1);
    EXPECT_TRUE(Flashing());
    Advance(0.2f);
    target->SetDamage(1);
    Advance(0.2f);  // 0.4 s after the first hit: the second one keeps the flash
    EXPECT_TRUE(Flashing());
    Advance(0.1f);
    EXPECT_FALSE(Flashing());
    EXPECT_EQ(renderer->Material(), normal);
    EXPECT_FLOAT_EQ(target->GetHealth(), 8.0f);
    EXPECT_FALSE(target->immune);  // not immune unless set so
}

TEST_F(DamageableObjectHighlightedTest, ImmuneAfterHitIgnoresHitsWithinAQuarterSecond) {
    target->SetImmuneAfterHit(true);
    target->SetDamage(2);
    EXPECT_TRUE(target->immune);
    Advance(0.1f);
    target->SetDamage(2);  // ignored entirely
    EXPECT_FLOAT_EQ(target->GetHealth(), 8.0f);
    // The ignored hit at 0.1 s must not extend the shield either: restarted there, it would last
    // until 0.35 s and still be up at this check.
    Advance(0.2f);  // 0.3 s after the first hit
    EXPECT_FALSE(target->immune);
    EXPECT_FALSE(Flashing());
    target->SetDamage(2);
    EXPECT_FLOAT_EQ(target->GetHealth(), 6.0f);
    EXPECT_TRUE(Flashing());
}

TEST_F(DamageableObjectHighlightedTest, ZeroDamageAndHitsOnTheDeadStillFlash) {
    target->SetDamage(0);
    EXPECT_TRUE(Flashing());
    EXPECT_FLOAT_EQ(target->GetHealth(), 10.0f);
    Advance(0.3f);

    // Keep the dead crate around to see the flash (an owner decides its fate).
    class Keeper : public Component, public IDamageableObjectDelegate {
    public:
        void OnDeath() override {}
    };
    // Has to be set before the fatal hit, since a target without an owner destroys itself on
    // death.
    target->SetDelegate(target->gameObject().AddComponent<Keeper>());
    target->SetDamage(10);
    // Lets the fatal hit's flash run out, so that the next one can only come from the hit on the
    // dead crate. That hit leaves health at 0.
    Advance(0.3f);
    EXPECT_FALSE(Flashing());
    target->SetDamage(1);
    EXPECT_TRUE(Flashing());
    EXPECT_FLOAT_EQ(target->GetHealth(), 0.0f);
}

}  // namespace

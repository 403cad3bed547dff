/*
 * Follows one health value through the bar's outputs: text, slider, fill image, damage flash and
 * log. SetInitialValue puts a value up silently, while SetValue compares the new fraction with the
 * one already shown, so what came before decides whether a flash is due. Most tests call the bar
 * directly; the last one lets the hero's own health component drive it. Time moves only when a
 * test advances it, which is how the flash is caught midway and after its end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/display/PlayerStatusBar.h"
#include "game/platform/EffectsSetting.h"
#include "game/ui/PlayerStatusBarHud.h"
#include "tests/game/combat/HeroFixture.h"

namespace hw::test {
namespace {

// The hero's room with the HUD's bar built as "GameScene" builds it.
class PlayerStatusBarTest : public HeroFixture {
protected:
    PlayerStatusBarTest() {
        BuildScope build(scene);
        bar = BuildPlayerStatusBar(&UI::CreateCanvas("Canvas")->gameObject());
        slider = bar->GetComponent<Slider>();
        slider->AddListener([this](float) { ++notified; });
        fill = Part("FillImage")->GetComponent<UiImage>();
        text = Part("Text")->GetComponent<Text>();
        flash = Part("DamageImage");
    }
    // Looks a part up by name below the bar. A missing one is recorded as a failure under that
    // name and gives null.
    GameObject* Part(const std::string& name) {
        Transform* part = bar->transform().Find(name);
        EXPECT_NE(part, nullptr) << name;
        return part ? &part->gameObject() : nullptr;
    }
    // The object must be active and its animator in the fade state; for a hidden flash the
    // animator is not asked at all.
    bool Flashing() const {
        return flash->ActiveSelf() && flash->GetComponent<Animator>()->IsInState(PlayerStatusBar::FadeOutState);
    }
    // Matches the start of the line, so a logged change is found whatever its numbers are.
    bool LoggedSetValue() const {
        for (const std::string& line : log.Infos())
            if (line.starts_with("set value:")) return true;
        return false;
    }

    PlayerStatusBar* bar = nullptr;
    Slider* slider = nullptr;
    UiImage* fill = nullptr;
    Text* text = nullptr;
    GameObject* flash = nullptr;
    int notified = 0;
};

// The bar holds a slider; laid out over the whole screen it would swallow every tap.
TEST_F(PlayerStatusBarTest, SitsAtTheTopLeftOfTheCanvasOnly) {
    // Y grows upwards here, so the bar's right edge must stay left of 960 and its bottom edge
    // above 540.
    Rect rect = RectTransform::Of(bar->gameObject()).CanvasRect();
    EXPECT_LT(rect.XMax(), 960.0f);
    EXPECT_GT(rect.Y, 540.0f);
    EXPECT_GT(rect.Width, rect.Height);
}

TEST_F(PlayerStatusBarTest, ShowsTheNumberTheFractionAndTheLowHealthColour) {
    struct Case {
        float current;
        int max;
        const char* text;
        float fraction;
        bool red;
    };
    // The text keeps the raw number while the fraction is clamped: -2 of 5 reads "-2 / 5" but
    // fills 0. A maximum of 0 also gives 0 instead of a division. Red covers 0.3 and below; 0.4 is
    // already white.
    const Case cases[] = {
        {5, 5, "5 / 5", 1.0f, false},   {2, 5, "2 / 5", 0.4f, false},    {2.5f, 5, "2.5 / 5", 0.5f, false},
        {1, 5, "1 / 5", 0.2f, true},    {3, 10, "3 / 10", 0.3f, true},   {4, 10, "4 / 10", 0.4f, false},
        {-2, 5, "-2 / 5", 0.0f, true},  {1, 0, "1 / 0", 0.0f, true},
    };
    // One bar goes through all the cases, so the colour has to turn back to white as well as to
    // red, as between 3 / 10 and 4 / 10.
    for (const Case& c : cases) {
        bar->SetInitialValue(c.current, c.max);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_FLOAT_EQ(slider->Value(), c.fraction);
        EXPECT_FLOAT_EQ(fill->FillAmount, c.fraction);
        EXPECT_EQ(fill->Color == Color::Red(), c.red);
        EXPECT_EQ(fill->Color == Color::White(), !c.red);
        // The same through the later updates (going up or down the list).
        bar->SetValue(c.current, c.max);
        EXPECT_EQ(text->GetText(), c.text);
        EXPECT_FLOAT_EQ(slider->Value(), c.fraction);
        EXPECT_EQ(fill->Color == Color::Red(), c.red);
    }
    EXPECT_EQ(notified, 0) << "the bar sets its slider without notifying its listeners";
}

TEST_F(PlayerStatusBarTest, ALossFlashesAndLogsButTheInitialValueAndHealingDoNot) {
    bar->SetInitialValue(10, 10);
    bar->SetInitialValue(4, 10);  // a lower initial value is no loss either
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_FALSE(LoggedSetValue());

    bar->SetValue(3, 10);
    // The old value of 0.4 comes from the initial 4 of 10: SetInitialValue remembers its fraction
    // even though it neither flashes nor logs.
    EXPECT_TRUE(Logged("set value: new = 0.3 and old = 0.4"));
    EXPECT_TRUE(Flashing());
    Advance(1.0f);
    EXPECT_FALSE(flash->ActiveSelf()) << "the flash hides itself when it has faded";

    // Equal fractions are no loss, so the second 8 does not flash. SetValue still logs both calls,
    // as the lines checked below show.
    for (float health : {8.0f, 8.0f}) {  // healing, then a hit of 0
        bar->SetValue(health, 10);
        EXPECT_FALSE(flash->ActiveSelf()) << health;
    }
    EXPECT_TRUE(Logged("set value: new = 0.8 and old = 0.3"));
    EXPECT_TRUE(Logged("set value: new = 0.8 and old = 0.8"));

    bar->SetValue(7.5f, 10);
    EXPECT_TRUE(Flashing());
    Advance(0.2f);
    // A second loss mid-flash plays it again from the start.
    bar->SetValue(7, 10);
    // The flash was seen to be over within 1 s, so 0.2 s of uninterrupted play would put it at 0.2
    // or later; below 0.1 it must have restarted.
    EXPECT_LT(flash->GetComponent<Animator>()->NormalizedTime(), 0.1f);
    EXPECT_EQ(text->GetText(), "7 / 10");
}

// With calm effects chosen a loss shows on the bar without the flash.
TEST_F(PlayerStatusBarTest, CalmEffectsShowALossWithoutAFlash) {
    EffectsSetting::SetCalm(true);
    bar->SetInitialValue(10, 10);
    bar->SetValue(6, 10);
    EXPECT_FALSE(flash->ActiveSelf());
    EXPECT_EQ(text->GetText(), "6 / 10");
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
}

TEST_F(PlayerStatusBarTest, TheHeroShowsItsSavedHealthOnTheBarAndEveryHitOnIt) {
    PlayerData player;
    player.Health = 7;
    player.MaxHealth = 10;
    // The save has to come before the spawn, because the hero takes its starting health from the
    // saved data.
    GameData::SavePlayer(player);
    SpawnHero();
    EXPECT_EQ(hero.Health->GetStatusBar(), bar);
    EXPECT_EQ(text->GetText(), "7 / 10");
    EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
    EXPECT_FALSE(flash->ActiveSelf());

    // 7 - 5 leaves 2 of 10, a fraction of 0.2, which is low enough for red.
    hero.Health->SetDamage(5);
    EXPECT_EQ(text->GetText(), "2 / 10");
    EXPECT_EQ(fill->Color, Color::Red());
    EXPECT_TRUE(Flashing());
    EXPECT_TRUE(Logged("set value: new = 0.2 and old = 0.7"));
}

}  // namespace
}  // namespace hw::test

/*
 * Tests the combat buttons of the HUD: when they show, when they pulse, and what a press does to
 * the hero, the weapons and the saved flags. Tests set flags and item counts first, then build the
 * HUD and spawn the hero, since the starting look comes from that saved state. A press goes
 * through the button to the hero's weapons or jump, and one that counts also ends the pulse and
 * clears its flag. The last test builds the room's own HUD and checks that it finds its parts by
 * name.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "game/combat/BombTimerBulletController.h"
#include "game/ui/CombatHud.h"
#include "tests/game/combat/WeaponsFixture.h"

namespace hw::test {
namespace {

class InterfaceControllerTest : public WeaponsFixture {
protected:
    // The button must accept the press. That says nothing about the hero acting on it, which the
    // tests check separately.
    void Press(GameObject* button) { ASSERT_TRUE(button->GetComponent<Button>()->Press()); }
    size_t Strikes() const { return scene.FindObjectsOfType<BulletController>().size(); }
    PlayerData Armed() const {
        PlayerData record;
        record.SwordType = 1;
        record.PistolType = 1;
        record.BombsType = 1;
        return record;
    }
};

// With an empty record and nothing saved, the buttons and the medical kit icon all stay hidden.
TEST_F(InterfaceControllerTest, NewGameShowsNoIconAndNoPulse) {
    BuildHud();
    SpawnArmedHero({});
    for (GameObject* button : {meleeButton, shootButton, bombButton, jumpButton}) {
        EXPECT_FALSE(button->ActiveSelf()) << button->Name();
        EXPECT_FALSE(Pulsing(button)) << button->Name();
    }
    EXPECT_FALSE(medicalKitIcon->ActiveSelf());
}

// The hero owns no weapon here, so the melee button shows because of its saved pulse. The shoot
// button has no such flag and stays hidden.
TEST_F(InterfaceControllerTest, StartShowsTheSavedPulsesAndTheMedicalKit) {
    GameData::SetData(DataKey::MeleeClickMeButtonAnimation, 1);
    GameData::SetData(DataKey::BombClickMeButtonAnimation, 1);
    GameData::SetData(DataKey::JumpClickMeButtonAnimation, 1);
    Inventory::GetInstance().SetItemsCount(LevelObjectType::MedicalKit, 1);
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 4);
    BuildHud();
    SpawnArmedHero({});
    EXPECT_TRUE(meleeButton->ActiveSelf());
    EXPECT_TRUE(Pulsing(meleeButton));
    EXPECT_FALSE(shootButton->ActiveSelf());
    EXPECT_TRUE(bombButton->ActiveSelf());
    EXPECT_TRUE(Pulsing(bombButton));
    EXPECT_EQ(bombsCounter->GetText(), "4");
    EXPECT_TRUE(Pulsing(jumpButton));
    EXPECT_TRUE(medicalKitIcon->ActiveSelf());
}

TEST_F(InterfaceControllerTest, FirstPressStopsThePulseForGoodAndLaterPressesWriteNothing) {
    GameData::SetData(DataKey::MeleeClickMeButtonAnimation, 1);
    BuildHud();
    SpawnArmedHero(Armed());
    Press(meleeButton);
    EXPECT_FALSE(Pulsing(meleeButton));
    EXPECT_EQ(GameData::GetData(DataKey::MeleeClickMeButtonAnimation), 0);
    // A weapon that has just struck is not ready, which shows that the press reached it.
    EXPECT_FALSE(weapons->CurrentMeleeWeapon()->IsReady()) << "the press attacked";

    // A button that does not pulse leaves its flag alone.
    GameData::SetData(DataKey::RangeClickMeButtonAnimation, 1);
    Press(shootButton);
    EXPECT_EQ(GameData::GetData(DataKey::RangeClickMeButtonAnimation), 1);
}

TEST_F(InterfaceControllerTest, ButtonsDoNothingWhileTheHeroCannotAct) {
    GameData::SetData(DataKey::MeleeClickMeButtonAnimation, 1);
    GameData::SetData(DataKey::JumpClickMeButtonAnimation, 1);
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 2);
    BuildHud();
    SpawnArmedHero(Armed());
    // The buttons still take the presses, but nothing may come of them: no strike, no jump, no
    // bomb used up and no pulse ended.
    hero.Controller->SetEnabled(false);  // dead or recovering from a fall
    Press(meleeButton);
    Press(shootButton);
    Press(bombButton);
    Press(jumpButton);
    EXPECT_TRUE(weapons->CurrentMeleeWeapon()->IsReady());
    EXPECT_TRUE(weapons->CurrentPistolWeapon()->IsReady());
    // Gives a strike that had wrongly begun time to appear before the count is taken.
    Advance(0.2f);
    EXPECT_EQ(Strikes(), 0u);
    EXPECT_FALSE(hero.Controller->Flying());
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::Bomb), 2);
    EXPECT_TRUE(Pulsing(meleeButton)) << "the pulse stays until a press that counts";
    EXPECT_EQ(GameData::GetData(DataKey::MeleeClickMeButtonAnimation), 1);

    // The same press works once the controller is enabled, so the disabled controller was what
    // held it back.
    hero.Controller->SetEnabled(true);
    Press(jumpButton);
    EXPECT_TRUE(hero.Controller->Flying());
    EXPECT_FALSE(Pulsing(jumpButton));
}

// The key has to reach the same throw as the button: one bomb appears in the scene and the counter
// drops from 2 to 1.
TEST_F(InterfaceControllerTest, KeyFThrowsABombAndTheCounterFollows) {
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 2);
    BuildHud();
    SpawnArmedHero(Armed());
    EXPECT_EQ(bombsCounter->GetText(), "2");
    Input::Get().ScriptKeyDown("F");
    Frame();
    Input::Get().ScriptKeyUp("F");
    Frame();
    EXPECT_EQ(scene.FindObjectsOfType<BombTimerBulletController>().size(), 1u);
    EXPECT_EQ(bombsCounter->GetText(), "1");
}

TEST_F(InterfaceControllerTest, SettersShowHideAndAnimate) {
    BuildHud();
    SpawnArmedHero({});
    hud->SetBombButtonActive(true, true, 12);
    EXPECT_TRUE(bombButton->ActiveSelf());
    EXPECT_TRUE(Pulsing(bombButton));
    EXPECT_EQ(bombsCounter->GetText(), "12");
    // The 3 passed along with hiding is not written to the counter, which keeps the 12 from the
    // call before.
    hud->SetBombButtonActive(false, false, 3);
    EXPECT_FALSE(bombButton->ActiveSelf());
    EXPECT_EQ(bombsCounter->GetText(), "12") << "a hidden button keeps its count";

    // A controller with two empty states is enough to tell from the state name whether the icon
    // was animated. Idle is added first and is the state it starts in.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr).AddState("ScaleIn", nullptr);
    auto* iconAnimator = medicalKitIcon->GetComponent<Animator>();
    iconAnimator->SetController(controller);
    hud->SetMedicalKitIconActive(true, false);
    EXPECT_TRUE(medicalKitIcon->ActiveSelf());
    EXPECT_EQ(iconAnimator->CurrentStateName(), "Idle");
    // The icon is already visible, and asking for the animation still plays ScaleIn.
    hud->SetMedicalKitIconActive(true, true);
    EXPECT_EQ(iconAnimator->CurrentStateName(), "ScaleIn");
    hud->SetMedicalKitIconActive(false, false);
    EXPECT_FALSE(medicalKitIcon->ActiveSelf());
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

class CombatHudTest : public WeaponsFixture {};

TEST_F(CombatHudTest, RoomHudFindsItsButtonsByNameAndPulsesThem) {
    GameData::SetData(DataKey::MeleeClickMeButtonAnimation, 1);
    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();
    InterfaceController* roomHud = BuildCombatHud(scene, canvas);
    // The room's HUD replaces the fixture's.
    Destroy(&hud->gameObject());
    Destroy(jumpButton);
    Destroy(medicalKitIcon);
    // Lets the destruction take effect before the scene is searched.
    Frame();
    ASSERT_EQ(scene.FindObjectOfType<InterfaceController>(), roomHud);
    PlayerData record;
    record.SwordType = 1;
    SpawnArmedHero(record);

    GameObject* melee = scene.Find("MeleeButton");
    ASSERT_NE(melee, nullptr);
    for (const char* name : {"ShootButton", "BombButton", "JumpButton", "BombsCounter", "MedicalKitIcon"})
        EXPECT_EQ(CountNamed(name), 1) << name;
    // Find skips inactive objects, so a null result together with the count of 1 above means that
    // the button exists but is hidden.
    EXPECT_EQ(scene.Find("ShootButton"), nullptr) << "hidden until a pistol is owned";
    // The animator needs a frame to move into ClickMe, and another one after the press to fall
    // back to Idle.
    Frame();
    auto* pulse = melee->GetComponent<Animator>();
    EXPECT_EQ(pulse->CurrentStateName(), "ClickMe");

    ASSERT_TRUE(melee->GetComponent<Button>()->Press());
    Frame();
    EXPECT_EQ(pulse->CurrentStateName(), "Idle");
    EXPECT_EQ(GameData::GetData(DataKey::MeleeClickMeButtonAnimation), 0);
}

}  // namespace
}  // namespace hw::test

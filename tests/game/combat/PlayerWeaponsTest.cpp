/*
 * Checks how a player record is turned into equipped weapons, shown models and HUD buttons, and
 * what the sword, the pistol and the bombs then do in a running scene. UpdateWeapon applies a
 * record at any time, and a record handed over at spawn is applied at the start. The attack calls
 * go through the equipped ability, whose cooldown decides whether anything happens, so the tests
 * step time between calls. Bomb counts live in the shared inventory and are set before the hero is
 * spawned.
 */
#include <gtest/gtest.h>

#include "game/combat/BombTimerBulletController.h"
#include "game/room/DoorController.h"
#include "game/room/UsableObjectController.h"
#include "tests/game/combat/WeaponsFixture.h"

namespace hw::test {
namespace {

class PlayerWeaponsTest : public WeaponsFixture {
protected:
    std::vector<BulletController*> Bullets() const { return scene.FindObjectsOfType<BulletController>(); }
    // A model that does not exist counts as not shown, so a wrong name makes a positive check fail
    // instead of crashing.
    bool ModelShown(const std::string& name) const {
        Transform* model = hero.Body->transform().Find(name);
        return model && model->gameObject().ActiveSelf();
    }
};

struct SelectionCase {
    int sword, pistol, color;
    const char* strike;  // template of the equipped sword, "" for none
    const char* shot;
};

TEST_F(PlayerWeaponsTest, RecordChoosesTheAbilityTheColourAndTheModels) {
    BuildHud();
    SpawnArmedHero({});
    // The order matters. Type 0 leaves the shoot button as it was, so the case without a pistol
    // has to come before those that bring the button up.
    const SelectionCase cases[] = {
        {1, 0, 0, "SwordStrike1Color0", ""},
        {3, 2, 1, "SwordStrike3Color1", "PistolShot2Color1"},
        {2, 3, 2, "SwordStrike2Color2", "PistolShot3Color2"},
    };
    for (const SelectionCase& c : cases) {
        PlayerData record;
        record.SwordType = c.sword;
        record.PistolType = c.pistol;
        record.WeaponColor = c.color;
        weapons->UpdateWeapon(record);
        ASSERT_NE(weapons->CurrentMeleeWeapon(), nullptr);
        EXPECT_EQ(weapons->CurrentMeleeWeapon()->GetBulletTemplate(), c.strike);
        EXPECT_FLOAT_EQ(hero.Anim->GetFloat("melee_attack_speed"), weapons->CurrentMeleeWeapon()->GetAnimationSpeed());
        // Exactly one of the three models may show, so switching from sword 3 to sword 2 must also
        // hide the old one.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(ModelShown("Sword" + std::to_string(i)), i == c.sword) << c.strike << " model " << i;
        if (c.pistol == 0) {
            EXPECT_EQ(weapons->CurrentPistolWeapon(), nullptr);
            EXPECT_FALSE(shootButton->ActiveSelf());
        } else {
            ASSERT_NE(weapons->CurrentPistolWeapon(), nullptr);
            EXPECT_EQ(weapons->CurrentPistolWeapon()->GetBulletTemplate(), c.shot);
            EXPECT_NE(weapons->CurrentPistolWeapon(), weapons->CurrentMeleeWeapon());
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(ModelShown("Pistol" + std::to_string(i)), i == c.pistol);
            EXPECT_TRUE(shootButton->ActiveSelf());
        }
        EXPECT_TRUE(meleeButton->ActiveSelf());
        EXPECT_FALSE(Pulsing(meleeButton)) << "the hero shows buttons without the pulse";
    }
    // Type 0 unequips but leaves the models and the button as they were.
    weapons->UpdateWeapon({});
    EXPECT_EQ(weapons->CurrentMeleeWeapon(), nullptr);
    EXPECT_EQ(weapons->CurrentPistolWeapon(), nullptr);
    // Sword 2 comes from the last case in the table.
    EXPECT_TRUE(ModelShown("Sword2"));
    EXPECT_TRUE(meleeButton->ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PlayerWeaponsTest, StartEquipsFromTheSavedRecordAndShowsTheBombCounter) {
    BuildHud();
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 7);
    PlayerData record;
    record.PistolType = 1;
    record.BombsType = 1;
    SpawnArmedHero(record);
    // The record names no sword, so the melee slot stays empty and its button hidden while the
    // pistol and the bombs are set up.
    EXPECT_EQ(weapons->CurrentMeleeWeapon(), nullptr);
    EXPECT_FALSE(meleeButton->ActiveSelf());
    ASSERT_NE(weapons->CurrentPistolWeapon(), nullptr);
    EXPECT_TRUE(bombButton->ActiveSelf());
    EXPECT_EQ(bombsCounter->GetText(), "7");
}

TEST_F(PlayerWeaponsTest, DamagedRecordIsReportedAndLeavesTheHeroUnarmed) {
    SpawnArmedHero({});
    PlayerData record;
    record.SwordType = 9;
    record.PistolType = 1;
    record.WeaponColor = 5;
    // Each bad field is handled by itself: colour 5 falls back to 0, sword type 9 leaves the melee
    // slot empty, and the valid pistol is still equipped.
    weapons->UpdateWeapon(record);
    EXPECT_EQ(weapons->CurrentMeleeWeapon(), nullptr);
    ASSERT_NE(weapons->CurrentPistolWeapon(), nullptr);
    EXPECT_EQ(weapons->CurrentPistolWeapon()->GetBulletTemplate(), "PistolShot1Color0");
    EXPECT_EQ(log.Errors().size(), 2u) << "the colour and the sword";
    // Attacking with an empty slot must do nothing, not even spawn a strike.
    weapons->MeleeAttack();
    Frame();
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(PlayerWeaponsTest, SwordStrikesInTheFacingDirectionAndHoldsTheHeroBriefly) {
    PlayerData record;
    record.SwordType = 1;
    SpawnArmedHero(record);
    DamageableObject* ahead = Enemy({0.9f, 0, 0});
    // Stands where an unturned hero would be facing, since identity looks along +z. It keeps its
    // health only if the strike follows the turn made below.
    DamageableObject* behind = Enemy({0, 0, 0.9f});
    hero.Controller->RotateBody(Quat::AngleAxis(90.0f, Vec3::Up()));  // facing +x
    Frame();

    weapons->MeleeAttack();
    EXPECT_FALSE(weapons->CanMove());
    weapons->MeleeAttack();  // still cooling down
    // The strike that lands holds the game still for a moment of real time.
    Advance(0.3f + 0.1f);
    // One point lost for two calls: the second fell into the cooldown.
    EXPECT_FLOAT_EQ(ahead->GetHealth(), 9.0f);
    EXPECT_FLOAT_EQ(behind->GetHealth(), 10.0f);
    EXPECT_TRUE(weapons->CanMove());
    // With the earlier 0.4 s this makes 0.7 s since the first strike, enough for the sword to be
    // ready again.
    Advance(0.3f);
    weapons->MeleeAttack();
    Advance(0.3f);
    EXPECT_FLOAT_EQ(ahead->GetHealth(), 8.0f);
}

TEST_F(PlayerWeaponsTest, PistolReportsWhetherItFired) {
    PlayerData record;
    record.PistolType = 1;
    SpawnArmedHero(record);
    EXPECT_TRUE(weapons->RangeAttack());
    EXPECT_FALSE(weapons->RangeAttack()) << "cooling down";
    Advance(0.1f);
    // A single bullet for two calls shows that the refused shot spawned nothing.
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(Bullets()[0]->FriendlyTag, "Player");
    EXPECT_EQ(CountNamed("MuzzleFlash"), 1);
    Advance(0.5f);
    EXPECT_TRUE(weapons->RangeAttack());

    // An empty record takes the pistol away, so the false result now comes from the missing weapon
    // and not from the cooldown.
    weapons->UpdateWeapon({});
    EXPECT_FALSE(weapons->RangeAttack()) << "no pistol";
}

TEST_F(PlayerWeaponsTest, LastBombIsThrownThenTheHeroIsOutOfBombs) {
    BuildHud();
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 1);
    PlayerData record;
    record.BombsType = 1;
    SpawnArmedHero(record);
    weapons->BombAttack();
    // The bomb is paid for, and the counter updated, in the call itself, before a frame has run.
    EXPECT_EQ(bombsCounter->GetText(), "0");
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::Bomb), 0);
    Frame();
    EXPECT_EQ(scene.FindObjectsOfType<BombTimerBulletController>().size(), 1u);

    weapons->BombAttack();  // the throw is still cooling down: nothing at all
    // The cooldown is looked at before the bomb count; otherwise tapping during a throw would
    // already report that the bombs are gone.
    EXPECT_FALSE(Logged("Message: OutOfBombs"));
    Advance(1.0f);
    ASSERT_TRUE(weapons->BombWeapon()->IsReady());
    weapons->BombAttack();
    EXPECT_TRUE(Logged("Message: OutOfBombs"));
    EXPECT_TRUE(weapons->BombWeapon()->IsReady()) << "no bombs, no cooldown";
}

TEST_F(PlayerWeaponsTest, BombSticksWhereItLandsHurtsTheHeroByOneAndOpensEveryBombDoor) {
    Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, 3);
    PlayerData record;
    record.BombsType = 1;
    SpawnArmedHero(record);
    // Next to the expected landing spot near z = 3.5. The hero is later moved to the other side,
    // so both are about one unit from the bomb when it goes off.
    DamageableObject* enemy = Enemy({1.0f, 0, 3.5f});
    // A bomb door at the far end of the room, its rubble carrying the lock.
    GameObject* door = scene.CreateObject("Door");
    // Far from the blast, so the door cannot open merely by being near it.
    door->transform().SetPosition({0, 0, 30});
    auto* doorController = door->AddComponent<DoorController>();
    GameObject* rubble = scene.CreateObject("Rubble", &door->transform());
    rubble->SetActive(false);
    doorController->SetBombLockedObject(rubble);
    doorController->Lock(DoorStatus::BombLocked);
    // Locking puts this component on the rubble. Without this check, the later one that it is gone
    // would prove nothing.
    ASSERT_NE(rubble->GetComponent<UsableObjectController>(), nullptr);
    Frame();

    hero.Controller->RotateBody(Quat::Identity());  // facing +z
    weapons->BombAttack();
    Advance(1.2f);
    auto bombs = scene.FindObjectsOfType<BombTimerBulletController>();
    ASSERT_EQ(bombs.size(), 1u);
    // Becomes empty when the bomb is destroyed, which is how the explosion is noticed below.
    Ref<GameObject> bomb = &bombs[0]->gameObject();
    EXPECT_EQ(bomb->GetComponent<Rigidbody>(), nullptr) << "stuck on the floor";
    const Vec3 landed = bomb->transform().Position();
    EXPECT_NEAR(landed.z, 3.5f, 0.3f) << "thrown forwards";
    EXPECT_NEAR(landed.y, 0.18f, 0.1f);
    // The hero walks up to it; it stays put.
    hero.Object->transform().SetPosition({-1.0f, 0, 3.0f});
    Advance(0.5f);
    EXPECT_EQ(bomb->transform().Position(), landed);
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);

    // The bomb was still whole 1.7 s after the throw; by 2.1 s it must have gone off.
    Advance(0.4f);
    EXPECT_FALSE(bomb);
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 9.0f) << "the hero's own bomb costs 1";
    // The same blast takes 3 from an enemy's 10 but 1 from the hero.
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 7.0f);
    EXPECT_EQ(doorController->DoorStatus, DoorStatus::Opened);
    EXPECT_FALSE(rubble->ActiveSelf());
    EXPECT_EQ(rubble->GetComponent<UsableObjectController>(), nullptr) << "the lock goes with the rubble";
    EXPECT_EQ(CountNamed("BombExplosion"), 1);
}

}  // namespace
}  // namespace hw::test

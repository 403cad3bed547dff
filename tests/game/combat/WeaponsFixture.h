#pragma once
// The hero's room with the combat part of the HUD (buttons with their pulse animators, the bomb
// counter) named as the scene names them, and the hero armed as his template arms him.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayerWeapons.h"
#include "game/content/WeaponTemplates.h"
#include "game/ui/InterfaceController.h"
#include "tests/game/combat/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

class WeaponsFixture : public HeroFixture {
protected:
    WeaponsFixture() { AddFloor(-6, 6, -4, 4); }

    GameObject* HudButton(const std::string& name) {
        GameObject* button = scene.CreateObject(name);
        button->AddComponent<Button>();
        button->AddComponent<Animator>();
        button->SetActive(false);
        return button;
    }
    // The rest of the HUD beside the fixture's jump button and medical-kit icon; call before
    // the first frame so the HUD binds the buttons when it starts.
    void BuildHud() {
        BuildScope build(scene);
        meleeButton = HudButton("MeleeButton");
        shootButton = HudButton("ShootButton");
        bombButton = HudButton("BombButton");
        jumpButton->AddComponent<Button>();
        jumpButton->AddComponent<Animator>();
        bombsCounter = scene.CreateObject("BombsCounter")->AddComponent<Text>();
        medicalKitIcon->AddComponent<Animator>();
        medicalKitIcon->SetActive(false);
        hud->SetMeleeButton(meleeButton);
        hud->SetShootButton(shootButton);
        hud->SetBombButton(bombButton);
        hud->SetBombsCounter(bombsCounter);
    }
    // The hero with the saved record `player`.
    void SpawnArmedHero(const PlayerData& player, const Vec3& at = {0, 0, 0}) {
        GameData::SavePlayer(player);
        hero = BuildHero(scene, at);
        weapons = hero.Object->GetComponent<PlayerWeapons>();
        Frame();
    }
    static bool Pulsing(GameObject* button) { return button->GetComponent<Animator>()->GetBool("clickme"); }
    // Health holder with a solid box, like an enemy's.
    DamageableObject* Enemy(const Vec3& at, int health = 10) {
        BuildScope build(scene);
        GameObject* enemy = scene.CreateObject("Enemy");
        enemy->SetTag("Enemy");
        enemy->transform().SetPosition(at);
        auto* box = enemy->AddComponent<BoxCollider>();
        box->SetSize({0.6f, 1.2f, 0.6f});
        box->SetCenter({0, 0.6f, 0});
        auto* damageable = enemy->AddComponent<DamageableObject>();
        damageable->SetMaxHealthSetting(health);
        return damageable;
    }
    int CountNamed(const std::string& name) const { return test::CountNamed(scene, name); }

    GameObject* meleeButton = nullptr;
    GameObject* shootButton = nullptr;
    GameObject* bombButton = nullptr;
    Text* bombsCounter = nullptr;
    PlayerWeapons* weapons = nullptr;
};

}  // namespace hw::test

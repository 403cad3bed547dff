#pragma once
// An object that the hero's Use button acts on; its Type selects the effect and a Price above
// 0 offers it for sale. Chests, shops, key doors, terminals, teleports, map tables, the
// workbench, the generator's terminal, the aquarium. Doors attach one with their lock (key,
// bomb and hidden doors) with Price 0.
//
// Effects report through the scene's UIMessageSystem with localised texts, play their sound
// on the SoundController, and reach the HUD through Hud; each of these may be missing (a test
// room), and the effect then goes on without it. Refusals are a small message and the error
// sound (the hidden door's "Hmmm" plays nothing).

#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/combat/CombatParts.h"
#include "game/level/LevelObjectType.h"
#include "game/state/PlayerData.h"

namespace hw {

class Hud;
class UIMessageSystem;

class UsableObjectController : public Component, public BombLock {
public:
    LevelObjectType Type = LevelObjectType::None;
    int Price = 0;

    // Tuning of the template: the sound of a healing station.
    void SetOwnSound(AudioClipPtr clip) { _ownSound = std::move(clip); }

    // The effect of Type.
    void Use();

    // Chests open and record the room's collectable; every other object does nothing.
    virtual void ActivateChest() {}

    // Opens the key door this lock belongs to for good, and the lock goes.
    void UnlockDoorUsingKey();
    // A bomb went off in the room: the bomb door this lock belongs to opens for good, and the
    // lock goes with it.
    void ExplodeDoor();
    // Only the lock of a bomb door answers a blast.
    void BombExploded() override;

    void ShowNotEnoughMoneyMessage();
    // One more heart, full health, the hero saved and told.
    void IncreasePlayerHealthBy1AndSave();

    // How long after the feed goes in the aquarium's reward opens.
    static constexpr float RewardDelay = 1.0f;

    // The support room's rewards, scheduled by the aquarium.
    void ActivateHiddenFloor(int number);
    void ActivateHiddenFloor1() { ActivateHiddenFloor(1); }
    void ActivateHiddenFloor2() { ActivateHiddenFloor(2); }
    void PreActivateHiddenDoorAndSave();
    void ActivateHiddenDoor();

private:
    // Takes Price from the coins; false (and the refusal) when they do not reach.
    bool Pay();
    void Refuse(const std::string& term);
    // Writes the weapons into the player record and hands it to the hero.
    void SaveWeapons(int swordType, int pistolType, int weaponColor);
    void SmallMessage(const std::string& text) const;
    // `icon` names one of the message system's icons; none shows no icon.
    void MediumMessage(const std::string& text, SpriteShape UIMessageSystem::*icon) const;
    void BigMessage(const std::string& textTerm, const std::string& fromTerm) const;
    void SaveHero() const;
    UIMessageSystem* Messages() const;
    Hud* Interface() const;
    void UseShop();
    bool UseChest();
    bool UseTerminal();
    void UseAquarium();

    AudioClipPtr _ownSound;
};

}  // namespace hw

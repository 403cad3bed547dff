/*
 * Carries out what happens when the hero uses an object, chosen by its Type. Use offers the type
 * to the chests, then to the terminals, and hands what neither claims to the shop switch, which
 * ignores types it does not know. Shops test their limits and take the coins before giving
 * anything, so a refusal changes no data. The HUD, the message system and the hero are searched
 * for when needed and skipped if absent. Two paths end elsewhere: a bomb arrives through
 * BombExploded, and the aquarium pays its reward later through a timer.
 */
#include "game/platform/PrefStore.h"
#include "game/room/UsableObjectController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerSaver.h"
#include "game/combat/PlayerWeapons.h"
#include "game/display/Hud.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/platform/SceneFader.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/puzzle/ShootingRangeController.h"
#include "game/puzzle/ThrowFishFeedAbility.h"
#include "game/room/DoorController.h"
#include "game/room/RoomController.h"
#include "game/state/ComicChoice.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"

namespace hw {

namespace {
// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, or the loop would not end. "Costs {[PRICE]}" with
// "50" becomes "Costs 50".
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Null when the scene has no PlayerController; callers check for it.
GameObject* HeroObject() {
    auto* hero = ActiveScene().FindObjectOfType<PlayerController>();
    return hero ? &hero->gameObject() : nullptr;
}

SoundController& Sound() { return SoundController::Instance(); }
}  // namespace

UIMessageSystem* UsableObjectController::Messages() const { return ActiveScene().FindObjectOfType<UIMessageSystem>(); }
Hud* UsableObjectController::Interface() const { return ActiveScene().FindObjectOfType<Hud>(); }

void UsableObjectController::SmallMessage(const std::string& text) const {
    if (UIMessageSystem* messages = Messages()) messages->ShowSmallMessage(text);
}

// The icon is a pointer to a member, so a caller can name it without holding the message system;
// it is read from the one found here. A null icon sends an empty shape.
void UsableObjectController::MediumMessage(const std::string& text, SpriteShape UIMessageSystem::*icon) const {
    UIMessageSystem* messages = Messages();
    if (!messages) return;
    std::optional<SpriteShape> shape;
    if (icon) shape = messages->*icon;
    messages->ShowMediumMessage(text, shape);
}

// Takes localization terms, whereas SmallMessage and MediumMessage expect finished text.
void UsableObjectController::BigMessage(const std::string& textTerm, const std::string& fromTerm) const {
    if (UIMessageSystem* messages = Messages()) messages->ShowBigMessage(Localizer::Get(textTerm), Localizer::Get(fromTerm));
}

void UsableObjectController::SaveHero() const {
    if (GameObject* hero = HeroObject())
        if (auto* saver = hero->GetComponent<PlayerSaver>()) saver->Save();
}

// Takes a localization term. As it returns void, cases can leave with "return Refuse(...)" in one
// statement.
void UsableObjectController::Refuse(const std::string& term) {
    SmallMessage(Localizer::Get(term));
    Sound().Error();
}

void UsableObjectController::ShowNotEnoughMoneyMessage() {
    SmallMessage(ReplaceAll(Localizer::Get("NotEnoughGears"), "{[PRICE]}", std::to_string(Price)));
    Sound().Error();
}

// Takes the coins at once and gives no refund, so every other reason to refuse must be tested
// before it. Exactly enough is accepted: with a Price of 50, 50 coins leave 0, while 49 show the
// message and stay untouched.
bool UsableObjectController::Pay() {
    int coins = GameData::GetData(DataKey::Coins);
    if (coins < Price) {
        ShowNotEnoughMoneyMessage();
        return false;
    }
    GameData::SetData(DataKey::Coins, coins - Price);
    return true;
}

// Overwrites all three weapon fields, so a caller passes the current value for those it wants to
// keep. The rest of the player record is read afresh and survives. The hero in the scene is then
// updated from the same record, so the two agree.
void UsableObjectController::SaveWeapons(int swordType, int pistolType, int weaponColor) {
    PlayerData record = GameData::GetPlayer();
    record.SwordType = swordType;
    record.PistolType = pistolType;
    record.WeaponColor = weaponColor;
    GameData::SavePlayer(record);
    if (GameObject* hero = HeroObject())
        if (auto* weapons = hero->GetComponent<PlayerWeapons>()) weapons->UpdateWeapon(record);
}

void UsableObjectController::IncreasePlayerHealthBy1AndSave() {
    if (GameObject* hero = HeroObject()) {
        if (auto* health = hero->GetComponent<DamageableObject>()) {
            // The maximum rises before the heal, so the added point can be filled too.
            health->IncreaseMaxHealth(1);
            health->Heal(999);
        }
    }
    // Saving follows both changes, so the saver meets the new health.
    SaveHero();
    MediumMessage(Localizer::Get("MaximumHealthIncreased"), &UIMessageSystem::IconHeart);
}

// The group lives until this function ends and so spans whichever handler acts. The aquarium's
// delayed rewards run after it has closed.
void UsableObjectController::Use() {
    // What a use pays and gives (coins, items, flags, the hero, the world's record) is one change.
    PrefStore::Group change;
    // The order matters only in that UseShop has no result to report: it must come last.
    if (UseChest() || UseTerminal()) return;
    UseShop();
}

// The chests: each gives its content, then opens.
bool UsableObjectController::UseChest() {
    using enum LevelObjectType;
    Inventory& inventory = Inventory::GetInstance();
    // A copy from before any change; it supplies the weapon fields that a chest leaves as they
    // are.
    const PlayerData record = GameData::GetPlayer();
    Hud* hud = Interface();
    switch (Type) {
    case ChestSword:
        GameData::SetData(DataKey::MeleeClickMeButtonAnimation, 1);
        if (hud) hud->SetMeleeButtonActive(true, true);
        // Only the sword type changes: sword 0, pistol 1, colour 2 become 1, 1, 2.
        SaveWeapons(1, record.PistolType, record.WeaponColor);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotSword1"), &UIMessageSystem::IconWrench);
        return true;
    case ChestPistol:
        GameData::SetData(DataKey::RangeClickMeButtonAnimation, 1);
        if (hud) hud->SetRangeButtonActive(true, true);
        SaveWeapons(record.SwordType, 1, record.WeaponColor);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotPistol1"), &UIMessageSystem::IconPistol);
        return true;
    // The two type 3 weapons change the record alone; the HUD buttons and their animation flags
    // are not touched.
    case ChestPistol3:
        SaveWeapons(record.SwordType, 3, record.WeaponColor);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotPistol3"), &UIMessageSystem::IconPistol);
        return true;
    case ChestSword3:
        SaveWeapons(3, record.PistolType, record.WeaponColor);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotSword3"), &UIMessageSystem::IconSword);
        return true;
    case ChestSilverKey:
        inventory.AddItem(SilverKey, 1);
        ActivateChest();
        if (hud) hud->SetKeyIconActive(true, true);
        MediumMessage(Localizer::Get("YouGotSilverKey"), &UIMessageSystem::IconSilverKey);
        return true;
    case ChestGoldKey:
        inventory.AddItem(GoldKey, 1);
        ActivateChest();
        if (hud) hud->SetGoldKeyIconActive(true, true);
        MediumMessage(Localizer::Get("YouGotGoldKey"), &UIMessageSystem::IconGoldKey);
        return true;
    // The three heart chests give the same reward. Only the two support ones also set a flag,
    // which RoomController::SetupSupportRoom reads to show the chest opened and its floor open.
    case ChestHeart:
    case ChestHeartSupportDeveloper1:
    case ChestHeartSupportDeveloper2:
        IncreasePlayerHealthBy1AndSave();
        ActivateChest();
        if (Type == ChestHeartSupportDeveloper1) GameData::SetData(DataKey::SupportRoomChestActivated1, 1);
        if (Type == ChestHeartSupportDeveloper2) GameData::SetData(DataKey::SupportRoomChestActivated2, 1);
        return true;
    case ChestMoney50:
    case ChestMoney100: {
        // The same amount goes into the purse and the message: 30 coins and ChestMoney50 give 80
        // coins and a text with 50.
        const int amount = Type == ChestMoney50 ? 50 : 100;
        GameData::SetData(DataKey::Coins, GameData::GetData(DataKey::Coins) + amount);
        ActivateChest();
        SmallMessage(ReplaceAll(Localizer::Get("YouGotGears"), "{[COUNT]}", std::to_string(amount)));
        return true;
    }
    case ChestPersonalMap:
        // Stored under the chest's own type, as are the recipes and the boots, so a later
        // inventory check must ask for that value. The key chests add a separate key item instead.
        inventory.AddItem(ChestPersonalMap, 1);
        GameData::SetData(DataKey::MapClickMeButtonAnimation, 1);
        if (hud) hud->SetMapButtonActive(true, true);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotPersonalMap"), nullptr);
        return true;
    case ChestPersonalTeleportRecipe:
        inventory.AddItem(ChestPersonalTeleportRecipe, 1);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotPersonalTeleporterBlueprint"), nullptr);
        return true;
    case ChestRocketBoots:
        inventory.AddItem(ChestRocketBoots, 1);
        GameData::SetData(DataKey::JumpClickMeButtonAnimation, 1);
        if (hud) hud->SetJumpButtonActive(true, true);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotRocketBoots"), nullptr);
        return true;
    case ChestBackpackRecipe:
        inventory.AddItem(ChestBackpackRecipe, 1);
        ActivateChest();
        MediumMessage(Localizer::Get("YouGotBackpackBlueprint"), nullptr);
        return true;
    // False passes the type on to UseTerminal.
    default: return false;
    }
}

// The information terminals: a letter each, or a change of the weapons' colour.
bool UsableObjectController::UseTerminal() {
    using enum LevelObjectType;
    const PlayerData record = GameData::GetPlayer();
    switch (Type) {
    // The letters change no data; the first term is the text, the second the sender.
    case InfoTerminal1: BigMessage("InfoTerminalMessage1", "FromSecuritySystem"); return true;
    case InfoTerminal2: BigMessage("InfoTerminalMessage2", "FromDeveloper"); return true;
    case InfoTerminal3: BigMessage("InfoTerminalMessage3", "FromDeveloper"); return true;
    case InfoTerminal4: BigMessage("InfoTerminalMessage4", "FromDeveloper"); return true;
    case InfoTerminal5: BigMessage("InfoTerminalMessage5-android", "FromDeveloper"); return true;
    case InfoTerminal6: BigMessage("InfoTerminalMessage6", "FromDeveloper"); return true;
    case InfoTerminalWeaponColorChangerMain: BigMessage("InfoTerminalColor", "FromDeveloper"); return true;
    case InfoTerminalHintGoBack: BigMessage("InfoTerminalHintGoBack", "FromDeveloper"); return true;
    case InfoTerminalWeaponColorChanger1:
    case InfoTerminalWeaponColorChanger2:
    case InfoTerminalWeaponColorChanger3: {
        // The colours do not follow the terminal numbers: terminal 1 gives 1, terminal 2 gives 0,
        // terminal 3 gives 2.
        const int colour = Type == InfoTerminalWeaponColorChanger1 ? 1 : Type == InfoTerminalWeaponColorChanger2 ? 0 : 2;
        SaveWeapons(record.SwordType, record.PistolType, colour);
        SmallMessage(Localizer::Get("ColorChanged"));
        return true;
    }
    case InfoTerminalRateUs:
        if (Hud* hud = Interface()) hud->OpenRateUsMenu();
        // True even without a HUD, since the type has been recognized and must not go on to
        // UseShop.
        return true;
    default: return false;
    }
}

// Shops, doors and the room's machines.
void UsableObjectController::UseShop() {
    using enum LevelObjectType;
    Inventory& inventory = Inventory::GetInstance();
    Hud* hud = Interface();
    switch (Type) {
    case MedicineShop:
        // One kit is the limit, tested before Pay so that a hero who has one keeps the coins.
        if (inventory.HasItem(MedicalKit)) return Refuse("YouFullOfMedicalKit");
        if (!Pay()) return;
        inventory.AddItem(MedicalKit, 1);
        if (hud) hud->SetMedicalKitIconActive(true, true);
        SmallMessage(Localizer::Get("YouGotMedicalKit"));
        Sound().OpenChest();
        return;
    case Heal:
        if (_ownSound) Sound().PlayClip(_ownSound);
        if (GameObject* hero = HeroObject())
            if (auto* health = hero->GetComponent<DamageableObject>()) health->Heal(999);
        SmallMessage(Localizer::Get("HealthRestored"));
        return;
    case ElectricGenerator:
        if (auto* generator = gameObject().GetComponentInParent<RoomElectricGenerator>()) generator->TurnOnAndSave();
        return;
    case BombShop: {
        // The backpack decides the limit, which serves the fullness test, the refill and the
        // number shown on the HUD.
        const int capacity = inventory.HasItem(Backpack) ? GameData::MaxBombsCountWithBackpack
                                                         : GameData::MaxBombsCountWithoutBackpack;
        if (inventory.ItemCount(Bomb) >= capacity) return Refuse("YouFullOfBombs");
        if (!Pay()) return;
        // Sets the count instead of adding to it: one Price buys a full refill, whether one bomb
        // is missing or all are.
        inventory.SetItemsCount(Bomb, capacity);
        const int progress = GameData::GetData(DataKey::StorylineProgress);
        // Only a first purchase moves the story on and sets the bomb type. Progress 0 or 1 becomes
        // 2; a later value such as 5 is not lowered.
        if (progress <= 1) {
            GameData::SetData(DataKey::StorylineProgress, 2);
            PlayerData record = GameData::GetPlayer();
            record.BombsType = 1;
            GameData::SavePlayer(record);
        }
        GameData::SetData(DataKey::BombClickMeButtonAnimation, 1);
        // Uses the progress read before the update, so the first purchase still passes true here
        // although the stored value is already 2.
        if (hud) hud->SetBombButtonActive(true, progress < 2, capacity);
        SmallMessage(Localizer::Get("YouGotBombs"));
        Sound().OpenChest();
        return;
    }
    case Teleport:
        SaveHero();
        if (hud) {
            // Set before the map opens. MapTable uses the same switch with false, so each case
            // states its own mode.
            hud->SetMapTeleportation(true);
            hud->OpenMap();
        }
        return;
    case MapTable:
        if (hud) {
            hud->SetMapTeleportation(false);
            hud->OpenMap();
        }
        return;
    // Using this door gives only the hint; BombExploded opens it.
    case LockedBombDoor: return Refuse("BombLockedDoorTip");
    case LockedSilverDoor:
        if (!inventory.HasItem(SilverKey)) return Refuse("SilverKeyLockedDoorTip");
        // The key is spent only after the check above, and before the icon is refreshed, so the
        // icon reflects what is left: two keys become one and it stays on.
        inventory.UseItem(SilverKey);
        UnlockDoorUsingKey();
        // A second key keeps its icon.
        if (hud) hud->SetKeyIconActive(inventory.HasItem(SilverKey), false);
        return;
    case LockedGoldDoor:
        if (!inventory.HasItem(GoldKey)) return Refuse("GoldKeyLockedDoorTip");
        inventory.UseItem(GoldKey);
        UnlockDoorUsingKey();
        if (hud) hud->SetGoldKeyIconActive(inventory.HasItem(GoldKey), false);
        return;
    // No way through from here: hidden doors are opened by ActivateHiddenDoor, after premium feed
    // has gone into the aquarium.
    case HiddenDoor: SmallMessage(Localizer::Get("Hmmm")); return;
    case Workbench:
        if (hud) hud->OpenCraftingMenu();
        return;
    case ShootingRangeTerminal:
        if (!Pay()) return;
        if (auto* range = ActiveScene().FindObjectOfType<ShootingRangeController>()) range->StartShooting();
        return;
    case FinalBossComputer: {
        SceneFader& fader = SceneFader::Instance();
        fader.SetFadeTime(2.5f);
        fader.SetShowLoadingText(true);
        // Chosen before the load is requested, so the value is in place when the next scene
        // starts.
        ComicChoice::ComixNumber = 2;
        fader.LoadScene("ComixScene");
        return;
    }
    case Aquarium: return UseAquarium();
    case HeartsShop:
        // The shop's own type serves as an inventory item that counts purchases. With 2 bought a
        // third is allowed; at 3 the shop refuses before taking coins.
        if (inventory.ItemCount(HeartsShop) >= 3) return Refuse("BoughtAllHearts");
        if (!Pay()) return;
        inventory.AddItem(HeartsShop, 1);
        IncreasePlayerHealthBy1AndSave();
        Sound().OpenChest();
        return;
    case FishFeedShop:
        if (hud) hud->OpenFishFeedShop();
        return;
    default: return;
    }
}

// The caller has already checked and spent the key. The door is looked up from this object through
// its parents.
void UsableObjectController::UnlockDoorUsingKey() {
    if (auto* door = gameObject().GetComponentInParent<DoorController>()) door->UnlockWithAnimationAndSave();
    Sound().DoorOpen();
    // Removes this component, not its object, so the opened door no longer offers this use.
    // Removal waits for the end of the frame, which lets the calling case finish its HUD update.
    Destroy(this);
}

void UsableObjectController::BombExploded() {
    // Other types ignore the blast, so a bomb cannot open a door that needs a key.
    if (Type == LevelObjectType::LockedBombDoor) ExplodeDoor();
}

void UsableObjectController::ExplodeDoor() {
    if (auto* door = gameObject().GetComponentInParent<DoorController>()) door->UnlockWithAnimationAndSave();
    Sound().Explosion();
    Destroy(this);
}

// The first feed the hero holds, regular before tasty before premium, goes into the water; its
// reward opens a second later. The saved flags are set at once, so leaving within that second
// loses nothing: the room opens the floor on the next visit.
void UsableObjectController::UseAquarium() {
    using enum LevelObjectType;
    Inventory& inventory = Inventory::GetInstance();
    // None stands for no feed found, and is tested after the loop.
    LevelObjectType feed = None;
    for (LevelObjectType kind : {FishFeedRegular, FishFeedTasty, FishFeedPremium}) {
        if (inventory.HasItem(kind)) {
            feed = kind;
            break;
        }
    }
    if (feed == None) return Refuse("NoFishFeed");

    const Vec3 aquarium = transform().Position();
    // The feed lands 2 units from the aquarium towards negative z, unless the regular feed
    // replaces this point with a random one. For an aquarium at (10, 0, 5) that is (10, 0, 3), or
    // x from 8.5 to 11.5 and z from 2.5 to 4.
    Vec3 into = aquarium - Vec3{0, 0, 2};
    if (feed == FishFeedRegular) {
        GameData::SetData(DataKey::SupportRoomFloorActivated1, 1);
        Invoke("ActivateHiddenFloor1", RewardDelay, [this] { ActivateHiddenFloor1(); });
        into = aquarium + Vec3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-2.5f, -1.0f)};
    } else if (feed == FishFeedTasty) {
        GameData::SetData(DataKey::SupportRoomFloorActivated2, 1);
        Invoke("ActivateHiddenFloor2", RewardDelay, [this] { ActivateHiddenFloor2(); });
    } else {
        // Premium feed has no flag of its own; the door's unlocking in the world record keeps the
        // reward instead.
        PreActivateHiddenDoorAndSave();
        Invoke("ActivateHiddenDoor", RewardDelay, [this] { ActivateHiddenDoor(); });
    }
    inventory.UseItem(feed);
    GameObject* hero = HeroObject();
    auto* thrower = gameObject().GetComponentInParent<ThrowFishFeedAbility>();
    // The throw starts half a unit above the hero's position. It is only for show: without a hero
    // or a thrower the feed is still spent and the reward still comes.
    if (hero && thrower) thrower->Throw(hero->transform().Position() + Vec3{0, 0.5f, 0}, into);
}

void UsableObjectController::ActivateHiddenFloor(int number) {
    // Each hidden floor in the scene is told the number, 1 or 2, the same numbers SetupSupportRoom
    // uses to restore them.
    for (auto* floor : ActiveScene().FindObjectsOfType<HiddenActivatableFloorController>()) floor->Activate(number);
    SmallMessage(Localizer::Get("ThankYou"));
}

// Changes only the world record. The doors in the scene keep the status Hidden, which
// ActivateHiddenDoor needs to find them when the delay is over.
void UsableObjectController::PreActivateHiddenDoorAndSave() {
    auto* room = ActiveScene().FindObjectOfType<RoomController>();
    if (!room) return;
    WorldData& world = WorldData::GetWorld();
    for (const Ref<DoorController>& door : room->Doors)
        if (door && door->DoorStatus == DoorStatus::Hidden)
            world.UnlockDoor(GameData::GetCurrentRoomCoordinates(), door->DestinationRoomCoordinate);
    // One save after the loop covers all the doors unlocked in it.
    world.Save();
}

void UsableObjectController::ActivateHiddenDoor() {
    auto* room = ActiveScene().FindObjectOfType<RoomController>();
    if (room) {
        for (const Ref<DoorController>& door : room->Doors) {
            // Skips empty references and doors that are already visible, so the sound plays once
            // for each door opened here.
            if (!door || door->DoorStatus != DoorStatus::Hidden) continue;
            door->UnlockWithAnimationAndSave();
            Sound().DoorOpen();
        }
    }
    // Shown even when no room or hidden door was found, as a reply to the feed.
    SmallMessage(Localizer::Get("ThankYou"));
}

}  // namespace hw

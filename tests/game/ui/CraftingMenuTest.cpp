/*
 * Drives the workbench's crafting panel through its four recipes: sword, pistol, backpack and
 * personal teleport. Start saves a player record and a coin count, enters the room and opens the
 * panel, which sets the look of its buttons at that point. The tests then click buttons and check
 * the coins, the player record, the inventory and the sounds played. The look is fixed at the
 * first showing while a click checks the current state, so the order of saving, opening and
 * clicking matters. A separate test covers how the inventory menu turns a yaw into a rotation for
 * a placed object.
 */
#include "game/ui/CraftingMenuController.h"

#include <gtest/gtest.h>

#include "game/display/UIMessageSystem.h"
#include "game/presentation/SoundController.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/InventoryMenuController.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

// The crafting panel of the real game scene (room 88), opened as the workbench opens it.
class CraftingMenuTest : public RoomFixture {
protected:
    // The record and the coins are saved before the room is entered, because the panel settles its
    // recipes when it is first shown. Items a recipe depends on must likewise be in the inventory
    // before this call.
    void Start(PlayerData record, int coins) {
        GameData::SavePlayer(record);
        GameData::SetData(DataKey::Coins, coins);
        Enter({3, 0});
        auto* hud = scene().FindObjectOfType<InterfaceController>();
        ASSERT_NE(hud, nullptr);
        hud->OpenCraftingMenu();
        crafting = scene().FindObjectOfType<CraftingMenuController>();
        ASSERT_NE(crafting, nullptr);
    }
    static PlayerData Weapons(int sword, int pistol) {
        PlayerData record;
        record.SwordType = sword;
        record.PistolType = pistol;
        return record;
    }
    enum class Look { Available, Locked, Crafted };
    // The crafted mark is tested first, so it wins whatever the lock node shows. Available means
    // that neither node is active.
    Look LookOf(int number) {
        CraftingMenuButtonController* button = crafting->Button(number);
        if (button->ActivatedNode()->ActiveSelf()) return Look::Crafted;
        return button->LockedNode()->ActiveSelf() ? Look::Locked : Look::Available;
    }
    // The count runs on across clicks and rooms, so tests compare it with a value taken
    // beforehand.
    int Errors() { return SoundController::Instance().PlayedCount(SoundEffect::Error); }

    CraftingMenuController* crafting = nullptr;
};

TEST_F(CraftingMenuTest, PricesOfTheFourRecipes) {
    EXPECT_EQ(CraftingMenuController::GetPrice(1), 100);
    EXPECT_EQ(CraftingMenuController::GetPrice(2), 100);
    EXPECT_EQ(CraftingMenuController::GetPrice(3), 200);
    EXPECT_EQ(CraftingMenuController::GetPrice(4), 250);
    // A number without a recipe costs 0.
    EXPECT_EQ(CraftingMenuController::GetPrice(5), 0);
}

// A weapon recipe raises level 1 to level 2: level 0 is locked, 1 is available and 2 counts as
// crafted. The backpack needs its blueprint, and owning the personal teleport marks its recipe as
// crafted.
TEST_F(CraftingMenuTest, TheFirstShowingSetsEachRecipeByItsPrecondition) {
    Inventory::GetInstance().AddItem(LevelObjectType::PersonalTeleport, 1);
    Start(Weapons(2, 1), 0);
    EXPECT_EQ(LookOf(1), Look::Crafted);
    EXPECT_EQ(LookOf(2), Look::Available);
    EXPECT_EQ(LookOf(3), Look::Locked) << "no blueprint";
    EXPECT_EQ(LookOf(4), Look::Crafted);

    // A blueprint found while the panel stays loaded unlocks its recipe at the next room only.
    Inventory::GetInstance().AddItem(LevelObjectType::ChestBackpackRecipe, 1);
    // Hiding and showing the panel does not work out the looks again; entering the room anew
    // through Start does.
    crafting->gameObject().SetActive(false);
    crafting->gameObject().SetActive(true);
    EXPECT_EQ(LookOf(3), Look::Locked);
    Start(Weapons(0, 0), 0);
    EXPECT_EQ(LookOf(3), Look::Available);
    EXPECT_EQ(LookOf(1), Look::Locked);
    EXPECT_EQ(LookOf(2), Look::Locked);
}

TEST_F(CraftingMenuTest, ASwordUpgradeNeedsItsHundredCoins) {
    // One coin short of the price of 100. The click must leave both the level and the coins as
    // they were.
    Start(Weapons(1, 0), 99);
    int errors = Errors();
    crafting->ButtonClicked(1);
    EXPECT_EQ(Errors(), errors + 1);
    EXPECT_EQ(GameData::GetPlayer().SwordType, 1);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 99);
    EXPECT_EQ(LookOf(1), Look::Available);

    // Exactly the price is enough and leaves 0 coins.
    GameData::SetData(DataKey::Coins, 100);
    const int big = SoundController::Instance().PlayedCount(SoundEffect::SuccessBig);
    crafting->ButtonClicked(1);
    EXPECT_EQ(GameData::GetPlayer().SwordType, 2);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 0);
    EXPECT_EQ(LookOf(1), Look::Crafted);
    EXPECT_EQ(SoundController::Instance().PlayedCount(SoundEffect::SuccessBig), big + 1);

    errors = Errors();
    crafting->ButtonClicked(1);
    crafting->ButtonClicked(3);  // locked: no blueprint
    EXPECT_EQ(Errors(), errors + 2) << "crafted and locked recipes only buzz";
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 0);
}

TEST_F(CraftingMenuTest, ABetterWeaponFoundWhileThePanelIsLoadedIsNotDowngraded) {
    // With 300 coins the price of 100 is covered, so the refusal below can only come from the
    // better sword. The button was set up for level 1 and a craft would write level 2 over level
    // 3.
    Start(Weapons(1, 1), 300);
    GameData::SavePlayer(Weapons(3, 1));  // a chest with the level-3 sword meanwhile
    crafting->ButtonClicked(1);
    EXPECT_EQ(GameData::GetPlayer().SwordType, 3);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 300);
    EXPECT_TRUE(scene().FindObjectOfType<UIMessageSystem>()->MediumMessageShown());
}

TEST_F(CraftingMenuTest, TheBackpackAndTheTeleportAreAddedAndTheTeleportButtonPulses) {
    Inventory::GetInstance().AddItem(LevelObjectType::ChestBackpackRecipe, 1);
    Inventory::GetInstance().AddItem(LevelObjectType::ChestPersonalTeleportRecipe, 1);
    // 450 is the exact sum of both recipes, 200 + 250, so the coins must end at 0.
    Start(Weapons(0, 0), 450);
    crafting->ButtonClicked(3);
    crafting->ButtonClicked(4);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 0);
    EXPECT_TRUE(Inventory::GetInstance().HasItem(LevelObjectType::Backpack));
    EXPECT_TRUE(Inventory::GetInstance().HasItem(LevelObjectType::PersonalTeleport));
    EXPECT_TRUE(Inventory::GetInstance().HasItem(LevelObjectType::ChestBackpackRecipe)) << "blueprints stay";
    EXPECT_EQ(GameData::GetData(DataKey::TeleportClickMeButtonAnimation), 1);
    GameObject* teleport = nullptr;
    // Walks the whole object list so that a hidden button is still found and fails the check for
    // being active, not the one for existing.
    for (const auto& object : scene().Objects())
        if (object->Name() == "TeleportButton") teleport = object.get();
    ASSERT_NE(teleport, nullptr);
    EXPECT_TRUE(teleport->ActiveSelf());
}

// Each quarter turn includes its lower bound: 45 up to 135 gives 90, 135 up to 225 gives 0, 225 up
// to 315 gives 270, and the rest gives 180. A negative yaw wraps round, so -45 counts as 315 and
// gives 180.
TEST(InventoryMenuController, TheBodysYawChoosesThePlacedRotation) {
    const std::pair<float, int> cases[] = {{0, 180},  {-45, 180}, {44.9f, 180}, {45, 90},   {100, 90}, {135, 0},
                                           {224, 0},  {225, 270}, {314, 270},   {315, 180}, {359, 180}};
    for (auto [yaw, rotation] : cases) EXPECT_EQ(InventoryMenuController::RotationForYaw(yaw), rotation) << yaw;
}

}  // namespace
}  // namespace hw

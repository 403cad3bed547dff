/*
 * Pins down how the shared inventory counts items and what it leaves in the store. AddItem and
 * UseItem change the in-memory Collection and write it as JSON under one key, and GetInstance
 * reads that text back once the caches are dropped. Counts are not clamped, so an entry may stand
 * at zero or below; having an entry and having some of the item are separate questions.
 */
#include <gtest/gtest.h>

#include "game/state/Inventory.h"
#include "tests/game/state/StateFixture.h"

namespace hw::test {
namespace {

using InventoryTest = StateFixture;
using enum LevelObjectType;

TEST_F(InventoryTest, AddItemCreatesOneEntryAndAddsToIt) {
    Inventory& inventory = Inventory::GetInstance();
    inventory.AddItem(Bomb, 3);
    EXPECT_TRUE(LoggedInfo("Bomb count = 3"));
    inventory.AddItem(Bomb, 2);
    EXPECT_TRUE(LoggedInfo("Bomb count = 5"));

    EXPECT_EQ(inventory.Collection, (std::vector<InventoryItem>{{Bomb, 5}}));
    const std::string json = Store().GetString("inventory-data");
    // The type is saved as its enum number, 36 for Bomb, so renumbering the enum would change what
    // existing saves mean.
    EXPECT_EQ(json, R"({"Collection":[{"Type":36,"Count":5}]})");
    EXPECT_TRUE(LoggedInfo("Saving inventory. " + json));
}

TEST_F(InventoryTest, NegativeCountsLowerTheCountAndKeepTheEntry) {
    Inventory& inventory = Inventory::GetInstance();
    inventory.AddItem(SilverKey, 1);
    inventory.AddItem(SilverKey, -1);
    // HasItem asks whether an entry exists, not whether its count is positive: 1 - 1 leaves an
    // entry of 0, and two more off it leave -2.
    EXPECT_TRUE(inventory.HasItem(SilverKey));
    EXPECT_EQ(inventory.ItemCount(SilverKey), 0);
    inventory.AddItem(SilverKey, -2);
    EXPECT_EQ(inventory.ItemCount(SilverKey), -2);

    inventory.SetItemsCount(Bomb, 0);
    EXPECT_TRUE(inventory.HasItem(Bomb));
    EXPECT_EQ(inventory.ItemCount(Bomb), 0);
    inventory.SetItemsCount(Bomb, 7);
    EXPECT_EQ(inventory.ItemCount(Bomb), 7);
    EXPECT_TRUE(LoggedInfo("Bomb count = 7"));
    EXPECT_EQ(inventory.Collection.size(), 2u);
}

TEST_F(InventoryTest, UseItemTakesOneAndTheLastRemovesTheEntry) {
    Inventory& inventory = Inventory::GetInstance();
    inventory.AddItem(MedicalKit, 2);
    inventory.AddItem(GoldKey, 1);
    inventory.UseItem(MedicalKit);
    EXPECT_EQ(inventory.ItemCount(MedicalKit), 1);
    inventory.UseItem(MedicalKit);
    EXPECT_FALSE(inventory.HasItem(MedicalKit));
    EXPECT_EQ(inventory.ItemCount(MedicalKit), 0);
    EXPECT_EQ(Store().GetString("inventory-data"), R"({"Collection":[{"Type":42,"Count":1}]})");

    // A zero or negative entry goes with one use too.
    inventory.SetItemsCount(Bomb, 0);
    inventory.UseItem(Bomb);
    EXPECT_FALSE(inventory.HasItem(Bomb));

    // With the key deleted, any write would show. Using an item that has no entry changes nothing
    // and saves nothing.
    Store().DeleteKey("inventory-data");
    inventory.UseItem(Backpack);
    EXPECT_FALSE(Store().HasKey("inventory-data"));
    EXPECT_EQ(inventory.Collection, (std::vector<InventoryItem>{{GoldKey, 1}}));
}

TEST_F(InventoryTest, SharedInventoryIsLoadedFromTheStoreInOrderOfFirstAddition) {
    Inventory& inventory = Inventory::GetInstance();
    EXPECT_EQ(&Inventory::CheckInstance(), &inventory);
    inventory.AddItem(FishFeedTasty, 1);
    inventory.AddItem(HeartsShop, 2);
    inventory.AddItem(FishFeedTasty, 4);

    // Forces the next GetInstance to read the stored text. The second addition of FishFeedTasty
    // joined its first entry, 1 + 4 = 5, and so kept its place ahead of HeartsShop.
    GameData::DropCaches();
    const Inventory& reloaded = Inventory::GetInstance();
    EXPECT_EQ(reloaded.Collection, (std::vector<InventoryItem>{{FishFeedTasty, 5}, {HeartsShop, 2}}));
}

TEST_F(InventoryTest, StoredDuplicatesAnswerByTheFirstEntry) {
    // Lookups stop at the first match. Two uses take the first entry from 2 to 1 and then remove
    // it, which uncovers the second entry with its 9.
    Store().SetString("inventory-data", R"({"Collection":[{"Type":36,"Count":2},{"Type":36,"Count":9}]})");
    Inventory& inventory = Inventory::GetInstance();
    EXPECT_EQ(inventory.ItemCount(Bomb), 2);
    inventory.UseItem(Bomb);
    inventory.UseItem(Bomb);
    EXPECT_EQ(inventory.ItemCount(Bomb), 9);
}

TEST_F(InventoryTest, DamagedInventoryRecordIsLoggedAndReadAsEmpty) {
    const std::string damaged = R"({"Collection":[{"Type":36,"Count":)";
    Store().SetString("inventory-data", damaged);
    EXPECT_TRUE(Inventory::GetInstance().Collection.empty());
    // The parse error, and the text kept where the next save does not reach it.
    ASSERT_EQ(Recorder.Errors().size(), 2u);
    EXPECT_NE(Recorder.Errors()[0].find("inventory-data"), std::string::npos) << Recorder.Errors()[0];
    EXPECT_EQ(Store().GetString("inventory-data-unreadable"), damaged);

    // A field of the wrong type falls back to its default; the other entries still read.
    Store().SetString("inventory-data", R"({"Collection":[{"Type":"bomb","Count":3},{"Type":3,"Count":1}]})");
    // Replaces the inventory already in memory with one read from the new text; without it the
    // empty one from above would still answer.
    Inventory::CreateInstance();
    EXPECT_EQ(Inventory::GetInstance().ItemCount(SilverKey), 1);
}

TEST_F(InventoryTest, TypeNamesInTheLogIncludeUnknownNumbers) {
    Inventory::GetInstance().AddItem(InfoTerminalHintGoBack, 1);
    Inventory::GetInstance().AddItem(static_cast<LevelObjectType>(500), 2);
    EXPECT_TRUE(LoggedInfo("InfoTerminalHintGoBack count = 1"));
    EXPECT_TRUE(LoggedInfo("500 count = 2"));
}

}  // namespace
}  // namespace hw::test

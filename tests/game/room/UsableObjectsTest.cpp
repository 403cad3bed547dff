// The usable objects in real rooms: the fixture rooms of tests/data/usable each hold one
// object two cells ahead of the spawn point (room 88 a second chest to the side).

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/display/UIMessageSystem.h"
#include "game/presentation/SoundController.h"
#include "game/room/ChestUsableObjectController.h"
#include "game/room/UsableObjectController.h"
#include "game/room/UsableObjectsDetector.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

// Tests call Use() and Take() directly or walk the hero into reach. Then they read the result from
// the widgets, the inventory and the saved data rather than from return values.
class UsableObjectsTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Set before a test calls Enter, so the rooms it enters come from the fixture levels and
        // not from the game's own.
        Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/usable");
        // The result is dropped. The call is made for the Input that WalkUp and the tests then
        // reach through Input::Get().
        _runtime->Service<Input>();
    }
    // Gives the first usable of that type, or null when the scene has none. Tests also read the
    // null as the sign that an object can no longer be used.
    UsableObjectController* Usable(LevelObjectType type) {
        for (auto* usable : scene().FindObjectsOfType<UsableObjectController>())
            if (usable->Type == type) return usable;
        return nullptr;
    }
    // The hero walks up to the object ahead of the spawn point.
    void WalkUp() {
        // The stick is held for 30 frames and must be cleared again, or the hero would walk on
        // through later frames. The 5 frames after it let the detector and its buttons settle
        // before a test reads them.
        Input::Get().ScriptStick({0, 1});
        Frames(30);
        Input::Get().ClearScriptStick();
        Frames(5);
    }
    UsableObjectsDetector& Detector() { return *scene().FindObjectOfType<UsableObjectsDetector>(); }
    // Hidden widgets too.
    GameObject* Widget(const std::string& name) {
        // Goes through the scene's whole object list, so an inactive widget is found as well. The
        // first object with the name wins.
        for (const auto& object : scene().Objects())
            if (object->Name() == name) return object.get();
        return nullptr;
    }
    // Needs a widget of that name with a Text at or below it, since neither lookup is checked for
    // null.
    std::string Label(const std::string& name) { return Widget(name)->GetComponentInChildren<Text>()->GetText(); }
    // A running total of the buzzes so far, so a test takes it before and after a step and
    // compares the difference.
    int Errors() { return SoundController::Instance().PlayedCount(SoundEffect::Error); }
};

TEST_F(UsableObjectsTest, TheDetectorOffersUseForFreeObjectsAndBuyWithThePrice) {
    Enter({3, 0});  // the chest
    // Nothing is in reach at the spawn point, so no button may show before the hero has walked.
    EXPECT_FALSE(Widget("UseButton")->ActiveSelf());
    WalkUp();
    ASSERT_NE(Detector().CurrentUsableObject(), nullptr);
    EXPECT_EQ(Detector().CurrentUsableObject()->Type, LevelObjectType::ChestMoney50);
    EXPECT_TRUE(Widget("UseButton")->ActiveSelf());
    EXPECT_EQ(Label("UseButton"), "Use");
    EXPECT_FALSE(Widget("BuyButton")->ActiveSelf());

    // For an object with a price the other button appears and its label is the bare price. The two
    // buttons exclude each other, so each half also checks that the other one is hidden.
    Enter({4, 0});  // the bomb shop
    WalkUp();
    EXPECT_TRUE(Widget("BuyButton")->ActiveSelf());
    EXPECT_EQ(Label("BuyButton"), "30");
    EXPECT_FALSE(Widget("UseButton")->ActiveSelf());

    // Backs away from the shop. The current object must go back to null and take its button with
    // it.
    Input::Get().ScriptStick({0, -1});
    Frames(20);
    EXPECT_EQ(Detector().CurrentUsableObject(), nullptr) << "walking away forgets it";
    EXPECT_FALSE(Widget("BuyButton")->ActiveSelf());
}

TEST_F(UsableObjectsTest, TheBombShopFillsUpToTheCapacityAndRefusesAFullHero) {
    struct Case {
        int held;
        bool backpack;
        int expected;
        int coinsLeft;
    };
    // The capacity is 10 bombs, or 30 with a backpack, and the price of 30 coins is flat: 3 to 10
    // bombs costs as much as 29 to 30. The third case holds 10 of 10, so nothing is sold and all
    // 100 coins stay.
    for (const Case& c : {Case{3, false, 10, 70}, Case{3, true, 30, 70}, Case{10, false, 10, 100}, Case{29, true, 30, 70}}) {
        // The store is emptied before the caches are dropped, so what is read next cannot bring
        // back values of the case before. The bombs and coins of this case are set after that, or
        // the reset would wipe them.
        PrefStore::Instance().DeleteAll();
        GameData::DropCaches();
        Inventory::FullReset();
        Inventory::GetInstance().SetItemsCount(LevelObjectType::Bomb, c.held);
        if (c.backpack) Inventory::GetInstance().AddItem(LevelObjectType::Backpack, 1);
        GameData::SetData(DataKey::Coins, 100);
        Enter({4, 0});
        // Taken after Enter and right before Use, so the difference counts sounds of the purchase
        // alone.
        const int errors = Errors();
        Usable(LevelObjectType::BombShop)->Use();
        const std::string which = std::to_string(c.held) + (c.backpack ? " with a backpack" : "");
        EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::Bomb), c.expected) << which;
        EXPECT_EQ(GameData::GetData(DataKey::Coins), c.coinsLeft) << which;
        // Untouched coins mark the refused case: 100 left expects one buzz, 70 left expects none.
        EXPECT_EQ(Errors() - errors, c.coinsLeft == 100 ? 1 : 0) << which << ": a refusal buzzes";
    }
}

TEST_F(UsableObjectsTest, TheFirstBombsStartTheStoryAndPulseTheBombButton) {
    // Enough for one purchase at 30 coins, and no bombs are put into the inventory first, so this
    // purchase is the hero's first.
    GameData::SetData(DataKey::Coins, 100);
    Enter({4, 0});
    Usable(LevelObjectType::BombShop)->Use();
    EXPECT_EQ(GameData::GetData(DataKey::StorylineProgress), 2);
    EXPECT_EQ(GameData::GetPlayer().BombsType, 1);
    EXPECT_EQ(GameData::GetData(DataKey::BombClickMeButtonAnimation), 1);
    GameObject* bomb = Widget("BombButton");
    EXPECT_TRUE(bomb->ActiveSelf());
    EXPECT_TRUE(bomb->GetComponent<Animator>()->GetBool("clickme"));
    // Without a backpack the purchase fills up to 10, and the counter on the screen has to show
    // that number as well as the inventory.
    EXPECT_EQ(Widget("BombsCounter")->GetComponent<Text>()->GetText(), "10");
}

TEST_F(UsableObjectsTest, OpeningOneChestShowsEveryChestOfTheRoomOpenedNextTime) {
    GameData::SetData(DataKey::Coins, 0);
    Enter({3, 0});
    // The played count runs on from earlier sounds, so the check below is for one more and not for
    // exactly one.
    const int chestSounds = SoundController::Instance().PlayedCount(SoundEffect::ChestOpen);
    Usable(LevelObjectType::ChestMoney50)->Use();
    Frames(2);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 50);
    EXPECT_EQ(SoundController::Instance().PlayedCount(SoundEffect::ChestOpen), chestSounds + 1);
    EXPECT_EQ(Usable(LevelObjectType::ChestMoney50), nullptr) << "an opened chest cannot be used again";
    ASSERT_NE(Usable(LevelObjectType::ChestSilverKey), nullptr) << "the other chest is still closed in this visit";

    // Entering again builds the room from the saved world. What is saved is the room's number, 88,
    // once and not per chest, which is why the silver key chest left closed above comes back
    // opened too.
    Enter({3, 0});
    EXPECT_TRUE(scene().FindObjectsOfType<ChestUsableObjectController>().empty());
    EXPECT_EQ(WorldData::GetWorld().activatedCollectables, std::vector<int>{88});
}

TEST_F(UsableObjectsTest, TakeMovesABuiltObjectIntoTheInventoryAndFreesItsCell) {
    Enter({4, 0});
    WalkUp();
    Detector().Take();
    Frames(1);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::BombShop), 1);
    EXPECT_EQ(scene().Find("BombShop"), nullptr);
    // Reads the stored layout of the shop's room rather than the live scene, so the removal is
    // shown to have been saved.
    auto placed = GameData::LoadLevelPlayerData(89);
    ASSERT_TRUE(placed);
    // The cells lie seven to a line, so 5 * 7 + 3 = 38 is the fourth cell of the sixth line, where
    // the shop stood.
    EXPECT_EQ(placed->cells[5 * 7 + 3].type, LevelObjectType::None);

    // Created after the first Take, so the list holds what the second one logs. With the shop gone
    // there is nothing in reach, and Take must say so and do nothing else.
    test::LogRecorder log;
    Detector().Take();
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Nothing to use"});
}

TEST_F(UsableObjectsTest, TakingADoorsLockGivesNothing) {
    GameData::SetNewRoom({2, 4}, true);  // room 39: its right door is the saved silver door
    Enter({2, 4}, {-1, 0});
    // Walks right, towards the locked door, until the detector has its lock as the current object.
    Input::Get().ScriptStick({1, 0});
    Frames(25);
    ASSERT_NE(Detector().CurrentUsableObject(), nullptr);
    EXPECT_EQ(Detector().CurrentUsableObject()->Type, LevelObjectType::LockedSilverDoor);
    Detector().Take();
    Frames(1);
    // Both halves matter: the inventory gains nothing, and the lock is not lost from the room,
    // which would open the way for free.
    EXPECT_FALSE(Inventory::GetInstance().HasItem(LevelObjectType::LockedSilverDoor)) << "a lock is not an item";
    EXPECT_NE(Usable(LevelObjectType::LockedSilverDoor), nullptr) << "and it stays on its door";
}

TEST_F(UsableObjectsTest, TheSilverKeyChestShowsTheKeyIconAndPausesUnderItsNotice) {
    Enter({3, 0});
    Usable(LevelObjectType::ChestSilverKey)->Use();
    EXPECT_TRUE(Inventory::GetInstance().HasItem(LevelObjectType::SilverKey));
    EXPECT_TRUE(Widget("KeyIcon")->ActiveSelf());
    // The panel and the stopped time belong together: the scale is 0 while the notice shows, and
    // hiding it through the message system brings the scale back to 1.
    EXPECT_TRUE(Widget("MediumMessagePanel")->ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "a medium message pauses";
    scene().FindObjectOfType<UIMessageSystem>()->HideMediumMessage();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace hw

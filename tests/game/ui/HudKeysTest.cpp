// The HUD's keys in the real game scene: one panel on top at a time, and under it only the key
// that closes it works.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/display/OpenPanels.h"
#include "game/display/UIMessageSystem.h"
#include "game/state/Inventory.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

class HudKeysTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        // Set before a test enters a room, so that the room is loaded from the test levels.
        Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/usable");
        _runtime->Service<Input>();
    }
    // Down and up each get a frame of their own, so that pressing the same key twice in a row
    // counts as two presses.
    void Press(const char* key) {
        Input::Get().ScriptKeyDown(key);
        Frames(1);
        Input::Get().ScriptKeyUp(key);
        Frames(1);
    }
    // Looks at the first object of that name. A missing object counts as not shown, the same as an
    // inactive one.
    bool Shown(const std::string& name) {
        for (const auto& object : scene().Objects())
            if (object->Name() == name) return object->ActiveSelf();
        return false;
    }
    int Hearts() { return Inventory::GetInstance().ItemCount(LevelObjectType::HeartsShop); }
};

TEST_F(HudKeysTest, UnderAPanelOnlyTheKeyThatClosesItWorks) {
    GameData::SetData(DataKey::Coins, 1000);
    Enter({5, 0});  // the hearts shop ahead
    // Walks the hero up to the shop for 30 frames, then lets go, so that E has something to buy
    // from.
    Input::Get().ScriptStick({0, 1});
    Frames(30);
    Input::Get().ClearScriptStick();
    Frames(2);

    // The purchase itself raises the notice, which then blocks all four keys until Escape closes
    // it.
    Press("E");
    ASSERT_EQ(Hearts(), 1);
    ASSERT_TRUE(Shown("MediumMessagePanel"));
    for (const char* key : {"E", "I", "M", "T"}) Press(key);
    EXPECT_EQ(Hearts(), 1) << "no second purchase under the notice";
    EXPECT_FALSE(Shown("InventoryMenu"));
    EXPECT_FALSE(Shown("MapMenu"));
    Press("Escape");
    EXPECT_FALSE(Shown("MediumMessagePanel"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    Press("M");
    EXPECT_TRUE(Shown("MapMenu"));
    // An open map stops game time, yet its own key must still be handled to close it.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Press("I");
    Press("E");
    EXPECT_FALSE(Shown("InventoryMenu"));
    EXPECT_EQ(Hearts(), 1);
    Press("M");
    EXPECT_FALSE(Shown("MapMenu"));

    Press("I");
    EXPECT_TRUE(Shown("InventoryMenu"));
    // The inventory is on top now, so M must not open the map over it.
    Press("M");
    EXPECT_FALSE(Shown("MapMenu"));
    Press("I");
    EXPECT_FALSE(Shown("InventoryMenu"));
    EXPECT_FALSE(OpenPanels::AnyOpen());
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    Press("E");
    EXPECT_EQ(Hearts(), 2) << "with nothing open E buys again";
}

}  // namespace
}  // namespace hw

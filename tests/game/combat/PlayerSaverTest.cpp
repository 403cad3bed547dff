/*
 * Checks that saving puts the hero's current health and maximum into the stored player record
 * while the weapon fields stay, and that a hero without a health component stores nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerSaver.h"
#include "tests/game/state/StateFixture.h"

namespace hw::test {
namespace {

class PlayerSaverTest : public StateFixture {
protected:
    Runtime _runtime;
    GameObject* _hero = _runtime.GetScene().CreateObject("Player");
};

TEST_F(PlayerSaverTest, StoresWholeHealthAndMaximumAndKeepsTheWeapons) {
    GameData::SavePlayer({10, 10, 2, 1, 1, 2});
    auto* health = _hero->AddComponent<DamageableObject>();
    auto* saver = _hero->AddComponent<PlayerSaver>();
    // 3.9 is stored as 3: the fraction is cut off, not rounded.
    health->Setup(3.9f, 14);

    saver->Save();

    EXPECT_EQ(GameData::GetPlayer(), (PlayerData{3, 14, 2, 1, 1, 2}));
}

TEST_F(PlayerSaverTest, WithoutAHealthHolderNothingIsStored) {
    _hero->AddComponent<PlayerSaver>()->Save();
    EXPECT_FALSE(Store().HasKey("player-data"));
}

}  // namespace
}  // namespace hw::test

/*
 * Follows a drop from the table that throws it to the reward it brings. DropAbility picks a row
 * and creates the objects, a trigger on a child of the hero catches them, the magnet pulls them
 * in, and the gain lands in GameData, the hero's health or the Inventory. The helpers build a
 * dropper, a collecting hero and a resting drop; each test then runs frames, because pushes,
 * catches and pulls are checked only after the runtime has moved on. Saved coins are shared state
 * and outlast a hero, so a test that pays several times resets them.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/physics/SphereCollider.h"
#include "game/room/DropAbility.h"
#include "game/room/DropCollector.h"
#include "game/room/ItemController.h"
#include "game/room/ItemsCollector.h"
#include "game/room/MagnetizedObjectController.h"
#include "game/state/Inventory.h"
#include "tests/game/combat/EnemyFixture.h"

namespace hw::test {
namespace {

class DropsTest : public EnemyFixture {
protected:
    // A row reads as template name, number of objects, chance and throw power, so {"Coin", 5,
    // 1.0f, 2.0f} is five coins, certain, at power 2.
    DropAbility* MakeDropper(std::vector<DropInfo> items, const Vec3& at = {0, 0, 0}) {
        GameObject* box = MakeObject("Crate", "Untagged", at);
        auto* ability = box->AddComponent<DropAbility>();
        ability->SetItems(std::move(items));
        return ability;
    }
    // The hero with his health and, on a child, a trigger that catches drops and items.
    DamageableObject* MakeCollectingHero(const Vec3& at, int health, int maxHealth) {
        DamageableObject* hero = MakeHero(at, maxHealth);
        // MakeHero knows just the maximum, so the current health is set afterwards. Starting at 5
        // of 10 leaves room for a heart to heal.
        hero->Setup(static_cast<float>(health), maxHealth);
        GameObject* catcher = scene.CreateObject("Collectors", &hero->transform());
        auto* area = catcher->AddComponent<BoxCollider>();
        area->SetIsTrigger(true);
        // Centred 0.8 up, the box reaches from the hero's feet to 1.6 and 0.6 to each side. A drop
        // at x 0.4 lies inside it, an item at x 4 well outside.
        area->SetSize({1.2f, 1.6f, 1.2f});
        area->SetCenter({0, 0.8f, 0});
        catcher->AddComponent<DropCollector>();
        catcher->AddComponent<ItemsCollector>();
        return hero;
    }
    // Gravity is switched off so that the drop stays at the given height until something pulls it.
    // The template must carry a Rigidbody, since the result is used unchecked.
    GameObject* PlaceDrop(const std::string& name, const Vec3& at) {
        GameObject* drop = runtime.Instantiate(name, at, Quat::Identity());
        drop->GetComponent<Rigidbody>()->UseGravity = false;
        return drop;
    }
};

TEST_F(DropsTest, TheRowsChancesAddUpAgainstOneDraw) {
    struct Case {
        const char* name;
        std::vector<DropInfo> table;
        int coins, hearts;  // expected counts over the deaths, with a tolerance
        int tolerance;
    };
    // Enough draws for the tolerances to mean something: at a chance of 0.25, 400 deaths give 100
    // coins with a standard deviation of about 9, so 30 is a wide margin. The cases with a
    // tolerance of 0 must match exactly.
    const int deaths = 400;
    const Case cases[] = {
        {"half and half: always exactly one", {{"Coin", 1, 0.5f, 1}, {"Heart", 1, 0.5f, 1}}, 200, 200, 40},
        {"a quarter: nothing three times in four", {{"Coin", 1, 0.25f, 1}}, 100, 0, 30},
        {"more than one in all: the first row always", {{"Coin", 1, 1.0f, 1}, {"Heart", 1, 1.0f, 1}}, deaths, 0, 0},
        {"an empty table", {}, 0, 0, 0},
        {"a zero row is skipped", {{"Heart", 1, 0.0f, 1}, {"Coin", 1, 1.0f, 1}}, deaths, 0, 0},
    };
    for (const Case& c : cases) {
        // Seeding inside the loop gives each case the same draws on each run, whatever cases stand
        // before it.
        Random::Seed(3);
        DropAbility* dropper = MakeDropper(c.table);
        int coins = 0, hearts = 0, both = 0;
        for (int i = 0; i < deaths; ++i) {
            // Drops of earlier deaths stay in the scene until the case ends, so the yield of one
            // Drop is the difference between two counts.
            const int coinsBefore = CountNamed("Coin"), heartsBefore = CountNamed("Heart");
            dropper->Drop();
            const int newCoins = CountNamed("Coin") - coinsBefore, newHearts = CountNamed("Heart") - heartsBefore;
            coins += newCoins;
            hearts += newHearts;
            // Separate draws per row would sometimes give a coin and a heart at once; a single
            // draw cannot.
            if (newCoins + newHearts > 1) ++both;
        }
        EXPECT_NEAR(coins, c.coins, c.tolerance) << c.name;
        EXPECT_NEAR(hearts, c.hearts, c.tolerance) << c.name;
        EXPECT_EQ(both, 0) << c.name;
        // rfind from position 0 tests whether the name starts with "half". In that case the
        // chances add up to 1, so no death may come away empty and the total is exact although
        // each count may vary.
        if (std::string(c.name).rfind("half", 0) == 0) {
            EXPECT_EQ(coins + hearts, deaths) << c.name;
        }
        for (GameObject* o : Named("Coin")) Destroy(o);
        for (GameObject* o : Named("Heart")) Destroy(o);
        Destroy(&dropper->gameObject());
        Frame();
    }
}

TEST_F(DropsTest, ARowOfFiveThrowsFiveCoinsEachWithItsOwnImpulse) {
    DropAbility* dropper = MakeDropper({{"Coin", 5, 1.0f, 2.0f}}, {1, 0, -1});
    dropper->Drop();
    std::vector<GameObject*> coins = Named("Coin");
    ASSERT_EQ(coins.size(), 5u);
    for (GameObject* coin : coins) {
        // The dropper stands at (1, 0, -1), so the coins start half a unit above it.
        EXPECT_EQ(coin->transform().Position(), Vec3(1, 0.5f, -1));
        EXPECT_EQ(coin->transform().Rotation(), Quat::Identity());
    }
    Frame();  // the bodies join the world with their pushes
    // A set drops equal entries, so five entries at the end mean five different throws. One
    // impulse shared by the whole row would leave a single entry.
    std::set<std::tuple<float, float, float>> velocities;
    for (GameObject* coin : coins) {
        const Vec3 v = coin->GetComponent<Rigidbody>()->Velocity();
        velocities.insert({v.x, v.y, v.z});
        // Within the throw: |x|, |z| up to 2 x power / 2, up at most 2.5 x sqrt(power).
        EXPECT_LE(std::fabs(v.x), 2.0f + 1e-3f);
        EXPECT_LE(std::fabs(v.z), 2.0f + 1e-3f);
        EXPECT_LE(v.y, 2.5f * std::sqrt(2.0f));
    }
    EXPECT_EQ(velocities.size(), 5u);
}

// The first row has a chance of 1 and takes the draw, so the "Missing" row is not reached by Drop.
// Both errors come from the two pebbles, which are created even though they have no body to push.
TEST_F(DropsTest, ATemplateWithoutABodyIsReportedNotThrown) {
    runtime.RegisterTemplate("Pebble", [](Scene& s) { return s.CreateObject("Pebble"); });
    DropAbility* dropper = MakeDropper({{"Pebble", 2, 1.0f, 1.0f}, {"Missing", 1, 1.0f, 1.0f}});
    dropper->Drop();
    EXPECT_EQ(CountNamed("Pebble"), 2);
    EXPECT_EQ(log.Errors().size(), 2u);
    dropper->DropItem({"Missing", 3, 1.0f, 1.0f});
    EXPECT_EQ(log.Errors().size(), 3u) << "an unknown template is reported once per row";
}

struct PayCase {
    const char* drop;
    int health, maxHealth;
    int coinsAfter;
    float healthAfter;
};

// A heart adds 1 health, so 5 becomes 6, while 10 of 10 stays at the maximum; the full hero's
// heart is used up all the same.
TEST_F(DropsTest, ACaughtDropPaysOutByItsType) {
    const PayCase cases[] = {
        {"Coin", 5, 10, 1, 5},
        {"BigCoin", 5, 10, DropCollector::BigCoinValue, 5},
        {"Heart", 5, 10, 0, 6},
        {"Heart", 10, 10, 0, 10},  // full health: unchanged
    };
    for (const PayCase& c : cases) {
        // The coin count lives in the game data rather than on the hero, so it would carry over
        // from the case before.
        GameData::SetData(DataKey::Coins, 0);
        DamageableObject* hero = MakeCollectingHero({0, 0, 0}, c.health, c.maxHealth);
        PlaceDrop(c.drop, {0.4f, 0.3f, 0});
        Frames(5);
        EXPECT_EQ(GameData::GetData(DataKey::Coins), c.coinsAfter) << c.drop << " " << c.health;
        EXPECT_FLOAT_EQ(hero->GetHealth(), c.healthAfter) << c.drop << " " << c.health;
        EXPECT_EQ(CountNamed(c.drop), 0) << "pulled in and gone: " << c.drop;
        Destroy(&hero->gameObject());
        Frame();
    }
}

TEST_F(DropsTest, TheMagnetPullsAtFifteenUnitsASecondAndCatchesOnce) {
    MakeCollectingHero({0, 0, 0}, 5, 10);
    GameObject* coin = PlaceDrop("Coin", {0.5f, 0.3f, 0});
    // The Ref turns false once the coin is destroyed; the raw pointer must not be used after that.
    Ref<GameObject> watched(coin);
    Frame();  // caught, out of physics, and a first 0.3 of the way
    ASSERT_TRUE(watched);
    EXPECT_TRUE(coin->GetComponent<MagnetizedObjectController>()->IsMagnetized());
    // Without body and collider the coin cannot enter the trigger a second time while it flies.
    EXPECT_EQ(coin->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(coin->GetComponent<SphereCollider>(), nullptr);
    EXPECT_NEAR(Vec3::Distance(coin->transform().Position(), {0, 0, 0}), Vec3(0.5f, 0.3f, 0).Length() - 0.3f, 1e-3f);
    // The coin is paid when caught, while it is still on its way. Arrival only removes it.
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 1);
    Frame();
    EXPECT_FALSE(watched) << "the last 0.28 within the next frame's 0.3: arrived and removed";
    Frames(3);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 1);

    // Far away and moving: the pull follows at 15 units per second.
    GameObject* heart = PlaceDrop("Heart", {8, 0, 0});
    // MagnetTo is called directly here, which tests the pull apart from any catching.
    GameObject* target = MakeObject("Target", "Untagged", {0, 0, 0});
    auto* magnet = heart->GetComponent<MagnetizedObjectController>();
    magnet->MagnetTo(target->transform());
    Frame();
    EXPECT_NEAR(heart->transform().Position().x, 8.0f - 0.3f, 1e-4f);
    target->transform().SetPosition({8, 0, 4});
    Frame();
    // The target's position is read anew: from (7.7, 0, 0) the new distance is about 4.01, and one
    // frame shortens it to about 3.71.
    EXPECT_NEAR(Vec3::Distance(heart->transform().Position(), {8, 0, 4}), Vec3::Distance({7.7f, 0, 0}, {8, 0, 4}) - 0.3f,
                1e-3f);
}

TEST_F(DropsTest, ADropWhoseCollectorIsGoneStopsWhereItIs) {
    GameObject* heart = PlaceDrop("Heart", {3, 0, 0});
    Ref<GameObject> watched(heart);
    GameObject* target = MakeObject("Target", "Untagged", {0, 0, 0});
    heart->GetComponent<MagnetizedObjectController>()->MagnetTo(target->transform());
    Frame();
    Destroy(target);
    Frame();
    const Vec3 stopped = heart->transform().Position();
    Frames(10);
    // Losing the target does not count as arriving, so the heart remains in the room.
    EXPECT_TRUE(watched);
    EXPECT_EQ(heart->transform().Position(), stopped);
}

TEST_F(DropsTest, TwoCollidersOfOneDropEnteringTogetherPayOnce) {
    MakeCollectingHero({0, 0, 0}, 5, 10);
    GameObject* coin = PlaceDrop("Coin", {0.3f, 0.3f, 0});
    GameObject* rim = scene.CreateObject("Rim", &coin->transform());
    // The child has the drop's tag and its own collider, so the trigger can meet the same coin
    // twice before it is taken out of physics.
    rim->SetTag("Drop");
    rim->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Frames(3);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 1);
}

TEST_F(DropsTest, ASilverKeyOnTheFloorGoesIntoTheInventoryAndLeavesTheRoom) {
    MakeCollectingHero({0, 0, 0}, 5, 10);
    // Returns a Ref because a collected item is destroyed. The type is set while the BuildScope is
    // still open.
    auto make = [&](LevelObjectType type, const Vec3& at) {
        BuildScope build(scene);
        GameObject* item = MakeObject("Item", "CollectableItem", at);
        item->AddComponent<SphereCollider>()->SetRadius(0.2f);
        item->AddComponent<ItemController>()->Type = type;
        return Ref<GameObject>(item);
    };
    Ref<GameObject> key = make(LevelObjectType::SilverKey, {0.3f, 0.3f, 0});
    Ref<GameObject> gold = make(LevelObjectType::GoldKey, {-0.3f, 0.3f, 0});
    Ref<GameObject> far = make(LevelObjectType::GoldKey, {4, 0.3f, 0});
    Frames(2);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::SilverKey), 1);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::GoldKey), 1);
    EXPECT_FALSE(key);
    EXPECT_FALSE(gold) << "any item collected leaves, so it cannot be taken twice";
    EXPECT_TRUE(far);

    // An untagged or broken collectable changes nothing.
    GameObject* broken = MakeObject("Broken", "CollectableItem", {0.2f, 0.3f, 0.2f});
    // It has the tag and a collider but no ItemController, so it is reported once and the two keys
    // collected before remain the only entries.
    broken->AddComponent<SphereCollider>()->SetRadius(0.2f);
    Frames(2);
    EXPECT_EQ(Inventory::GetInstance().Collection.size(), 2u);
    EXPECT_EQ(log.Errors().size(), 1u);
}


// What the hero gains pops up over him: "+1" for a coin, "+5" for a big one, and floats away.
TEST_F(DropsTest, ACaughtCoinPopsUpOverTheHeroAndFloatsAway) {
    // The popup is screen text placed over a hero in the world, so this test sets up a camera, a
    // canvas and a screen size.
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 8, -6});
    Camera::Main()->transform().LookAt(Vec3::Zero());
    UI::CreateCanvas("Canvas");
    runtime.Service<Input>().SetScreenSize(1280, 720);
    MakeCollectingHero({0, 0, 0}, 5, 10);
    LogRecorder log;
    PlaceDrop("BigCoin", {0.4f, 0.3f, 0});
    Frames(5);
    Text* popup = nullptr;
    for (Text* text : scene.FindObjectsOfType<Text>())
        if (text->gameObject().Name() == "Popup") popup = text;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetText(), "+" + std::to_string(DropCollector::BigCoinValue));
    Ref<GameObject> watched(&popup->gameObject());
    // Sixty frames of 0.02 s are 1.2 s, longer than the popup lasts.
    Frames(60);
    EXPECT_FALSE(watched) << "gone after its moment";
}

}  // namespace
}  // namespace hw::test

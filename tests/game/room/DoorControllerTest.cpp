/*
 * Checks what a door shows and offers when it is locked and unlocked, and that an opened key door
 * stays open in the saved world. Most tests lock a hand-built TestDoor and read its lamps, mesh,
 * animator state and usable object straight after the call. The last one goes through real rooms:
 * it saves a locked door, enters, unlocks it with saving, drops the caches and enters again from
 * both sides. There the world has to be saved before each room is built, since a door takes its
 * status from the record on entry.
 */
#include "game/room/DoorController.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "game/room/UsableObjectController.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

// A door of our own making, so every part of its look can be told apart: a leaf with its own
// mesh, distinct silver and gold meshes, both lamps, the locked collider and the rubble.
struct TestDoor {
    explicit TestDoor(Scene& s) {
        GameObject* root = s.CreateObject("TestDoor");
        lockedCollider = s.CreateObject("LockedCollider", &root->transform());
        rubble = s.CreateObject("BombLockedObject", &root->transform());
        // Starts hidden, so finding it active later proves that the lock switched it on.
        rubble->SetActive(false);
        openLight = s.CreateObject("OpenLight", &root->transform());
        closedLight = s.CreateObject("ClosedLight", &root->transform());
        leaf = s.CreateObject("Leaf", &root->transform())->AddComponent<MeshRenderer>();
        // The meshes are declared at the end of the struct, but their initialisers run before this
        // body, so they already exist here.
        leaf->SetMesh(plainMesh);

        auto states = std::make_shared<AnimatorController>();
        // The states have no clips. The tests only ask which state the animator is in, so the
        // names are enough, and they must match the ones the door plays.
        states->AddState("Open", nullptr).AddState("Lock", nullptr).AddState("Openning", nullptr);
        animator = root->AddComponent<Animator>();
        animator->SetController(states);

        door = root->AddComponent<DoorController>();
        door->SetLockedCollider(lockedCollider);
        door->SetBombLockedObject(rubble);
        door->SetOpenLight(openLight);
        door->SetClosedLight(closedLight);
        door->SetLockedMeshes(silverMesh, goldMesh);
        door->SetMeshFilter(leaf);
        // Comes last because it needs the lamps set above. Both were created active; this call
        // leaves the open lamp lit and the closed one dark, which is where the tests start.
        door->UpdateLight();
    }

    GameObject* lockedCollider = nullptr;
    GameObject* rubble = nullptr;
    GameObject* openLight = nullptr;
    GameObject* closedLight = nullptr;
    MeshRenderer* leaf = nullptr;
    Animator* animator = nullptr;
    DoorController* door = nullptr;
    // The tests compare these by pointer and not by shape, so each look needs its own mesh object.
    std::shared_ptr<Mesh> plainMesh = Mesh::Box({1, 2, 0.1f});
    std::shared_ptr<Mesh> silverMesh = Mesh::Box({1, 2, 0.2f});
    std::shared_ptr<Mesh> goldMesh = Mesh::Box({1, 2, 0.3f});
};

using DoorControllerTest = RoomFixture;

TEST_F(DoorControllerTest, EachLockShowsItsLookAndItsUsableObject) {
    enum class Look { Plain, Silver, Gold };
    struct Case {
        DoorStatus status;
        bool onRubble;           // the usable object sits on the rubble, not the locked collider
        LevelObjectType usable;  // None: no usable object at all
        Look look;
    };
    // Enemies and the room's own lock leave the hero nothing to use. The other four put a usable
    // object on the door, and only the bomb lock puts it on the rubble. Silver and gold alone
    // change the mesh.
    const Case cases[] = {
        {DoorStatus::EnemiesLocked, false, LevelObjectType::None, Look::Plain},
        {DoorStatus::RoomLocked, false, LevelObjectType::None, Look::Plain},
        {DoorStatus::LockedSilver, false, LevelObjectType::LockedSilverDoor, Look::Silver},
        {DoorStatus::BombLocked, true, LevelObjectType::LockedBombDoor, Look::Plain},
        {DoorStatus::LockedGold, false, LevelObjectType::LockedGoldDoor, Look::Gold},
        {DoorStatus::Hidden, false, LevelObjectType::HiddenDoor, Look::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // A new door for each case, so no usable object, mesh or rubble is carried over from the
        // lock before.
        TestDoor t(scene());
        // Fixes the unlocked look first, so the opposite lamps further down are known to come from
        // Lock.
        ASSERT_TRUE(t.openLight->ActiveSelf());
        ASSERT_FALSE(t.closedLight->ActiveSelf());
        t.door->Lock(c.status);

        EXPECT_EQ(t.door->DoorStatus, c.status);
        EXPECT_TRUE(t.door->IsLocked());
        EXPECT_TRUE(t.animator->IsInState("Lock"));
        EXPECT_FALSE(t.openLight->ActiveSelf());
        EXPECT_TRUE(t.closedLight->ActiveSelf());
        const std::shared_ptr<Mesh>& mesh =
            c.look == Look::Silver ? t.silverMesh : c.look == Look::Gold ? t.goldMesh : t.plainMesh;
        EXPECT_EQ(t.leaf->Mesh(), mesh);
        EXPECT_EQ(t.rubble->ActiveSelf(), c.onRubble);

        auto* onCollider = t.lockedCollider->GetComponent<UsableObjectController>();
        auto* onRubble = t.rubble->GetComponent<UsableObjectController>();
        // The part that should not carry the usable object is checked too: a door usable in two
        // places would otherwise pass.
        EXPECT_EQ(c.onRubble ? onCollider : onRubble, nullptr);
        UsableObjectController* usable = c.onRubble ? onRubble : onCollider;
        if (c.usable == LevelObjectType::None) {
            EXPECT_EQ(usable, nullptr);
        } else {
            ASSERT_NE(usable, nullptr);
            EXPECT_EQ(usable->Type, c.usable);
            EXPECT_EQ(usable->Price, 0);
        }
    }
}

TEST_F(DoorControllerTest, UnlockingClearsTheRubbleAndShowsTheOpenLamp) {
    TestDoor t(scene());
    t.door->Lock(DoorStatus::BombLocked);
    // Only the bomb lock shows the rubble, so this lock is the one that can prove the unlocking
    // hides it again.
    t.door->UnlockWithAnimation();
    EXPECT_EQ(t.door->DoorStatus, DoorStatus::Opened);
    EXPECT_FALSE(t.door->IsLocked());
    EXPECT_FALSE(t.rubble->ActiveSelf());
    EXPECT_TRUE(t.animator->IsInState("Openning"));
    EXPECT_TRUE(t.openLight->ActiveSelf());
    EXPECT_FALSE(t.closedLight->ActiveSelf());

    // The same door is locked a second time to try the other way of unlocking. It ends in the same
    // status and lamps, but goes straight to Open without playing Openning.
    t.door->Lock(DoorStatus::EnemiesLocked);
    t.door->UnlockInstantly();
    EXPECT_EQ(t.door->DoorStatus, DoorStatus::Opened);
    EXPECT_TRUE(t.animator->IsInState("Open"));
    EXPECT_TRUE(t.openLight->ActiveSelf());
    EXPECT_FALSE(t.closedLight->ActiveSelf());
}

TEST_F(DoorControllerTest, LampsThatAreNotSetAreSkipped) {
    TestDoor t(scene());
    // The lamps are taken away after the constructor has set them, so they keep that look. If Lock
    // still reached them, the two would have changed places.
    t.door->SetOpenLight(nullptr);
    t.door->SetClosedLight(nullptr);
    t.door->Lock(DoorStatus::RoomLocked);
    EXPECT_TRUE(t.openLight->ActiveSelf());  // no longer the door's: untouched
    EXPECT_FALSE(t.closedLight->ActiveSelf());
    // Unlocking must get by without lamps as well and still change the status.
    t.door->UnlockWithAnimation();
    EXPECT_EQ(t.door->DoorStatus, DoorStatus::Opened);
}

// The saved special door between rooms 88 and 89 is opened for good: both rooms build it open
// and never play "Lock" on it.
TEST_F(DoorControllerTest, SavedKeyDoorOpenedWithSaveStaysOpenFromBothSides) {
    WorldData& world = WorldData::GetWorld();
    // Saved before the room is entered, because the door is built with the status found in the
    // record. The pair names the rooms on its two sides.
    world.specialDoors.push_back(DoorData({3, 0}, {4, 0}, DoorStatus::LockedSilver));
    world.Save();
    Enter({3, 0});
    DoorController* right = Room().Doors[1].Get();
    ASSERT_EQ(right->DoorStatus, DoorStatus::LockedSilver);
    right->UnlockWithAnimationAndSave();
    EXPECT_EQ(right->DoorStatus, DoorStatus::Opened);
    GameData::DropCaches();  // the next builds read the world record from the store
    WorldData saved = GameData::LoadOrCreateWorld();
    // Asks with the two rooms in the opposite order from the one saved: the record has to be found
    // from either side.
    auto joining = std::find_if(saved.specialDoors.begin(), saved.specialDoors.end(),
                                [](const DoorData& d) { return d.Joins({4, 0}, {3, 0}); });
    // Stops here if there is no such record, since the iterator is read on the next line.
    ASSERT_NE(joining, saved.specialDoors.end());
    EXPECT_EQ(joining->status, DoorStatus::Opened);

    Enter({3, 0});
    // Entering builds the room again, so the door is fetched anew and the earlier pointer is not
    // used.
    right = Room().Doors[1].Get();
    EXPECT_EQ(right->DoorStatus, DoorStatus::Opened);
    // Open and not Openning: a door that was opened earlier is built open instead of playing its
    // opening again.
    EXPECT_TRUE(right->gameObject().GetComponentInChildren<Animator>()->IsInState("Open"));

    Enter({4, 0});  // room 89: its only door leads back left
    ASSERT_EQ(Room().Doors.size(), 1u);
    DoorController* back = Room().Doors[0].Get();
    // Makes sure that this is the other side of the same door before its status is trusted as
    // proof.
    EXPECT_EQ(back->DestinationRoomCoordinate, GridPoint(3, 0));
    EXPECT_EQ(back->DoorStatus, DoorStatus::Opened);
    EXPECT_TRUE(back->gameObject().GetComponentInChildren<Animator>()->IsInState("Open"));
}

}  // namespace
}  // namespace hw

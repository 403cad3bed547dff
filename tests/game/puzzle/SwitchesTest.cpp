// The activation network: what presses a shot button and how often, where a press goes, the
// floors, the bridge, the floor button and the generator, all built from the game's templates.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/BridgeController.h"
#include "game/puzzle/ElectricGeneratorController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/puzzle/LevelButtonController.h"
#include "game/room/UsableObjectController.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// Builds single pieces from their templates and presses them either with a real projectile or by
// calling Activate. The second way skips the collision, so those tests look only at where a press
// goes.
class SwitchesTest : public PuzzleFixture {
protected:
    // A shot a little in front of the button, inside its area from the next physics step on.
    void ShootAt(GameObject& button, const std::string& templateName = "PistolShot1Color0") {
        // Half a unit up and 0.3 in front, flying along +z towards the button. The template can be
        // swapped so that other projectiles take the same path.
        Shot(button.transform().Position() + Vec3{0, 0.5f, -0.3f}, Vec3::Forward(), templateName);
    }
};

TEST_F(SwitchesTest, AButtonIsDeadForATenthOfASecondAfterEachPress) {
    // TestTarget keeps the numbers it receives in order, so both the count and the values of the
    // presses can be checked.
    auto* target = scene.CreateObject("Target")->AddComponent<TestTarget>();
    GameObject* button = Build(LevelObjectType::LevelButton1, Vec3::Zero());
    Frame();

    ShootAt(*button);
    Advance(0.04f);
    ASSERT_EQ(target->Numbers, std::vector<int>{1}) << "the first shot presses it";
    // This shot is fired 0.04 s after the first, and its own 0.04 s end at 0.08 s, still inside
    // the dead time.
    ShootAt(*button);
    Advance(0.04f);
    EXPECT_EQ(target->Numbers.size(), 1u) << "a second shot within 0.1 s does not";
    EXPECT_FALSE(button->GetComponent<BigLevelButtonController>()->IsLive());

    // Brings the clock to about 0.18 s since the first shot, past the dead time. Had the ignored
    // second shot started the dead time anew, the margin here would be much thinner.
    Advance(0.1f);
    ShootAt(*button);
    Advance(0.04f);
    EXPECT_EQ(target->Numbers.size(), 2u) << "live again after its dead time";
}

TEST_F(SwitchesTest, OnlyProjectilesPressButtonsAndBombsDoNot) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> enter;
        bool presses;
    };
    // The same offset as in ShootAt, so the four cases differ only in what enters the button's
    // area, not in where it appears.
    const Vec3 front{0, 0.5f, -0.3f};
    const std::vector<Case> cases{
        {"a pistol shot", [this](GameObject& b) { ShootAt(b); }, true},
        {"a sword strike", [this](GameObject& b) { ShootAt(b, "SwordStrike1Color0"); }, true},
        {"a bomb", [&](GameObject& b) { runtime.Instantiate("Bomb", b.transform().Position() + front, Quat::Identity()); }, false},
        {"a body without a projectile", [&](GameObject& b) { Wall(b.transform().Position() + front, {0.3f, 0.3f, 0.3f}); }, false},
    };
    // One button for each case, three units apart, so whatever enters one area stays clear of the
    // others and all cases run in the same few steps.
    std::vector<BigLevelButtonController*> buttons;
    for (size_t i = 0; i < cases.size(); ++i)
        buttons.push_back(Build(LevelObjectType::LevelButton1, {3.0f * static_cast<float>(i), 0, 0})->GetComponent<BigLevelButtonController>());
    Frame();
    for (size_t i = 0; i < cases.size(); ++i) cases[i].enter(buttons[i]->gameObject());
    // Must stay shorter than the 0.1 s dead time: the check below reads a press from the button
    // being dead, and later a pressed button would look just like an untouched one.
    Advance(0.04f);
    // A pressed button is dead for a moment.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(!buttons[i]->IsLive(), cases[i].presses) << cases[i].what;
}

TEST_F(SwitchesTest, EachShotButtonSendsItsNumberToOneTarget) {
    const std::vector<std::pair<LevelObjectType, int>> buttons{{LevelObjectType::LevelButton1, 1},
                                                               {LevelObjectType::LevelButton2, 2},
                                                               {LevelObjectType::LevelButton3, 3},
                                                               {LevelObjectType::LevelButtonOnHighBlock, 1}};
    // Two targets are present so that a press sent to both, or shared out between them, would
    // show. The one created first is expected to receive all of them.
    auto* first = scene.CreateObject("First")->AddComponent<TestTarget>();
    auto* second = scene.CreateObject("Second")->AddComponent<TestTarget>();
    std::vector<int> sent;
    for (auto [type, number] : buttons) {
        // Activate is called directly, so neither a projectile nor the dead time plays a part. The
        // expected list grows in press order to 1, 2, 3, 1, the button on the high block sending
        // the same number as the first.
        Build(type, Vec3::Zero())->GetComponent<LevelButtonController>()->Activate();
        sent.push_back(number);
    }
    EXPECT_EQ(first->Numbers, sent) << "one target of the scene receives every press";
    EXPECT_TRUE(second->Numbers.empty());
    EXPECT_EQ(room->Activations, 0) << "a room with a target is not cleared by its buttons";
}

TEST_F(SwitchesTest, EveryPressOpensOneMoreFloorAndThenClearsTheRoom) {
    // The floors use the same template, so nothing but their being already open or not can decide
    // which one a press reaches.
    GameObject* floors[] = {Build(LevelObjectType::ActivatableFloor, {-1, 0, 0}), Build(LevelObjectType::ActivatableFloor, {1, 0, 0})};
    auto* button = Build(LevelObjectType::LevelButton1, {0, 0, 2})->GetComponent<LevelButtonController>();
    // Adds the animators' flags as 0 or 1. It reads the floors' own objects and not their
    // controllers, so it goes on counting after the controllers are removed.
    auto opened = [&] {
        int count = 0;
        for (GameObject* floor : floors) count += floor->GetComponentInChildren<Animator>(true)->GetBool("activated");
        return count;
    };
    button->Activate();
    EXPECT_EQ(opened(), 1) << "one floor per press";
    // No frame has run since the first press, so a floor must stop being a target at the moment it
    // opens and not only when its controller is gone.
    button->Activate();
    EXPECT_EQ(opened(), 2) << "the next press, in the same frame, reaches the other floor";
    EXPECT_EQ(room->Activations, 0);
    // The controllers are looked for after a frame has run, and with none left the third press has
    // no target to go to.
    Frame();
    EXPECT_EQ(Find<ActivatableFloorController>(), nullptr) << "opened floors lose their controller";
    button->Activate();
    EXPECT_EQ(room->Activations, 1) << "with no target left the press clears the room";
}

TEST_F(SwitchesTest, AHiddenFloorOpensOnlyForItsOwnNumber) {
    struct Case {
        LevelObjectType floor;
        int number;
        bool opens;
    };
    // Zero is tried because it is the number a floor button sends: such a button must not open a
    // hidden floor.
    const std::vector<Case> cases{{LevelObjectType::ActivatableFloorHidden1, 1, true},
                                  {LevelObjectType::ActivatableFloorHidden1, 2, false},
                                  {LevelObjectType::ActivatableFloorHidden1, 0, false},
                                  {LevelObjectType::ActivatableFloorHidden2, 2, true},
                                  {LevelObjectType::ActivatableFloorHidden2, 1, false},
                                  {LevelObjectType::ActivatableFloorHidden2, 0, false}};
    for (const Case& c : cases) {
        // A fresh floor for every case, since one that has opened keeps its flag. Destroy is
        // followed by a frame so that the old floor is gone before the next is built in the same
        // place.
        GameObject* floor = Build(c.floor, Vec3::Zero());
        floor->GetComponent<HiddenActivatableFloorController>()->Activate(c.number);
        EXPECT_EQ(floor->GetComponent<Animator>()->GetBool("activated"), c.opens)
            << LevelObjectTypeName(c.floor) << " with " << c.number;
        Destroy(floor);
        Frame();
    }
}

TEST_F(SwitchesTest, TheSupportRoomsHiddenFloorsHideTheirHeartChests) {
    for (auto [floor, chest] : {std::pair{LevelObjectType::ActivatableFloorHidden1, LevelObjectType::ChestHeartSupportDeveloper1},
                                std::pair{LevelObjectType::ActivatableFloorHidden2, LevelObjectType::ChestHeartSupportDeveloper2}}) {
        GameObject* built = Build(floor, Vec3::Zero());
        auto* reward = built->GetComponentInChildren<UsableObjectController>(true);
        ASSERT_NE(reward, nullptr) << LevelObjectTypeName(floor);
        EXPECT_EQ(reward->Type, chest);
        // As a child of the hatch's floor the chest moves with that part, so a change to the
        // hierarchy of the template could leave the reward behind.
        EXPECT_TRUE(reward->transform().IsChildOf(*built->transform().Find("hatch")->Find("hatch_floor")));
        EXPECT_LT(reward->transform().Position().y, -1.0f) << "out of reach until the floor opens";
    }
}

TEST_F(SwitchesTest, ABridgeReplaysOnEveryPressAndAFloorButtonAlsoClearsTheRoom) {
    auto* bridge = Build(LevelObjectType::BridgeHorizontal, Vec3::Zero())->GetComponent<Animator>();
    auto* button = Build(LevelObjectType::LevelButton1, {0, 0, 2})->GetComponent<LevelButtonController>();
    button->Activate();
    // Half a second takes the animation past its middle, far enough to tell a restart from one
    // that simply ran on.
    Advance(0.5f);
    EXPECT_TRUE(bridge->IsInState(BridgeController::ActivationState));
    EXPECT_GT(bridge->NormalizedTime(), 0.5f);
    button->Activate();
    // The replay is read one frame after the press, while a restarted animation is still within
    // its first tenth.
    Frame();
    EXPECT_LT(bridge->NormalizedTime(), 0.1f) << "played again from its start";
    EXPECT_EQ(room->Activations, 0) << "the bridge is the target; the room is never saved by the button";

    GameObject* floorButton = Build(LevelObjectType::FloorButton, {2, 0, 0});
    // Lets the bridge play on again, so the low value after the next press can only come from
    // another restart.
    Advance(0.5f);
    floorButton->GetComponent<FloorButtonController>()->Activate();
    Frame();
    EXPECT_LT(bridge->NormalizedTime(), 0.1f) << "the floor button plays the bridge";
    EXPECT_EQ(room->Activations, 1) << "and clears the room";
    // The pressed floor button turns green.
    EXPECT_EQ(floorButton->GetComponentInChildren<MeshRenderer>()->Material()->Color, (Color{0, 1, 0, 1}));
}

// A target is present and gets its number, yet the room is cleared as well. A shot button in the
// same situation leaves the room alone.
TEST_F(SwitchesTest, AFloorButtonSendsZero) {
    auto* target = scene.CreateObject("Target")->AddComponent<TestTarget>();
    Build(LevelObjectType::FloorButton, Vec3::Zero())->GetComponent<FloorButtonController>()->Activate();
    EXPECT_EQ(target->Numbers, std::vector<int>{0});
    EXPECT_EQ(room->Activations, 1);
}

// Two separate steps with separate records: the shot marks the generator's room as activated and
// wakes the terminal, and using the terminal marks the collectable and the home room and starts
// the machine.
TEST_F(SwitchesTest, TheGeneratorIsPoweredByAShotAndRunByItsTerminal) {
    GameObject* generator = Build(LevelObjectType::ElectricGenerator, Vec3::Zero());
    auto* controller = generator->GetComponent<ElectricGeneratorController>();
    GameObject* terminal = controller->Terminal();
    ASSERT_NE(terminal, nullptr);
    auto* screen = terminal->GetComponent<MeshRenderer>();
    // The material in slot 1 is kept from before the power comes on, so the later comparison shows
    // that the screen's material was exchanged.
    const auto dark = screen->Materials().at(1);

    Build(LevelObjectType::LevelButton1, {0, 0, -2})->GetComponent<LevelButtonController>()->Activate();
    EXPECT_TRUE(WorldData::GetWorld().IsRoomActivated(KnownRooms::GeneratorRoom));
    // The record is loaded again and compared as a whole list: the shot saves the generator's room
    // and no other.
    EXPECT_EQ(GameData::LoadOrCreateWorld().activatedRooms, std::vector<int>{KnownRooms::GeneratorRoom}) << "saved";
    // The fixture's room records its calls, so a list with one true means exactly one call that
    // switched the detector on.
    EXPECT_EQ(room->Detector, std::vector<bool>{true}) << "the hero can use things again";
    EXPECT_NE(screen->Materials().at(1), dark) << "the terminal is live";
    // Still unset here: this flag belongs to the second step, which needs the terminal to be used.
    EXPECT_FALSE(WorldData::GetWorld().IsCollectableActivated(KnownRooms::GeneratorRoom));

    terminal->GetComponent<UsableObjectController>()->Use();
    Frame();
    // Loaded anew after the use, because the checks are about what was saved and not about the
    // world in memory.
    const WorldData saved = GameData::LoadOrCreateWorld();
    EXPECT_TRUE(saved.IsRoomActivated(KnownRooms::Home));
    EXPECT_TRUE(saved.IsCollectableActivated(KnownRooms::GeneratorRoom));
    EXPECT_EQ(room->Lighting, std::vector<bool>{true});
    EXPECT_TRUE(GameData::GetWorldFog().world[static_cast<size_t>(WorldGrid::FlatIndex(KnownRooms::GeneratorRevealsCoordinates))]);
    EXPECT_TRUE(generator->GetComponent<Animator>()->GetBool("activated")) << "running";
    EXPECT_EQ(controller->Terminal(), nullptr) << "the terminal is gone";
}

TEST_F(SwitchesTest, AGeneratorWithoutTerminalRunsWithoutOne) {
    auto* controller = Build(LevelObjectType::ElectricGeneratorWithoutTerminal, Vec3::Zero())->GetComponent<ElectricGeneratorController>();
    ASSERT_NE(controller, nullptr);
    // With no terminal to use, both steps are called on the controller itself: first the power,
    // then the running look.
    controller->Activate(0);
    controller->TurnOnVisual();
    Frame();
    EXPECT_TRUE(controller->GetComponent<Animator>()->GetBool("activated"));
    EXPECT_FALSE(log.LoggedError(""));
}

TEST_F(SwitchesTest, ALiftCarriesTheHeroUpAndHoldsThere) {
    // The slab is 0.2 thick and centred at -0.1, so its top lies at height 0, where the lift is
    // built. The hero starts 0.05 above it.
    Wall({0, -0.1f, 0}, {5, 0.2f, 5})->SetLayer(Layers::Floor);
    Build(LevelObjectType::LiftHorizontal, Vec3::Zero());
    GameObject* hero = runtime.Instantiate("Player", {0, 0.05f, 0}, Quat::Identity());
    auto* button = Build(LevelObjectType::LevelButton1, {2, 0, 2})->GetComponent<LevelButtonController>();
    // Gives the hero time to settle, so the height taken next is a standing height and the rise is
    // measured from there.
    Advance(0.5f);
    const float standing = hero->transform().Position().y;
    button->Activate();
    // Long enough for the whole ride: by then the hero has to be one unit up, give or take a
    // tenth.
    Advance(2.5f);
    EXPECT_NEAR(hero->transform().Position().y - standing, 1.0f, 0.1f);
    EXPECT_NEAR(hero->transform().Position().x, 0.0f, 0.01f) << "carried straight up";
    // The lift was the button's target, so the press does not clear the room.
    EXPECT_EQ(room->Activations, 0);
}

}  // namespace
}  // namespace hw::test

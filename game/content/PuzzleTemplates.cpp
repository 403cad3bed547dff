// The mechanisms of the activation network and the ball puzzles: the shot buttons, the floor
// button, the puzzle ball and its columns, the bridge, the lift, the generators, the logic
// machines and the tutorial's door opener. What each expects of the others (logic numbers,
// layers) is written down for the level designers in game/level/Mechanisms.md.
//
// Shot buttons are pillars with a cool cyan band at shot height; the dots on top count the
// logic number they send. Their trigger area is on the root, their solid parts on children, so
// only the area presses them.

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/SoundEffectClips.h"
#include "game/level/LevelObjectType.h"
#include "game/puzzle/BridgeController.h"
#include "game/puzzle/ElectricGeneratorController.h"
#include "game/puzzle/LevelButtonController.h"
#include "game/puzzle/LiftController.h"
#include "game/puzzle/LogicMachineController.h"
#include "game/puzzle/PuzzleActivatableColumnController.h"
#include "game/puzzle/PuzzleBallController.h"
#include "game/puzzle/TutorialDoorOpenerActivatableObjectController.h"
#include "game/room/UsableObjectController.h"

namespace hw {

namespace {
using enum LevelObjectType;
using ContentShapes::Glow;
using ContentShapes::Plain;

std::string Name(LevelObjectType type) { return LevelObjectTypeName(type); }

// The logic numbers the shot buttons send; the logic machines' combinations are made of them.
constexpr int Button1Number = 1;
constexpr int Button2Number = 2;
constexpr int Button3Number = 3;
constexpr int HighBlockButtonNumber = 1;

// The colours things are marked with.
const Color Usable{0.49f, 0.93f, 1.0f, 1};  // what the player can act on
const Color Metal{0.30f, 0.33f, 0.38f, 1};
const Color DarkMetal{0.18f, 0.20f, 0.24f, 1};
const Color PuzzleFloorColor{0.35f, 0.45f, 0.60f, 1};
const Color Hazard{0.95f, 0.72f, 0.02f, 1};
const Color LampGreen{0.30f, 1.0f, 0.42f, 1};
const Color LampRed{1.0f, 0.25f, 0.19f, 1};

GameObject* Child(Scene& scene, GameObject& parent, const std::string& name, const Vec3& at = Vec3::Zero()) {
    GameObject* child = scene.CreateObject(name, &parent.transform());
    child->transform().SetLocalPosition(at);
    return child;
}

// The floor of a cell that brings its own: a plate level with the room's floor.
GameObject* OwnFloor(Scene& scene, GameObject& root, Color color) {
    GameObject* plate = ContentShapes::Box(scene, &root.transform(), "Floor", {1, 0.2f, 1}, {0, -0.1f, 0},
                                           Plain("PuzzleFloor", color), true);
    plate->SetLayer(Layers::Floor);
    return plate;
}

AnimatorControllerPtr Controller(std::initializer_list<std::pair<const char*, AnimationClipPtr>> states,
                                 std::initializer_list<AnimatorTransition> transitions) {
    auto controller = std::make_shared<AnimatorController>();
    for (const auto& [name, clip] : states) controller->AddState(name, clip);
    for (const AnimatorTransition& transition : transitions) controller->AddTransition(transition);
    return controller;
}

AnimatorTransition When(const char* from, const char* to, const char* flag, bool value) {
    AnimatorTransition transition;
    transition.From = from;
    transition.To = to;
    transition.Conditions.push_back({flag, value ? ConditionMode::If : ConditionMode::IfNot, 0});
    return transition;
}

AnimatorTransition AtEnd(const char* from, const char* to) {
    AnimatorTransition transition;
    transition.From = from;
    transition.To = to;
    transition.HasExitTime = true;
    return transition;
}

// ---- Shot buttons ----

// A post `width` across and `height` tall with the cyan band at shot height and `dots` marks
// on top. Buttons a full cell wide stop the ball at the cell's border, like a block.
void ButtonLook(Scene& scene, GameObject& root, float width, float height, int dots) {
    ContentShapes::Box(scene, &root.transform(), "Pillar", {width, height, width}, {0, height * 0.5f, 0},
                       Plain("ButtonPillar", Metal), true);
    ContentShapes::Box(scene, &root.transform(), "Band", {width + 0.05f, 0.22f, width + 0.05f}, {0, 0.5f, 0},
                       Glow("ButtonBand", Usable), false);
    for (int i = 0; i < dots; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(dots - 1) * 0.5f) * 0.12f;
        ContentShapes::Box(scene, &root.transform(), "Mark" + std::to_string(i + 1), {0.08f, 0.04f, 0.08f},
                           {x, height + 0.02f, 0}, Glow("ButtonBand", Usable), false);
        // The same count as tall bars on the front, where the camera sees them from afar.
        ContentShapes::Box(scene, &root.transform(), "Tally" + std::to_string(i + 1), {0.07f, 0.16f, 0.03f},
                           {x, 0.72f, -width * 0.5f - 0.01f}, Glow("ButtonBand", Usable), false);
    }
    ContentShapes::MarkLookStatic(root);
}

// The area a projectile presses the button through: round the band, a little larger.
void ButtonArea(GameObject& root, float width) {
    auto* area = root.AddComponent<BoxCollider>();
    area->SetIsTrigger(true);
    area->SetSize({width + 0.2f, 0.5f, width + 0.2f});
    area->SetCenter({0, 0.5f, 0});
}

template <class Button>
GameObject* BuildShotButton(Scene& scene, LevelObjectType type, int logicNumber, float width, float height) {
    GameObject* root = scene.CreateObject(Name(type));
    ButtonLook(scene, *root, width, height, logicNumber);
    ButtonArea(*root, width);
    root->AddComponent<Button>()->LogicNumber = logicNumber;
    return root;
}

// The column button is a block of the ball's field on a puzzle floor of its own; a small
// column on top tells it apart.
GameObject* BuildColumnButton(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(LevelButtonUnhided));
    OwnFloor(scene, *root, PuzzleFloorColor);
    ButtonLook(scene, *root, 1.0f, 0.8f, 0);
    ContentShapes::Box(scene, &root->transform(), "ColumnSign", {0.2f, 0.3f, 0.2f}, {0, 0.95f, 0},
                       Glow("ButtonBand", Usable), false);
    ButtonArea(*root, 1.0f);
    root->AddComponent<PuzzleBigLevelButtonController>();
    return root;
}

// ---- Floor button and ball ----

// The plate comes first: it is the renderer that turns green.
GameObject* BuildFloorButton(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(FloorButton));
    ContentShapes::Box(scene, &root->transform(), "Plate", {0.72f, 0.04f, 0.72f}, {0, 0.01f, 0},
                       Plain("FloorButtonPlate", {0.55f, 0.62f, 0.70f, 1}), true);
    ContentShapes::Box(scene, &root->transform(), "Socket", {0.84f, 0.01f, 0.84f}, {0, 0.005f, 0},
                       Plain("FloorButtonSocket", DarkMetal), false);
    OwnFloor(scene, *root, PuzzleFloorColor);
    auto* sound = root->AddComponent<AudioSource>();
    sound->Clip = MakeSoundEffectClip(SoundEffect::MetalHit);
    root->AddComponent<FloorButtonController>();
    return root;
}

// The root stands a little below the floor, so its rays run under the low blocks' tops.
constexpr float BallRootHeight = -0.1f;
constexpr float BallRadius = 0.4f;

GameObject* BuildPuzzleBall(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(PuzzleBall));
    root->transform().SetPosition({0, BallRootHeight, 0});
    root->SetLayer(Layers::Puzzle);
    const Vec3 centre{0, BallRadius - BallRootHeight, 0};
    GameObject* model = Child(scene, *root, "Model", centre);
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Sphere(BallRadius, 20, 14));
    renderer->SetMaterial(Plain("PuzzleBall", {0.80f, 0.82f, 0.86f, 1}));
    ContentShapes::Cylinder(scene, &model->transform(), "Band", BallRadius + 0.01f, 0.08f, Vec3::Zero(),
                            Glow("ButtonBand", Usable), false);
    auto* body = root->AddComponent<SphereCollider>();
    body->SetRadius(BallRadius);
    body->SetCenter(centre);
    root->AddComponent<PuzzleBallController>()->SetLayerMask(Layers::BallObstacleMask);
    return root;
}

// ---- Columns ----

constexpr float ColumnHeight = 1.2f;
const Vec3 ColumnUp{0, ColumnHeight * 0.5f, 0};
// Lowered, the column hides under its floor plate.
const Vec3 ColumnDown{0, -0.2f - ColumnHeight * 0.5f, 0};
constexpr float ColumnMoveTime = 0.5f;

AnimatorControllerPtr ColumnStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto down = std::make_shared<AnimationClip>("Down");
        down->Position("Column", {{0, ColumnDown}});
        auto up = std::make_shared<AnimationClip>(PuzzleActivatableColumnController::RaisedState);
        up->Position("Column", {{0, ColumnUp}});
        auto rising = std::make_shared<AnimationClip>("Rising");
        rising->Position("Column", {{0, ColumnDown}, {ColumnMoveTime, ColumnUp}});
        auto sinking = std::make_shared<AnimationClip>("Sinking");
        sinking->Position("Column", {{0, ColumnUp}, {ColumnMoveTime, ColumnDown}});
        const char* flag = PuzzleActivatableColumnController::ActivatedFlag;
        return Controller({{"Down", down}, {"Up", up}, {"Rising", rising}, {"Sinking", sinking}},
                          {When("Down", "Rising", flag, true), When("Up", "Sinking", flag, false),
                           When("Rising", "Sinking", flag, false), When("Sinking", "Rising", flag, true),
                           AtEnd("Rising", "Up"), AtEnd("Sinking", "Down")});
    }();
    return s_controller;
}

GameObject* BuildColumn(Scene& scene, LevelObjectType type, bool active) {
    GameObject* root = scene.CreateObject(Name(type));
    OwnFloor(scene, *root, PuzzleFloorColor);
    ContentShapes::Box(scene, &root->transform(), "Slot", {0.94f, 0.01f, 0.94f}, {0, 0.005f, 0},
                       Plain("ColumnSlot", DarkMetal), false);
    // A full cell across, so the ball stops at the cell's border in front of it.
    GameObject* column = ContentShapes::Box(scene, &root->transform(), "Column", {1.0f, ColumnHeight, 1.0f},
                                            active ? ColumnUp : ColumnDown, Plain("Column", {0.62f, 0.60f, 0.70f, 1}), true);
    ContentShapes::Box(scene, &column->transform(), "Cap", {1.01f, 0.06f, 1.01f}, {0, ColumnHeight * 0.5f - 0.03f, 0},
                       Glow("ButtonBand", Usable), false);
    root->AddComponent<Animator>()->SetController(ColumnStates());
    root->AddComponent<PuzzleActivatableColumnController>()->SetInitiallyActive(active);
    return root;
}

// ---- Bridge and lift ----

// Retracted, the deck waits under the neighbouring floor on the cell's -x side; it slides in
// across the gap and rises level with the floor.
const Vec3 DeckRetracted{-1, -0.3f, 0};
const Vec3 DeckAcross{0, -0.3f, 0};
const Vec3 DeckLaid{0, -0.1f, 0};

AnimatorControllerPtr BridgeStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto retracted = std::make_shared<AnimationClip>("Retracted");
        retracted->Position("Deck", {{0, DeckRetracted}});
        auto extend = std::make_shared<AnimationClip>(BridgeController::ActivationState);
        extend->Position("Deck", {{0, DeckRetracted}, {0.6f, DeckAcross}, {0.8f, DeckLaid}});
        return Controller({{"Retracted", retracted}, {BridgeController::ActivationState, extend}}, {});
    }();
    return s_controller;
}

GameObject* BuildBridge(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(BridgeHorizontal));
    GameObject* deck = ContentShapes::Box(scene, &root->transform(), "Deck", {1, 0.2f, 0.96f}, DeckRetracted,
                                          Plain("BridgeDeck", {0.52f, 0.40f, 0.28f, 1}), true);
    deck->SetLayer(Layers::Floor);
    for (float z : {-0.45f, 0.45f})
        ContentShapes::Box(scene, &deck->transform(), z < 0 ? "EdgeA" : "EdgeB", {1, 0.04f, 0.06f}, {0, 0.11f, z},
                           Plain("BridgeEdge", Hazard), false);
    root->AddComponent<Animator>()->SetController(BridgeStates());
    root->AddComponent<BridgeController>();
    return root;
}

constexpr float LiftTop = 1.0f;
constexpr float LiftTime = 1.5f;

AnimatorControllerPtr LiftStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto down = std::make_shared<AnimationClip>("Down");
        down->Position("Platform", {{0, {0, 0.02f, 0}}});
        auto rise = std::make_shared<AnimationClip>(LiftController::ActivationState);
        rise->Position("Platform", {{0, {0, 0.02f, 0}}, {LiftTime, {0, LiftTop, 0}}});
        return Controller({{"Down", down}, {LiftController::ActivationState, rise}}, {});
    }();
    return s_controller;
}

// A flat platform, low enough to step onto, that rises by LiftTop and holds there.
GameObject* BuildLift(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(LiftHorizontal));
    GameObject* platform = ContentShapes::Box(scene, &root->transform(), "Platform", {0.9f, 0.04f, 0.9f}, {0, 0.02f, 0},
                                              Plain("LiftPlatform", Metal), true);
    for (int i = 0; i < 4; ++i) {
        const bool across = i < 2;
        const float side = i % 2 == 0 ? -0.42f : 0.42f;
        ContentShapes::Box(scene, &platform->transform(), "Edge" + std::to_string(i + 1),
                           across ? Vec3{0.9f, 0.02f, 0.06f} : Vec3{0.06f, 0.02f, 0.9f},
                           across ? Vec3{0, 0.03f, side} : Vec3{side, 0.03f, 0}, Plain("LiftEdge", Hazard), false);
    }
    root->AddComponent<Animator>()->SetController(LiftStates());
    root->AddComponent<LiftController>();
    return root;
}

// ---- Generators ----

AnimatorControllerPtr GeneratorStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto off = std::make_shared<AnimationClip>("Off");
        off->Active("Coil/CoilGlow", {{0, false}});
        auto running = std::make_shared<AnimationClip>("Running", true);
        running->Active("Coil/CoilGlow", {{0, true}}).EulerRotation("Rotor", {{0, {0, 0, 0}}, {0.6f, {0, 360, 0}}});
        return Controller({{"Off", off}, {"Running", running}},
                          {When("Off", "Running", ElectricGeneratorController::ActivatedFlag, true)});
    }();
    return s_controller;
}

void GeneratorLook(Scene& scene, GameObject& root) {
    ContentShapes::Box(scene, &root.transform(), "Housing", {0.9f, 1.1f, 0.55f}, {0, 0.55f, 0.2f},
                       Plain("GeneratorHousing", DarkMetal), true);
    GameObject* coil = ContentShapes::Cylinder(scene, &root.transform(), "Coil", 0.22f, 0.35f, {0, 1.28f, 0.2f},
                                               Plain("GeneratorCoil", {0.72f, 0.45f, 0.22f, 1}), false);
    GameObject* glow = ContentShapes::Cylinder(scene, &coil->transform(), "CoilGlow", 0.24f, 0.2f, Vec3::Zero(),
                                               Glow("GeneratorCoilGlow", Usable), false);
    glow->SetActive(false);
    ContentShapes::Box(scene, &root.transform(), "Rotor", {0.7f, 0.06f, 0.1f}, {0, 1.5f, 0.2f},
                       Plain("GeneratorRotor", Metal), false);
}

// The terminal's console and screen are one mesh: slot 0 the console, slot 1 the screen.
std::shared_ptr<Mesh> TerminalMesh() {
    static std::shared_ptr<Mesh> s_mesh = Mesh::Merge(
        {{Mesh::Box({0.5f, 0.75f, 0.25f}), Mat4::Translation({0, 0.375f, 0})},
         {Mesh::Box({0.4f, 0.22f, 0.02f}), Mat4::Translation({0, 0.58f, -0.13f})}},
        true);
    return s_mesh;
}

GameObject* BuildGenerator(Scene& scene, LevelObjectType type, bool withTerminal) {
    GameObject* root = scene.CreateObject(Name(type));
    GeneratorLook(scene, *root);
    root->AddComponent<Animator>()->SetController(GeneratorStates());
    auto* generator = root->AddComponent<ElectricGeneratorController>();
    if (!withTerminal) return root;

    GameObject* terminal = Child(scene, *root, "Terminal", {0, 0, -0.3f});
    auto* renderer = terminal->AddComponent<MeshRenderer>();
    renderer->SetMesh(TerminalMesh());
    renderer->SetMaterials({Plain("TerminalConsole", Metal), Plain("TerminalScreenOff", {0.05f, 0.06f, 0.08f, 1})});
    auto* solid = terminal->AddComponent<BoxCollider>();
    solid->SetSize({0.5f, 0.75f, 0.25f});
    solid->SetCenter({0, 0.375f, 0});
    auto* usable = terminal->AddComponent<UsableObjectController>();
    usable->Type = ElectricGenerator;
    generator->SetTerminal(terminal, renderer, Glow("TerminalScreenOn", Usable));
    return root;
}

// ---- Logic machines and the tutorial ----

// The three machines' combinations, of the shot buttons' numbers 1 to 3.
const char* LogicMachineCombination(LevelObjectType type) {
    switch (type) {
    case LogicMachine1: return "123";
    case LogicMachine2: return "321";
    case LogicMachine3: return "2132";
    default: return "";
    }
}

GameObject* BuildLogicMachine(Scene& scene, LevelObjectType type, const std::string& combination) {
    GameObject* root = scene.CreateObject(Name(type));
    ContentShapes::Box(scene, &root->transform(), "Cabinet", {0.8f, 1.0f, 0.5f}, {0, 0.5f, 0},
                       Plain("LogicMachineCabinet", DarkMetal), true);
    // One dark slot per digit: the player sees how long the combination is.
    const int digits = static_cast<int>(combination.size());
    for (int i = 0; i < digits; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(digits - 1) * 0.5f) * 0.14f;
        ContentShapes::Box(scene, &root->transform(), "Slot" + std::to_string(i + 1), {0.1f, 0.1f, 0.02f},
                           {x, 0.72f, -0.26f}, Plain("LogicMachineSlot", {0.05f, 0.06f, 0.08f, 1}), false);
    }
    const auto defaultLamp = Glow("LogicLampDefault", {0.55f, 0.75f, 0.85f, 1});
    GameObject* lamp = ContentShapes::Box(scene, &root->transform(), "Lamp", {0.3f, 0.2f, 0.3f}, {0, 1.1f, 0}, defaultLamp,
                                          false);
    ContentShapes::MarkLookStatic(*root);  // the lamp changes colour, which takes it out of the batch
    GameObject* lightObject = Child(scene, *root, "Light", {0, 1.5f, 0});
    auto* light = lightObject->AddComponent<Light>();
    light->Type = LightType::Point;
    light->Range = 2.5f;
    light->Intensity = 1.5f;
    auto* machine = root->AddComponent<LogicMachineController>();
    machine->SuccessCombination = combination;
    machine->SetLamp(lamp->GetComponent<MeshRenderer>(), defaultLamp, Glow("LogicLampSuccess", LampGreen),
                     Glow("LogicLampError", LampRed));
    machine->SetLight(light, {0.55f, 0.75f, 0.85f, 1}, LampGreen, LampRed);
    light->Color = {0.55f, 0.75f, 0.85f, 1};
    return root;
}

// The opener is logic only: the room's shot button is what the player sees.
GameObject* BuildTutorialDoorOpener(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(TutorialDoorOpener));
    root->AddComponent<TutorialDoorOpenerActivatableObjectController>();
    return root;
}
}  // namespace

void RegisterPuzzleTemplates(Runtime& runtime) {
    for (auto [type, number] : {std::pair{LevelButton1, Button1Number}, std::pair{LevelButton2, Button2Number},
                                std::pair{LevelButton3, Button3Number}})
        // Copied by name: clang 14 (the fuzzers' and sanitizers' compiler) cannot capture a
        // structured binding.
        runtime.RegisterTemplate(Name(type), [type = type, number = number](Scene& s) {
            return BuildShotButton<BigLevelButtonController>(s, type, number, 0.45f, 0.8f);
        });
    runtime.RegisterTemplate(Name(LevelButtonOnHighBlock), [](Scene& s) {
        return BuildShotButton<BigLevelButtonController>(s, LevelButtonOnHighBlock, HighBlockButtonNumber, 1.0f, 1.4f);
    });
    runtime.RegisterTemplate(Name(LevelButtonUnhided), BuildColumnButton);
    runtime.RegisterTemplate(Name(FloorButton), BuildFloorButton);
    runtime.RegisterTemplate(Name(PuzzleBall), BuildPuzzleBall);
    runtime.RegisterTemplate(Name(PuzzleActivatableColumnActive),
                             [](Scene& s) { return BuildColumn(s, PuzzleActivatableColumnActive, true); });
    runtime.RegisterTemplate(Name(PuzzleActivatableColumnDisabled),
                             [](Scene& s) { return BuildColumn(s, PuzzleActivatableColumnDisabled, false); });
    runtime.RegisterTemplate(Name(BridgeHorizontal), BuildBridge);
    runtime.RegisterTemplate(Name(LiftHorizontal), BuildLift);
    runtime.RegisterTemplate(Name(ElectricGenerator), [](Scene& s) { return BuildGenerator(s, ElectricGenerator, true); });
    runtime.RegisterTemplate(Name(ElectricGeneratorWithoutTerminal),
                             [](Scene& s) { return BuildGenerator(s, ElectricGeneratorWithoutTerminal, false); });
    for (LevelObjectType type : {LogicMachine1, LogicMachine2, LogicMachine3})
        runtime.RegisterTemplate(Name(type), [type](Scene& s) { return BuildLogicMachine(s, type, LogicMachineCombination(type)); });
    runtime.RegisterTemplate(Name(TutorialDoorOpener), BuildTutorialDoorOpener);
}

}  // namespace hw

// Cell objects of the catalogue: the plain box and the activatable floors whose hatches hide a
// room's active objects. The chests come with the usable objects, the blocks, props and the
// spawn point with the scenery.
//
// Activatable floor: the lid is the floor while closed; the object waits on "hatch/hatch_floor"
// below it. The flag "activated" drops the lid and raises the hatch floor with its object.
// The support room's two hidden floors bring their own object: heart chest 136 under floor 1,
// 137 under floor 2.

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/EffectLooks.h"
#include "game/content/Layers.h"
#include "game/content/UsableTemplates.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelObjectType.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"

namespace hw {

namespace {
const Vec3 HatchDown{0, -1.5f, 0};

AnimatorControllerPtr HatchStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto closed = std::make_shared<AnimationClip>("Closed");
        closed->Active("lid", {{0, true}}).Position("hatch/hatch_floor", {{0, HatchDown}});
        auto opened = std::make_shared<AnimationClip>("Opened");
        opened->Active("lid", {{0, false}}).Position("hatch/hatch_floor", {{0, HatchDown}, {0.8f, Vec3::Zero()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Closed", closed).AddState("Opened", opened);
        AnimatorTransition open;
        open.To = "Opened";
        open.Conditions.push_back({"activated", ConditionMode::If, 0});
        controller->AddTransition(open);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

std::string Name(LevelObjectType type) { return LevelObjectTypeName(type); }

template <class FloorController>
GameObject* BuildActivatableFloor(Scene& scene, const std::string& name, Color color, int number) {
    GameObject* root = scene.CreateObject(name);
    auto plate = ContentShapes::Plain(name, color);
    GameObject* hatch = scene.CreateObject("hatch", &root->transform());
    GameObject* hatchFloor = ContentShapes::Box(scene, &hatch->transform(), "hatch_floor", {0.9f, 0.2f, 0.9f}, HatchDown, plate, true);
    ContentShapes::Box(scene, &root->transform(), "lid", {1, 0.2f, 1}, {0, -0.1f, 0}, plate, true)->SetLayer(Layers::Floor);
    hatchFloor->SetLayer(Layers::Floor);
    auto* controller = root->AddComponent<FloorController>();
    if constexpr (std::is_same_v<FloorController, HiddenActivatableFloorController>) controller->Number = number;
    root->AddComponent<Animator>()->SetController(HatchStates());
    return root;
}

GameObject* BuildHiddenFloorWithChest(Scene& scene, LevelObjectType type, int number, LevelObjectType chest) {
    GameObject* root = BuildActivatableFloor<HiddenActivatableFloorController>(scene, Name(type), {0.55f, 0.57f, 0.62f, 1}, number);
    Transform* hatch = root->transform().Find("hatch");
    if (Transform* hatchFloor = hatch ? hatch->Find("hatch_floor") : nullptr) {
        GameObject* reward = BuildChest(scene, chest);
        reward->transform().SetParent(hatchFloor, false);
        reward->transform().SetLocalPosition({0, 0.1f, 0});
    }
    return root;
}

// The plain crate; the breakable one ("BoxWithHealth") comes with the loot templates.
GameObject* BuildBox(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    // The crate mesh stands on its own foot: the crate is drawn and stopped by the object itself.
    auto* crate = root->AddComponent<MeshRenderer>();
    crate->SetMesh(EffectLooks::CrateMesh(false));
    crate->SetMaterial(EffectLooks::CrateMaterial());
    auto* solid = root->AddComponent<BoxCollider>();
    solid->SetSize({0.8f, 0.8f, 0.8f});
    solid->SetCenter({0, 0.4f, 0});
    // Only the breakable one reacts to anything; the plain crate draws with the room.
    ContentShapes::MarkStatic(*root, Layers::Default);
    return root;
}
}  // namespace

void RegisterCellTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(Name(LevelObjectType::Box), [](Scene& s) { return BuildBox(s, Name(LevelObjectType::Box)); });
    runtime.RegisterTemplate(Name(LevelObjectType::ActivatableFloor), [](Scene& s) {
        return BuildActivatableFloor<ActivatableFloorController>(s, Name(LevelObjectType::ActivatableFloor), {0.50f, 0.52f, 0.40f, 1}, 0);
    });
    runtime.RegisterTemplate(Name(LevelObjectType::ActivatableFloorPuzzle), [](Scene& s) {
        return BuildActivatableFloor<ActivatableFloorController>(s, Name(LevelObjectType::ActivatableFloorPuzzle),
                                                                 {0.35f, 0.45f, 0.60f, 1}, 0);
    });
    runtime.RegisterTemplate(Name(LevelObjectType::ActivatableFloorHidden1), [](Scene& s) {
        return BuildHiddenFloorWithChest(s, LevelObjectType::ActivatableFloorHidden1, 1,
                                         LevelObjectType::ChestHeartSupportDeveloper1);
    });
    runtime.RegisterTemplate(Name(LevelObjectType::ActivatableFloorHidden2), [](Scene& s) {
        return BuildHiddenFloorWithChest(s, LevelObjectType::ActivatableFloorHidden2, 2,
                                         LevelObjectType::ChestHeartSupportDeveloper2);
    });
}

}  // namespace hw

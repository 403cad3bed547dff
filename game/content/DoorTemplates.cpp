// The door (with its lock looks and states), the hidden door and the closed wall piece.
//
// Door states: "Open" (the default: leaf down, doorway clear), "Lock" (leaf up, the locked
// collider blocks the doorway) and "Openning" (the leaf slides down and the doorway clears).
//
// A door place fills the gap that the shell leaves in its wall: local z from 0 (the wall's outer
// face) to the wall's thickness (its inner face, towards the room). Whatever closes the gap is
// flush with both faces, and the doorway has floor, so no door place is a pit beside the room.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/records/RoomLayout.h"
#include "game/room/DoorController.h"

namespace hw {

namespace {
constexpr float DoorHeight = 2.2f;
constexpr float WallHeight = 2.5f;
constexpr float Depth = RoomLayout::WallThickness;
// The middle of the wall, where the door's pieces stand.
constexpr float Middle = Depth * 0.5f;
// The frame stands a little proud of both wall faces, so it shows instead of flickering in them.
constexpr float FrameDepth = Depth + 0.04f;
constexpr float FrameHeight = WallHeight + 0.02f;
constexpr float ThresholdThickness = 0.2f;
const char* const FighterBarrier = "FighterBarrier";
const Vec3 LeafUp{0, DoorHeight * 0.5f, Middle};
const Vec3 LeafDown{0, -DoorHeight * 0.5f - 0.1f, Middle};

AnimatorControllerPtr DoorStates() {
    static AnimatorControllerPtr s_controller = [] {
        // The fighters' barrier stands in for the locked collider while the door is open, so a
        // locked door is what the hero looks at and uses.
        auto open = std::make_shared<AnimationClip>("Open");
        open->Position("Leaf", {{0, LeafDown}}).Active("LockedCollider", {{0, false}})
            .Active(FighterBarrier, {{0, true}});
        auto lock = std::make_shared<AnimationClip>("Lock");
        lock->Position("Leaf", {{0, LeafUp}}).Active("LockedCollider", {{0, true}})
            .Active(FighterBarrier, {{0, false}});
        auto opening = std::make_shared<AnimationClip>("Openning");
        opening->Position("Leaf", {{0, LeafUp}, {0.6f, LeafDown}})
            .Active("LockedCollider", {{0, true}, {0.5f, false}})
            .Active(FighterBarrier, {{0, false}, {0.5f, true}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Open", open).AddState("Lock", lock).AddState("Openning", opening);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

GameObject* Light(Scene& scene, Transform* parent, const char* name, Color color) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition({0, DoorHeight + 0.3f, Middle + 0.4f});
    auto* light = object->AddComponent<hw::Light>();
    light->Type = LightType::Point;
    light->Color = color;
    light->Range = 3;
    return object;
}

// Fills the open doorway for fighters only (their layer alone meets it), so that an open door
// lets the hero out and keeps the room's enemies in.
void AddFighterBarrier(Scene& scene, GameObject& door) {
    GameObject* barrier = scene.CreateObject(FighterBarrier, &door.transform());
    barrier->transform().SetLocalPosition({0, DoorHeight * 0.5f, Middle});
    barrier->AddComponent<BoxCollider>()->SetSize({1.0f, DoorHeight, Depth});
    ContentShapes::MarkStatic(*barrier, Layers::Doorways);
}

GameObject* BuildDoor(Scene& scene, const char* name, Color leafColor) {
    GameObject* root = scene.CreateObject(name);
    auto frame = ContentShapes::Plain("DoorFrame", {0.30f, 0.31f, 0.35f, 1});
    GameObject* frameRoot = scene.CreateObject("Frame", &root->transform());
    ContentShapes::Box(scene, &frameRoot->transform(), "PostLeft", {0.2f, FrameHeight, FrameDepth}, {-0.6f, FrameHeight * 0.5f, Middle},
                       frame, true);
    ContentShapes::Box(scene, &frameRoot->transform(), "PostRight", {0.2f, FrameHeight, FrameDepth}, {0.6f, FrameHeight * 0.5f, Middle},
                       frame, true);
    ContentShapes::Box(scene, &frameRoot->transform(), "Lintel", {1.4f, FrameHeight - DoorHeight, FrameDepth},
                       {0, (FrameHeight + DoorHeight) * 0.5f, Middle}, frame, true);
    ContentShapes::MarkStatic(*frameRoot, Layers::Default);
    // The doorway's own floor, level with the room's.
    GameObject* threshold = ContentShapes::Box(scene, &root->transform(), "Threshold", {1.0f, ThresholdThickness, Depth},
                                               {0, -ThresholdThickness * 0.5f, Middle}, frame, true);
    ContentShapes::MarkStatic(*threshold, Layers::Floor);

    GameObject* leaf = ContentShapes::Box(scene, &root->transform(), "Leaf", {1.0f, DoorHeight, 0.15f}, LeafDown,
                                          ContentShapes::Plain(std::string(name) + "Leaf", leafColor), false);
    // As deep as the wall, so a locked doorway leaves no niche to step into.
    GameObject* locked = ContentShapes::Box(scene, &root->transform(), "LockedCollider", {1.0f, DoorHeight, Depth},
                                            {0, DoorHeight * 0.5f, Middle}, ContentShapes::Plain("DoorLock", {0.2f, 0.2f, 0.22f, 1}), true);
    locked->GetComponent<MeshRenderer>()->SetEnabled(false);
    locked->SetActive(false);
    GameObject* rubble = ContentShapes::Box(scene, &root->transform(), "BombLockedObject", {1.1f, 1.2f, Depth + 0.1f},
                                            {0, 0.6f, Middle}, ContentShapes::Plain("Rubble", {0.40f, 0.34f, 0.28f, 1}), true);
    rubble->SetActive(false);
    GameObject* trigger = ContentShapes::TriggerBox(scene, &root->transform(), "DoorTrigger", {1.0f, 2.0f, 0.6f}, {0, 1.0f, 0});
    trigger->SetTag("Door");
    AddFighterBarrier(scene, *root);

    auto* door = root->AddComponent<DoorController>();
    door->SetLockedCollider(locked);
    door->SetBombLockedObject(rubble);
    door->SetOpenLight(Light(scene, &root->transform(), "OpenLight", {0.3f, 1.0f, 0.4f, 1}));
    door->SetClosedLight(Light(scene, &root->transform(), "ClosedLight", {1.0f, 0.3f, 0.2f, 1}));
    door->SetLockedMeshes(Mesh::Box({1.0f, DoorHeight, 0.25f}), Mesh::Box({1.0f, DoorHeight, 0.3f}));
    door->SetMeshFilter(leaf->GetComponent<MeshRenderer>());
    door->UpdateLight();
    root->AddComponent<Animator>()->SetController(DoorStates());
    return root;
}

GameObject* BuildEmptyDoorPlace(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::EmptyDoorPlace);
    // The shell's wall, carried on across the gap.
    ContentShapes::Box(scene, &root->transform(), "Wall", {1.0f, WallHeight, Depth}, {0, WallHeight * 0.5f, Middle},
                       ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1}), true);
    ContentShapes::MarkStatic(*root, Layers::Default);
    return root;
}
}  // namespace

void RegisterDoorTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(TemplateNames::Door, [](Scene& s) { return BuildDoor(s, TemplateNames::Door, {0.55f, 0.60f, 0.68f, 1}); });
    // A hidden door looks like the wall round it.
    runtime.RegisterTemplate(TemplateNames::HiddenDoor,
                             [](Scene& s) { return BuildDoor(s, TemplateNames::HiddenDoor, {0.55f, 0.57f, 0.62f, 1}); });
    runtime.RegisterTemplate(TemplateNames::EmptyDoorPlace, BuildEmptyDoorPlace);
}

}  // namespace hw

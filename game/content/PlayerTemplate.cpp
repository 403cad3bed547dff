// The hero: tag "Player", the turning child "Body", a dynamic body with its rotation frozen and a
// capsule, and the hero's components (movement, health, fall recovery, doors, saving). Only his
// own moves take him across the floor: what bumps him neither shoves him nor sets him sliding.
// Gravity and the floor keep his height.

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerSaver.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/FightingTemplates.h"
#include "game/content/HeroAnimations.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/content/WeaponTemplates.h"
#include "game/room/DoorUser.h"
#include "game/room/UsableObjectsDetector.h"

namespace hw {

namespace {
constexpr float Radius = 0.3f;
constexpr float Height = 1.6f;

GameObject* BuildPlayer(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::Player);
    root->SetTag("Player");
    root->SetLayer(Layers::Hero);
    auto* body = root->AddComponent<Rigidbody>();
    body->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionXZ;
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(Radius);
    capsule->SetHeight(Height);
    capsule->SetCenter({0, Height * 0.5f, 0});

    // "Body" turns to the direction of travel; its "Model" takes the poses.
    GameObject* turning = scene.CreateObject("Body", &root->transform());
    turning->transform().SetLocalPosition({0, Height * 0.5f, 0});
    SetUpHeroAnimator(*turning->AddComponent<Animator>());
    GameObject* model = scene.CreateObject(HeroModel, &turning->transform());
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Capsule(Radius, Height));
    renderer->SetMaterial(ContentShapes::Plain("Hero", {0.95f, 0.62f, 0.20f, 1}));
    // The visor shows where the hero faces.
    ContentShapes::Box(scene, &model->transform(), "Visor", {0.35f, 0.12f, 0.12f}, {0, 0.45f, Radius},
                       ContentShapes::Plain("HeroVisor", {0.15f, 0.20f, 0.30f, 1}), false);

    GameObject* lamp = scene.CreateObject("PlayerLight", &root->transform());
    lamp->transform().SetLocalPosition({0, 2.5f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->Type = LightType::Point;
    light->Range = 5;
    lamp->SetActive(false);

    root->AddComponent<DamageableObject>()->SetMaxHealthSetting(10);
    auto* player = root->AddComponent<PlayerController>();
    player->SetLight(lamp);
    auto* fall = root->AddComponent<ResetPositionAfterFallDownController>();
    fall->SetMask(Layers::FallMask);
    fall->SetRotationBody(turning);
    root->AddComponent<PlayerSaver>();
    root->AddComponent<DoorUser>();
    root->AddComponent<UsableObjectsDetector>()->SetMask(Layers::DetectorMask);
    AddHeroWeapons(scene, *root);
    AddHeroCollectors(scene, *root);
    return root;
}
}  // namespace

void RegisterPlayerTemplate(Runtime& runtime) { runtime.RegisterTemplate(TemplateNames::Player, BuildPlayer); }

}  // namespace hw

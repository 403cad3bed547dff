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
#include "game/combat/DamageableObjectHighlighted.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerSaver.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/FightingTemplates.h"
#include "game/content/HeroAnimations.h"
#include "game/content/HeroLook.h"
#include "game/content/HitFlash.h"
#include "game/content/JumpParticles.h"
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
    HeroLookParts look = AddHeroLook(scene, *turning, *model);

    GameObject* lamp = scene.CreateObject("PlayerLight", &root->transform());
    lamp->transform().SetLocalPosition({0, 2.5f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->Type = LightType::Point;
    light->Range = 5;
    lamp->SetActive(false);

    auto* health = root->AddComponent<DamageableObjectHighlighted>();
    health->SetMaxHealthSetting(10);
    SetUpHitFlash(*health, {look.Renderer});
    health->SetOhSound(true);
    health->SetShakeOnHit(0.2f);
    auto* player = root->AddComponent<PlayerController>();
    player->SetLight(lamp);
    player->SetFlyingParticles(AddJumpParticles(scene, *root));
    auto* fall = root->AddComponent<ResetPositionAfterFallDownController>();
    fall->SetMask(Layers::FallMask);
    fall->SetRotationBody(turning);
    root->AddComponent<PlayerSaver>();
    root->AddComponent<DoorUser>();
    root->AddComponent<UsableObjectsDetector>()->SetMask(Layers::DetectorMask);
    AddHeroWeapons(*root, look);
    AddHeroCollectors(scene, *root);
    return root;
}
}  // namespace

void RegisterPlayerTemplate(Runtime& runtime) { runtime.RegisterTemplate(TemplateNames::Player, BuildPlayer); }

}  // namespace hw

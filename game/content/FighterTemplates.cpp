// The enemies and bosses, built from their rows in FightingTuning.h; the hidden turrets of the
// final boss room, the final boss computer and the laser trap.
//
// A fighter: tag "Enemy"; a dynamic body on the fighters' layer with its rotation frozen and
// its place across the floor moved by its own moves alone (so the hero cannot shove it and it
// cannot shove him), standing on the floor by gravity except while a leap or a flight holds
// its height; a capsule on the root (the object with the health, which is what a strike looks
// for) whose bottom rests on the floor; the child "Body" that movers turn to the way they go,
// with a "Head" that keeps looking at the hero; the abilities in turn, the mover, the health
// with its loot and the brain.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/AttackController.h"
#include "game/combat/DamageableObjectHighlighted.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossActivateTurretsAttackAbility.h"
#include "game/combat/FinalBossComputerController.h"
#include "game/combat/FlyingAttackAbility.h"
#include "game/combat/HiddenTurretController.h"
#include "game/combat/JumpAttackAbility.h"
#include "game/combat/LaserAttackAbility.h"
#include "game/combat/LaserController.h"
#include "game/combat/LineMovingController.h"
#include "game/combat/MoveController.h"
#include "game/combat/MultiAttackAbility.h"
#include "game/combat/RotateToTarget.h"
#include "game/combat/SpawnOnDestroy.h"
#include "game/content/ContentShapes.h"
#include "game/content/FighterLooks.h"
#include "game/content/FighterParts.h"
#include "game/content/FightingTemplates.h"
#include "game/content/FightingTuning.h"
#include "game/content/HitFlash.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/LevelObjectType.h"
#include "game/room/DropAbility.h"
#include "game/room/UsableObjectController.h"

namespace hw {

namespace {

using namespace FightingTuning;

constexpr float FighterMass = 4.0f;
constexpr float BeamHeight = 0.5f;
// How far over a fighter's head its health bar floats.
constexpr float BarClearance = 0.45f;

void SetupLaser(LaserAttackAbility& laser, const Ability& tuning, GameObject* emitter) {
    laser.SetDamage(tuning.Damage);
    // Burns what it meets, drops aside: a coin on the floor does not shield the hero.
    laser.SetMask(Layers::LaserMask);
    laser.SetBeamTemplates(FighterParts::LaserBeam, FighterParts::LaserBeamStart, FighterParts::LaserBeamEnd);
    laser.SetBeamStarPoint(emitter);
}

AttackAbility* AddAbility(Scene& scene, GameObject& root, GameObject& body, const Ability& tuning) {
    AttackAbility* ability = nullptr;
    switch (tuning.Kind) {
        case AbilityKind::Plain:
            ability = root.AddComponent<AttackAbility>();
            break;
        case AbilityKind::Burst: {
            auto* burst = root.AddComponent<MultiAttackAbility>();
            burst->SetMultiAttacksCount(tuning.BurstCount);
            burst->SetMultiAttacksCooldown(tuning.BurstCooldown);
            ability = burst;
            break;
        }
        case AbilityKind::Leap:
            ability = root.AddComponent<JumpAttackAbility>();
            break;
        case AbilityKind::Flight: {
            auto* flight = root.AddComponent<FlyingAttackAbility>();
            flight->SetAttackPeriod(tuning.AttackPeriod);
            ability = flight;
            break;
        }
        case AbilityKind::Laser: {
            // The emitter turns with the body, not with the head: the beam goes where the
            // fighter last walked, and the hero can step out of it.
            GameObject* emitter = scene.CreateObject("BeamPoint", &body.transform());
            emitter->transform().SetLocalPosition({0, 0.2f, 0.3f});
            auto* laser = root.AddComponent<LaserAttackAbility>();
            SetupLaser(*laser, tuning, emitter);
            ability = laser;
            break;
        }
        case AbilityKind::TurretFlight:
            ability = root.AddComponent<FinalBossActivateTurretsAttackAbility>();
            break;
    }
    ability->SetCooldown(tuning.Cooldown);
    ability->SetDelay(tuning.Delay);
    ability->SetDuration(tuning.Duration);
    ability->SetRange(tuning.Range);
    ability->SetCanMoveWhileAttacking(tuning.CanMove);
    ability->SetAttackType(tuning.Aim);
    ability->SetBulletTemplate(tuning.Bullet);
    ability->SetMaximumPrefireDelay(tuning.MaxPrefire);
    return ability;
}

GameObject* BuildFighter(Scene& scene, const Fighter& f) {
    GameObject* root = scene.CreateObject(f.Name);
    root->SetTag("Enemy");
    root->SetLayer(Layers::Fighters);
    auto* rb = root->AddComponent<Rigidbody>();
    rb->Mass = FighterMass;
    rb->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionXZ;
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->SetRadius(f.Radius);
    capsule->SetHeight(f.Height);
    // Stood on the floor by its real size: a capsule is never shorter than it is wide, so a
    // row lower than its width (the saw) is a ball, and a ball centred at half the row's
    // height would reach into the floor.
    const float height = 2.0f * capsule->Bounds().Extents.y;
    capsule->SetCenter({0, height * 0.5f, 0});

    GameObject* body = scene.CreateObject("Body", &root->transform());
    body->transform().SetLocalPosition({0, height * 0.5f, 0});
    const FighterLook appearance = AddFighterLook(scene, *body, f.Name, f.Radius, height);
    GameObject* head = appearance.Head;

    // The mover comes before the abilities: a leap or a flight moves the body after it in each
    // step and so wins. The brain may well let the walker walk meanwhile, when the ability
    // next in turn allows moving.
    if (f.Mover == MoverKind::Walk) root->AddComponent<MoveController>()->SetSpeed(f.Speed);
    if (f.Mover == MoverKind::Line) root->AddComponent<LineMovingController>()->SetSpeed(f.Speed);
    std::vector<AttackAbility*> abilities;
    for (const Ability& tuning : f.Abilities) abilities.push_back(AddAbility(scene, *root, *body, tuning));
    root->AddComponent<AttackController>()->SetAbilities(abilities);
    auto* look = root->AddComponent<RotateToTarget>();
    look->SetObjectToRotate(head);
    look->SetWithoutXAxis(true);
    auto* health = root->AddComponent<DamageableObjectHighlighted>();
    SetUpHitFlash(*health, {appearance.Renderer});
    health->SetShakeOnHit(appearance.ShakeOnHit);
    root->AddComponent<SpawnOnDestroy>()->SetTemplate(FighterRemains);
    health->SetMaxHealthSetting(f.Health);
    health->SetHealthBarTemplate(TemplateNames::FloatingHealthBar);
    health->SetHealthBarAdditionalHeight(height + BarClearance);
    root->AddComponent<DropAbility>()->SetItems(f.Loot);
    root->AddComponent<EnemyController>();
    return root;
}

// The gun sinks 0.9 below the floor and rises in 0.4 s.
const Vec3 GunDown{0, -0.9f, 0};

AnimatorControllerPtr TurretStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto sunk = std::make_shared<AnimationClip>("Sunk");
        sunk->Position("Gun", {{0, GunDown}});
        auto raised = std::make_shared<AnimationClip>("Raised");
        raised->Position("Gun", {{0, GunDown}, {0.4f, Vec3::Zero()}});
        auto sinking = std::make_shared<AnimationClip>("Sinking");
        sinking->Position("Gun", {{0, Vec3::Zero()}, {0.3f, GunDown}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Sunk", sunk).AddState("Raised", raised).AddState("Sinking", sinking);
        AnimatorTransition up;
        up.To = "Raised";
        up.Conditions.push_back({"activated", ConditionMode::If, 0});
        AnimatorTransition fromSunk = up;
        fromSunk.From = "Sunk";
        AnimatorTransition fromSinking = up;
        fromSinking.From = "Sinking";
        AnimatorTransition down;
        down.From = "Raised";
        down.To = "Sinking";
        down.Conditions.push_back({"activated", ConditionMode::IfNot, 0});
        controller->AddTransition(fromSunk).AddTransition(fromSinking).AddTransition(down);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

GameObject* BuildHiddenTurret(Scene& scene) {
    GameObject* root = scene.CreateObject(LevelObjectTypeName(LevelObjectType::HiddenTurret));
    // The cell's own floor: the room builder lays none under a hidden turret. The sunk gun waits
    // under it and rises through the pit.
    ContentShapes::Box(scene, &root->transform(), "Floor", {1, 0.2f, 1}, {0, -0.1f, 0},
                       ContentShapes::Plain("TurretFloor", {0.55f, 0.57f, 0.62f, 1}), true)
        ->SetLayer(Layers::Floor);
    ContentShapes::Cylinder(scene, &root->transform(), "Pit", 0.4f, 0.02f, {0, 0.01f, 0},
                            ContentShapes::Plain("TurretPit", {0.15f, 0.15f, 0.17f, 1}), false);
    GameObject* gun = scene.CreateObject("Gun", &root->transform());
    gun->transform().SetLocalPosition(GunDown);
    // Tagged like the boss, so that the turrets' shots pass through it.
    gun->SetTag("Enemy");
    AddHiddenTurretLook(scene, *gun);

    const Ability tuning = HiddenTurretGun();
    auto* ability = gun->AddComponent<AttackAbility>();
    ability->SetCooldown(tuning.Cooldown);
    ability->SetDelay(tuning.Delay);
    ability->SetDuration(tuning.Duration);
    ability->SetRange(tuning.Range);
    ability->SetAttackType(AttackType::VectorToTarget);
    ability->SetBulletTemplate(tuning.Bullet);
    ability->SetMaximumPrefireDelay(0.0f);
    gun->AddComponent<AttackController>()->SetAbilities({ability});
    auto* aim = gun->AddComponent<RotateToTarget>();
    aim->SetObjectToRotate(gun);
    aim->SetWithoutXAxis(true);
    auto* brain = gun->AddComponent<EnemyController>();
    // A sunk turret neither aims nor fires.
    aim->SetEnabled(false);
    brain->SetEnabled(false);

    root->AddComponent<Animator>()->SetController(TurretStates());
    root->AddComponent<HiddenTurretController>();
    return root;
}

AnimatorControllerPtr ComputerStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto blink = std::make_shared<AnimationClip>("Working", true);
        blink->MaterialColor("Screen", {{0, {0.2f, 0.9f, 0.4f, 1}}, {0.5f, {0.1f, 0.5f, 0.25f, 1}}, {1.0f, {0.2f, 0.9f, 0.4f, 1}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Working", blink);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

GameObject* BuildFinalBossComputer(Scene& scene) {
    GameObject* root = scene.CreateObject(LevelObjectTypeName(LevelObjectType::FinalBossComputer));
    ContentShapes::Box(scene, &root->transform(), "Console", {1.0f, 1.2f, 0.6f}, {0, 0.6f, 0},
                       ContentShapes::Plain("Console", {0.30f, 0.32f, 0.36f, 1}), true);
    // Its screen faces the room (-z), as everything the hero uses does.
    GameObject* screen = ContentShapes::Box(scene, &root->transform(), "Screen", {0.8f, 0.5f, 0.02f}, {0, 0.85f, -0.31f},
                                            ContentShapes::Glow("ComputerScreen", {0.2f, 0.9f, 0.4f, 1}), false);
    // The blinking writes the screen's colour; its own material keeps the shared one intact.
    auto* screenRenderer = screen->GetComponent<MeshRenderer>();
    screenRenderer->SetMaterial(screenRenderer->Material()->Clone());
    root->AddComponent<Animator>()->SetController(ComputerStates());
    auto* computer = root->AddComponent<FinalBossComputerController>();
    computer->SetOffMaterial(ContentShapes::Glow("ComputerScreenOff", {0.03f, 0.03f, 0.04f, 1}));
    computer->SetMeshToOff(screenRenderer);
    ContentShapes::Box(scene, &root->transform(), "UseLamp", {0.8f, 0.06f, 0.05f}, {0, 0.45f, -0.32f},
                       ContentShapes::Glow("UsableLamp", Color::Hex(0x7DF9FF)), false);
    // The hero's Use switches it off for good: the ending comic, then the credits.
    root->AddComponent<UsableObjectController>()->Type = LevelObjectType::FinalBossComputer;
    return root;
}

// A squat emitter of dark steel in hazard stripes, its red lens glowing where the beam leaves.
void LaserTrapLook(Scene& scene, GameObject& root) {
    auto stripe = ContentShapes::Plain("HazardYellow", Color::Hex(0xF2B705));
    auto dark = ContentShapes::Plain("HazardBlack", Color::Hex(0x1E2126));
    for (int i = 0; i < 4; ++i)
        ContentShapes::Box(scene, &root.transform(), "Stripe", {0.52f, 0.1f, 0.52f}, {0, 0.12f + 0.2f * static_cast<float>(i), 0},
                           i % 2 ? dark : stripe, false);
    ContentShapes::Box(scene, &root.transform(), "Cap", {0.56f, 0.08f, 0.56f}, {0, 0.84f, 0}, dark, false);
    GameObject* lens = ContentShapes::Cylinder(scene, &root.transform(), "Lens", 0.11f, 0.08f, {0, BeamHeight, 0.26f},
                                               ContentShapes::Glow("LaserLens", Color::Hex(0xFF4030)), false);
    lens->transform().SetLocalEulerAngles({90, 0, 0});
    ContentShapes::MergeLook(root);
}

GameObject* BuildLaserTrap(Scene& scene) {
    GameObject* root = scene.CreateObject(LevelObjectTypeName(LevelObjectType::Laser));
    ContentShapes::Box(scene, &root->transform(), "Base", {0.5f, 0.8f, 0.5f}, {0, 0.4f, 0},
                       ContentShapes::Plain("LaserBase", {0.22f, 0.24f, 0.28f, 1}), true);
    LaserTrapLook(scene, *root);
    GameObject* emitter = scene.CreateObject("BeamPoint", &root->transform());
    emitter->transform().SetLocalPosition({0, BeamHeight, 0.3f});
    const Ability tuning = LaserTrap();
    auto* laser = root->AddComponent<LaserAttackAbility>();
    laser->SetCooldown(tuning.Cooldown);
    laser->SetDuration(tuning.Duration);
    laser->SetRange(tuning.Range);
    laser->SetMaximumPrefireDelay(tuning.MaxPrefire);
    SetupLaser(*laser, tuning, emitter);
    root->AddComponent<LaserController>();
    return root;
}

}  // namespace

void RegisterFighterTemplates(Runtime& runtime) {
    for (const Fighter& fighter : Fighters())
        runtime.RegisterTemplate(fighter.Name, [&fighter](Scene& s) { return BuildFighter(s, fighter); });
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::HiddenTurret), BuildHiddenTurret);
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::FinalBossComputer), BuildFinalBossComputer);
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::Laser), BuildLaserTrap);
    RegisterFighterRemains(runtime);
}

void RegisterFightingTemplates(Runtime& runtime) {
    RegisterEnemyProjectileTemplates(runtime);
    RegisterLootTemplates(runtime);
    RegisterFighterTemplates(runtime);
}

}  // namespace hw

// What the hero collects and what breaks to give it: the coin, heart and big coin drops, the
// silver key lying in a room, the breakable box, and the hero's collectors.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DamageableObjectHighlighted.h"
#include "game/combat/SpawnOnDestroy.h"
#include "game/content/ContentShapes.h"
#include "game/content/EffectLooks.h"
#include "game/content/FightingTemplates.h"
#include "game/content/FightingTuning.h"
#include "game/content/HitFlash.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/LevelObjectType.h"
#include "game/room/DropAbility.h"
#include "game/room/DropCollector.h"
#include "game/room/DropItemController.h"
#include "game/room/ItemController.h"
#include "game/room/ItemsCollector.h"
#include "game/room/MagnetizedObjectController.h"

namespace hw {

namespace {

constexpr float DropRadius = 0.14f;

// Shared by three templates that differ only in name, type and look. The Drops layer set here is
// the one SetUpCollisions takes out of contact with fighters, the hero's body and projectiles; on
// another layer a drop would lose those exceptions.
GameObject* BuildDrop(Scene& scene, const std::string& name, DropItemType type, EffectLooks::DropLook look) {
    GameObject* root = scene.CreateObject(name);
    root->SetTag("Drop");
    // Solid for the floor and the walls only: fighters walk and projectiles fly through it.
    root->SetLayer(Layers::Drops);
    // Of unit mass, so that a loot row's throw is the velocity it gives.
    root->AddComponent<Rigidbody>();
    root->AddComponent<SphereCollider>()->SetRadius(DropRadius);
    EffectLooks::AddDropLook(scene, *root, look);
    root->AddComponent<DropItemController>()->Type = type;
    root->AddComponent<MagnetizedObjectController>();
    return root;
}

GameObject* BuildBreakableBox(Scene& scene) {
    const std::string name = LevelObjectTypeName(LevelObjectType::BoxWithHealth);
    GameObject* root = scene.CreateObject(name);
    // The solid shape sits on the object with the health, which is what a strike looks for.
    auto* shape = root->AddComponent<BoxCollider>();
    // A cube from the floor up to 0.8, centred at half its height because the object's origin is
    // at floor level.
    shape->SetSize({0.8f, 0.8f, 0.8f});
    shape->SetCenter({0, 0.4f, 0});
    GameObject* model = scene.CreateObject("Model", &root->transform());
    auto* crate = model->AddComponent<MeshRenderer>();
    crate->SetMesh(EffectLooks::CrateMesh(true));
    crate->SetMaterial(EffectLooks::CrateMaterial());
    auto* health = root->AddComponent<DamageableObjectHighlighted>();
    SetUpHitFlash(*health, {crate});
    // Refers to the remains by template name; RegisterLootTemplates registers their builder under
    // this same name.
    root->AddComponent<SpawnOnDestroy>()->SetTemplate(EffectLooks::BoxRemains);
    health->SetMaxHealthSetting(FightingTuning::BoxHealth);
    health->SetHealthBarTemplate(TemplateNames::FloatingHealthBar);
    health->SetHealthBarAdditionalHeight(1.2f);
    root->AddComponent<DropAbility>()->SetItems(FightingTuning::BoxLoot());
    return root;
}

// A silver key standing up and turning slowly over a soft gold glow on the floor: a pickup.
void SilverKeyLook(Scene& scene, GameObject& root) {
    auto silver = ContentShapes::Plain("SilverKey", {0.86f, 0.88f, 0.94f, 1});
    ContentShapes::Cylinder(scene, &root.transform(), "Glow", 0.3f, 0.02f, {0, 0.01f, 0},
                            ContentShapes::Glow("PickupGlow", {1.0f, 0.8f, 0.25f, 1}), false);
    // The glow hangs on the root, so it lies still while Key turns and bobs. Heights below are
    // local to Key: the blade spans -0.27 to 0.07 and runs 0.05 into the ring, whose lower edge is
    // at 0.02. With Key at 0.45 the tip hangs 0.18 above the floor.
    GameObject* key = scene.CreateObject("Key", &root.transform());
    key->transform().SetLocalPosition({0, 0.45f, 0});
    GameObject* ring = ContentShapes::Cylinder(scene, &key->transform(), "Ring", 0.14f, 0.06f, {0, 0.16f, 0}, silver, false);
    // The quarter turn about X stands the flat disc upright, in the same plane as the blade.
    ring->transform().SetLocalEulerAngles({90, 0, 0});
    ContentShapes::Box(scene, &key->transform(), "Blade", {0.07f, 0.34f, 0.06f}, {0, -0.1f, 0}, silver, false);
    ContentShapes::Box(scene, &key->transform(), "Tooth", {0.12f, 0.06f, 0.06f}, {0.06f, -0.2f, 0}, silver, false);
    ContentShapes::Box(scene, &key->transform(), "Tooth", {0.09f, 0.06f, 0.06f}, {0.05f, -0.08f, 0}, silver, false);
}

AnimatorControllerPtr PickupStates() {
    // Built on the first call and shared by every key, since nothing in the clip depends on a
    // single one.
    static AnimatorControllerPtr s_controller = [] {
        auto spin = std::make_shared<AnimationClip>("Spin", true);
        // Keyed as Euler angles: 0 and 360 degrees are the same rotation, so the clip loops
        // without a jump, while a blend between two equal rotations would not turn at all.
        spin->EulerRotation("Key", {{0, {0, 0, 0}}, {3, {0, 360, 0}}});
        // This track sets Key's height itself, so its 0.45 has to agree with the one in
        // SilverKeyLook. It rises by 0.1 until half time and comes back, which closes the loop.
        spin->Position("Key", {{0, {0, 0.45f, 0}}, {1.5f, {0, 0.55f, 0}}, {3, {0, 0.45f, 0}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Spin", spin);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

GameObject* BuildSilverKey(Scene& scene) {
    const std::string name = LevelObjectTypeName(LevelObjectType::SilverKey);
    GameObject* root = scene.CreateObject(name);
    root->SetTag("CollectableItem");
    auto* area = root->AddComponent<SphereCollider>();
    // A trigger, so the hero walks into the key instead of bumping against it; the sphere reaches
    // from 0.05 to 0.75 above the floor.
    area->SetIsTrigger(true);
    area->SetRadius(0.35f);
    area->SetCenter({0, 0.4f, 0});
    // Makes the Key child that the merge below looks up by name, so it has to come first.
    SilverKeyLook(scene, *root);
    // The key turns as one.
    ContentShapes::MergeLook(root->transform().Find("Key")->gameObject());
    root->AddComponent<Animator>()->SetController(PickupStates());
    root->AddComponent<ItemController>()->Type = LevelObjectType::SilverKey;
    return root;
}

}  // namespace

void RegisterLootTemplates(Runtime& runtime) {
    using namespace FightingTuning;
    runtime.RegisterTemplate(Coin, [](Scene& s) { return BuildDrop(s, Coin, DropItemType::Coin, EffectLooks::DropLook::Coin); });
    runtime.RegisterTemplate(BigCoin,
                             [](Scene& s) { return BuildDrop(s, BigCoin, DropItemType::BigCoin, EffectLooks::DropLook::BigCoin); });
    runtime.RegisterTemplate(Heart, [](Scene& s) { return BuildDrop(s, Heart, DropItemType::Heal, EffectLooks::DropLook::Heart); });
    runtime.RegisterTemplate(EffectLooks::BoxRemains, EffectLooks::BoxRemainsLook);
    // The builder names its object through the same LevelObjectTypeName call, so template and
    // object names agree.
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::BoxWithHealth), BuildBreakableBox);
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::SilverKey), BuildSilverKey);
}

GameObject* AddHeroCollectors(Scene& scene, GameObject& hero) {
    // One trigger box, from the floor to 1.6 above it, serves both collectors. It is a child
    // object apart from the hero's body because drops ignore the Hero layer; moved to that layer,
    // the box would no longer meet coins and hearts.
    GameObject* collectors = ContentShapes::TriggerBox(scene, &hero.transform(), "Collectors", {1.0f, 1.6f, 1.0f},
                                                       {0, 0.8f, 0});
    collectors->AddComponent<DropCollector>();
    collectors->AddComponent<ItemsCollector>();
    return collectors;
}

}  // namespace hw

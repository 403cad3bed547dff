// The support room's aquarium: a low pool with three fish, the feed that is thrown into it and
// its splash.
//
// The aquarium's cell holds the feeder at the pool's back; the pool itself lies in front of it
// (towards -z), PoolWidth wide and PoolDepth deep, so the cells there are left empty in the
// level. The feed is thrown at points of that water in world axes: the aquarium is placed
// unturned (rotation 0). The fish swim along the pool's length (the root's x axis).

#include <array>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ArtilleryBulletController.h"
#include "game/combat/DestroyByTime.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/LevelObjectType.h"
#include "game/puzzle/FishMovingController.h"
#include "game/puzzle/ThrowFishFeedAbility.h"
#include "game/room/UsableObjectController.h"

namespace hw {

namespace {
using ContentShapes::Glow;
using ContentShapes::Plain;

constexpr float PoolWidth = 3.6f;
constexpr float PoolDepth = 2.1f;
constexpr float PoolNear = -0.7f;  // the pool's back edge, in front of the feeder
constexpr float RimHeight = 0.5f;
constexpr float RimThickness = 0.15f;
constexpr float WaterLevel = 0.42f;
constexpr float FishHeight = 0.2f;

const Color Usable{0.49f, 0.93f, 1.0f, 1};

std::shared_ptr<Material> Water() {
    static std::shared_ptr<Material> s_water = [] {
        auto water = Material::Create(ShaderKind::Transparent, {0.25f, 0.55f, 0.85f, 0.45f});
        water->Name = "AquariumWater";
        water->Smoothness = 0.9f;
        return water;
    }();
    return s_water;
}

void PoolLook(Scene& scene, GameObject& root) {
    const float centreZ = PoolNear - PoolDepth * 0.5f;
    const float outerWidth = PoolWidth + RimThickness * 2;
    const auto rim = Plain("AquariumRim", {0.62f, 0.66f, 0.72f, 1});
    const float rimY = RimHeight * 0.5f;
    ContentShapes::Box(scene, &root.transform(), "RimBack", {outerWidth, RimHeight, RimThickness},
                       {0, rimY, PoolNear + RimThickness * 0.5f}, rim, true);
    ContentShapes::Box(scene, &root.transform(), "RimFront", {outerWidth, RimHeight, RimThickness},
                       {0, rimY, PoolNear - PoolDepth - RimThickness * 0.5f}, rim, true);
    for (float side : {-1.0f, 1.0f})
        ContentShapes::Box(scene, &root.transform(), side < 0 ? "RimLeft" : "RimRight", {RimThickness, RimHeight, PoolDepth},
                           {side * (PoolWidth + RimThickness) * 0.5f, rimY, centreZ}, rim, true);
    ContentShapes::Box(scene, &root.transform(), "Basin", {PoolWidth, 0.05f, PoolDepth}, {0, 0.025f, centreZ},
                       Plain("AquariumBasin", {0.16f, 0.30f, 0.38f, 1}), true);
    GameObject* water = scene.CreateObject("Water", &root.transform());
    water->transform().SetLocalPosition({0, WaterLevel, centreZ});
    auto* surface = water->AddComponent<MeshRenderer>();
    surface->SetMesh(Mesh::Box({PoolWidth, 0.02f, PoolDepth}));
    surface->SetMaterial(Water());
    surface->CastShadows = false;

    // The feeder on the aquarium's own cell, with the cool light of things one uses.
    ContentShapes::Box(scene, &root.transform(), "Feeder", {1.2f, 0.9f, 0.35f}, {0, 0.45f, 0},
                       Plain("AquariumFeeder", {0.30f, 0.33f, 0.38f, 1}), true);
    ContentShapes::Box(scene, &root.transform(), "FeederSign", {0.9f, 0.22f, 0.04f}, {0, 0.7f, -0.19f},
                       Glow("AquariumSign", Usable), false);
    ContentShapes::MarkLookStatic(root);  // the pool; the fish come after and swim
}

// A fish: the turning "Body" holds the model, the root only moves.
void AddFish(Scene& scene, GameObject& aquarium, const std::string& name, const Vec3& at, Color color) {
    GameObject* fish = scene.CreateObject(name, &aquarium.transform());
    fish->transform().SetLocalPosition(at);
    fish->SetLayer(PhysicsWorld::IgnoreRaycastLayer);
    auto* body = fish->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->UseGravity = false;
    fish->AddComponent<SphereCollider>()->SetRadius(0.1f);
    GameObject* turning = scene.CreateObject("Body", &fish->transform());
    GameObject* model = scene.CreateObject("Model", &turning->transform());
    model->transform().SetLocalEulerAngles({90, 0, 0});  // the capsule lies along the fish's forward
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Capsule(0.08f, 0.32f));
    renderer->SetMaterial(Plain(name, color));
    ContentShapes::Box(scene, &model->transform(), "Tail", {0.14f, 0.1f, 0.02f}, {0, -0.18f, 0}, Plain(name, color), false);
    fish->AddComponent<FishMovingController>();
}

GameObject* BuildAquarium(Scene& scene) {
    GameObject* root = scene.CreateObject(LevelObjectTypeName(LevelObjectType::Aquarium));
    PoolLook(scene, *root);
    const std::array<Vec3, 3> places{Vec3{-0.9f, FishHeight, -1.3f}, Vec3{0.7f, FishHeight, -2.2f}, Vec3{0.2f, FishHeight, -1.7f}};
    const std::array<Color, 3> colors{Color{1.0f, 0.55f, 0.15f, 1}, Color{0.95f, 0.85f, 0.3f, 1}, Color{0.95f, 0.4f, 0.45f, 1}};
    for (size_t i = 0; i < places.size(); ++i) AddFish(scene, *root, "Fish" + std::to_string(i + 1), places[i], colors[i]);
    auto* usable = root->AddComponent<UsableObjectController>();
    usable->Type = LevelObjectType::Aquarium;
    root->AddComponent<ThrowFishFeedAbility>()->SetFeedTemplate(TemplateNames::FishFeed);
    return root;
}

// A pellet that arcs into the water and bursts there; it spares the hero who throws it.
GameObject* BuildFeed(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::FishFeed);
    root->SetLayer(Layers::Projectiles);
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Sphere(0.1f, 10, 8));
    renderer->SetMaterial(Plain("FishFeedPellet", {0.75f, 0.55f, 0.25f, 1}));
    auto* area = root->AddComponent<SphereCollider>();
    area->SetIsTrigger(true);
    area->SetRadius(0.1f);
    auto* feed = root->AddComponent<ArtilleryBulletController>();
    feed->Damage = 0;
    feed->FriendlyTag = "Player";
    feed->SetDurationMax(0.7f);
    feed->SetImpactParticle(TemplateNames::FeedSplash);
    return root;
}

GameObject* BuildSplash(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::FeedSplash);
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Sphere(0.3f, 12, 8));
    static std::shared_ptr<Material> s_foam = [] {
        auto foam = Material::Create(ShaderKind::Transparent, {0.85f, 0.95f, 1.0f, 0.6f});
        foam->Name = "FeedSplash";
        return foam;
    }();
    renderer->SetMaterial(s_foam);
    root->AddComponent<DestroyByTime>()->DeathTimer = 1.0f;
    return root;
}
}  // namespace

void RegisterAquariumTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::Aquarium), BuildAquarium);
    runtime.RegisterTemplate(TemplateNames::FishFeed, BuildFeed);
    runtime.RegisterTemplate(TemplateNames::FeedSplash, BuildSplash);
}

}  // namespace hw

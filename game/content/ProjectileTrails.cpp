#include "game/content/ProjectileTrails.h"

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/ContentShapes.h"
#include "game/content/WeaponTemplates.h"

namespace hw::ProjectileTrails {

std::string ShotTrailName(int color) { return "ShotTrailColor" + std::to_string(color); }

namespace {

Color Faded(Color color) {
    color.a = 0;
    return color;
}

// Specks left behind where the projectile was, drifting a little and fading: a line of light
// behind it.
ParticleSystem* Specks(GameObject& object, float rate, float life, float size, Color color) {
    auto* p = object.AddComponent<ParticleSystem>();
    p->Rate = rate;
    p->Life = life;
    p->LifeSpread = 0.25f;
    p->Speed = 0.3f;
    p->StartSize = size;
    p->EndSize = 0.0f;
    p->StartColor = color;
    p->EndColor = Faded(color);
    p->Blend = ParticleBlend::Additive;
    p->Shape = ParticleShape::Soft;
    p->EmitRadius = 0.05f;
    return p;
}

GameObject* Trail(Scene& scene, const std::string& name, float rate, float life, float size, Color color) {
    GameObject* root = scene.CreateObject(name);
    Specks(*root, rate, life, size, color);
    return root;
}

// Grey smoke that swells and rises behind a shell, and a few embers in it.
GameObject* SmokeTrail(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    auto* smoke = root->AddComponent<ParticleSystem>();
    smoke->Rate = 30;
    smoke->Life = 0.7f;
    smoke->Speed = 0.2f;
    smoke->Gravity = {0, 0.6f, 0};
    smoke->StartSize = 0.5f;
    smoke->EndSize = 1.1f;
    smoke->StartColor = Color(0.32f, 0.3f, 0.3f, 0.55f);
    smoke->EndColor = Color(0.4f, 0.38f, 0.38f, 0);
    smoke->Blend = ParticleBlend::Alpha;
    smoke->EmitRadius = 0.1f;
    GameObject* embers = scene.CreateObject("Embers", &root->transform());
    Specks(*embers, 40, 0.18f, 0.3f, Color(1.0f, 0.55f, 0.15f, 1));
    return root;
}

// Sparks that spit up from the fuse's tip and fall.
GameObject* FuseSparks(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    GameObject* tip = scene.CreateObject("Tip", &root->transform());
    tip->transform().SetLocalPosition({0, 0.56f, 0});
    auto* sparks = tip->AddComponent<ParticleSystem>();
    sparks->Rate = 30;
    sparks->Life = 0.25f;
    sparks->Speed = 1.6f;
    sparks->Direction = Vec3::Up();
    sparks->Spread = 55;
    sparks->Gravity = {0, -5, 0};
    sparks->StartSize = 0.32f;
    sparks->EndSize = 0.08f;
    sparks->StartColor = Color(1.0f, 0.85f, 0.4f, 1);
    sparks->EndColor = Color(1.0f, 0.4f, 0.1f, 0);
    sparks->Shape = ParticleShape::Glint;
    return root;
}

}  // namespace

void RegisterProjectileTrails(Runtime& runtime) {
    for (int color = 0; color < WeaponTemplateNames::Colors; ++color) {
        const std::string name = ShotTrailName(color);
        // Paler than the shot, so the shot itself stays the brightest thing of it.
        const Color tint = Color::Lerp(WeaponColorOf(color), Color::White(), 0.25f);
        runtime.RegisterTemplate(name, [=](Scene& s) { return Trail(s, name, 90, 0.14f, 0.3f, tint); });
    }
    runtime.RegisterTemplate(EnemyShotTrail, [](Scene& s) { return Trail(s, EnemyShotTrail, 60, 0.2f, 0.32f, Color(1.0f, 0.5f, 0.15f, 1)); });
    // The homing shot is slow: a longer, thinner trail shows the way it bends.
    runtime.RegisterTemplate(HomingShotTrail,
                             [](Scene& s) { return Trail(s, HomingShotTrail, 45, 0.45f, 0.3f, Color(0.85f, 0.3f, 1.0f, 1)); });
    runtime.RegisterTemplate(ShellTrail, [](Scene& s) { return SmokeTrail(s, ShellTrail); });
    runtime.RegisterTemplate(BombFuse, [](Scene& s) { return FuseSparks(s, BombFuse); });
}

void AddBombLook(Scene& scene, GameObject& bomb, float radius) {
    // Charcoal with an orange fuse, as the bomb button shows it.
    const auto shell = ContentShapes::Plain("BombShell", Color::Hex(0x26282E));
    const auto steel = ContentShapes::Plain("BombCap", Color::Hex(0x5A6673));
    const auto fuse = ContentShapes::Plain("BombFuse", Color::Hex(0xE8892B));
    GameObject* look = scene.CreateObject("Look", &bomb.transform());
    auto* body = scene.CreateObject("Shell", &look->transform())->AddComponent<MeshRenderer>();
    body->SetMesh(Mesh::Sphere(radius, 14, 10));
    body->SetMaterial(shell);
    ContentShapes::Cylinder(scene, &look->transform(), "Cap", radius * 0.38f, radius * 0.3f, {0, radius * 0.98f, 0}, steel, false);
    // No thinner than 0.05 across, to read at phone size.
    ContentShapes::Cylinder(scene, &look->transform(), "Fuse", 0.028f, radius * 0.45f, {0, radius * 1.3f, 0}, fuse, false);
}

}  // namespace hw::ProjectileTrails

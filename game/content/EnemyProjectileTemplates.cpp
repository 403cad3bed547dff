// The enemies' own projectiles: melee strikes, the saw's touch, the shockwaves of a landing
// leap, and the three parts of a laser beam. Shots and shells come with the weapons.

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/combat/BulletController.h"
#include "game/content/ContentShapes.h"
#include "game/content/FighterParts.h"
#include "game/content/FightingTemplates.h"
#include "game/content/FightingTuning.h"
#include "game/content/Layers.h"
#include "game/content/WeaponTemplates.h"

namespace hw {

namespace {

// A short-lived contact area flying at `speed`; the ability's range ends it.
GameObject* MakeStrike(Scene& scene, const std::string& name, float radius, float speed, int damage, Color color,
                   float flatness) {
    GameObject* root = scene.CreateObject(name);
    root->SetLayer(Layers::Projectiles);
    GameObject* look = scene.CreateObject("Look", &root->transform());
    look->transform().SetLocalScale({1, flatness, 1});
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::SharedSphere(radius, 12, 8));
    renderer->SetMaterial(ContentShapes::Glow(name, color));
    auto* area = root->AddComponent<SphereCollider>();
    area->SetIsTrigger(true);
    area->SetRadius(radius);
    auto* bullet = root->AddComponent<BulletController>();
    bullet->Speed = speed;
    bullet->Damage = damage;
    bullet->SetImpactParticle(WeaponTemplateNames::HitSpark);
    return root;
}

GameObject* BeamPart(Scene& scene, const char* name, float radius) {
    GameObject* root = scene.CreateObject(name);
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::SharedSphere(radius, 10, 6));
    renderer->SetMaterial(ContentShapes::Glow(FighterParts::LaserBeam, {1.0f, 0.2f, 0.15f, 1}));
    return root;
}

// The beam's line: bright and pale bands along its length, which the laser stretches to the
// beam and scrolls towards the target. One material for every beam, as the laser expects.
std::shared_ptr<Material> BeamLineMaterial() {
    static std::shared_ptr<Material> s_material = [] {
        auto material = ContentShapes::Glow("LaserBeamLine", Color::White());
        material->Texture = Texture::Stripes(4, Color::Hex(0xFF4A2A), Color::Hex(0xFFB49A), 64);
        return material;
    }();
    return s_material;
}

}  // namespace

void RegisterEnemyProjectileTemplates(Runtime& runtime) {
    using namespace FightingTuning;
    // A blow that lands on the hero holds the game still a moment too.
    runtime.RegisterTemplate(Strike, [](Scene& s) {
        GameObject* strike = MakeStrike(s, Strike, 0.35f, 6.0f, 1, {1, 0.4f, 0.3f, 1}, 0.4f);
        strike->GetComponent<BulletController>()->HitStop = 0.05f;
        return strike;
    });
    runtime.RegisterTemplate(BossStrike, [](Scene& s) {
        GameObject* strike = MakeStrike(s, BossStrike, 0.45f, 6.0f, 2, {1, 0.2f, 0.2f, 1}, 0.4f);
        strike->GetComponent<BulletController>()->HitStop = 0.08f;
        return strike;
    });
    runtime.RegisterTemplate(SawTouch, [](Scene& s) { return MakeStrike(s, SawTouch, 0.3f, 4.0f, 1, {0.9f, 0.9f, 1, 1}, 0.2f); });
    // A flat ring around the landing point that lives a moment: slow, wide, short range.
    runtime.RegisterTemplate(Shockwave,
                             [](Scene& s) { return MakeStrike(s, Shockwave, 1.1f, 2.0f, 1, {1, 0.75f, 0.3f, 1}, 0.1f); });
    runtime.RegisterTemplate(BigShockwave,
                             [](Scene& s) { return MakeStrike(s, BigShockwave, 1.6f, 2.0f, 2, {1, 0.5f, 0.2f, 1}, 0.1f); });

    runtime.RegisterTemplate(FighterParts::LaserBeam, [](Scene& s) {
        GameObject* root = s.CreateObject(FighterParts::LaserBeam);
        auto* line = root->AddComponent<LineRenderer>();
        line->Width = 0.08f;
        line->SetMaterial(BeamLineMaterial());
        return root;
    });
    runtime.RegisterTemplate(FighterParts::LaserBeamStart, [](Scene& s) { return BeamPart(s, FighterParts::LaserBeamStart, 0.12f); });
    runtime.RegisterTemplate(FighterParts::LaserBeamEnd, [](Scene& s) { return BeamPart(s, FighterParts::LaserBeamEnd, 0.18f); });
}

}  // namespace hw

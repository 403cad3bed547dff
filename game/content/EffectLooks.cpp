/*
 * Builds in code the looks of hits, shots, explosions, broken boxes, crates and pickups. A passing
 * effect is a root object with one or more particle bursts and a DestroyByTime set beyond their
 * life, so its spawner need not remove it. Crates and drops are meshes merged from vertex-coloured
 * parts, drawn with a shared white material per kind. Those meshes, the materials and the spin
 * controller are made on first use and kept in function statics, so editing one changes everything
 * that uses it.
 */
#include "game/content/EffectLooks.h"

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DestroyByTime.h"
#include "game/presentation/CameraFollowTo.h"

namespace hw::EffectLooks {

namespace {

// Shakes the follow camera once, when the effect appears.
class ShakeOnStart : public Component {
public:
    // Start reads this, so a builder has to set it before the object starts; Explosion puts 0.55
    // in place of the default.
    float Strength = 0.5f;

protected:
    void Start() override { CameraFollowTo::ShakeCamera(Strength); }
};

// Adds another particle system on each call, so one object can carry several bursts. The returned
// pointer is for the fields not covered here, such as Drag or Gravity.
ParticleSystem* Burst(GameObject& object, int count, float speed, float life, float size, Color from, Color to,
                      ParticleShape shape, ParticleBlend blend = ParticleBlend::Additive) {
    auto* p = object.AddComponent<ParticleSystem>();
    p->Burst = count;
    p->Speed = speed;
    p->Life = life;
    p->StartSize = size;
    // Particles shrink unless told otherwise: a size of 0.09 ends at 0.027. A caller that wants
    // them to grow overwrites EndSize after this call.
    p->EndSize = size * 0.3f;
    p->StartColor = from;
    p->EndColor = to;
    p->Shape = shape;
    p->Blend = blend;
    return p;
}

// A point light that is there for a blink.
void Flash(Scene& scene, GameObject& root, Color color, float intensity, float range, float life) {
    GameObject* flash = scene.CreateObject("Flash", &root.transform());
    flash->transform().SetLocalPosition({0, 0.4f, 0});
    auto* light = flash->AddComponent<Light>();
    light->Type = LightType::Point;
    light->Color = color;
    light->Intensity = intensity;
    light->Range = range;
    // The timer sits on the child, so the light can go after 0.18 in an explosion while the root
    // and its smoke stay until 2.0.
    flash->AddComponent<DestroyByTime>()->DeathTimer = life;
}

// Recolours the mesh it is given and returns that same mesh, so pass a freshly made one, never one
// of the shared ones.
std::shared_ptr<Mesh> Painted(std::shared_ptr<Mesh> mesh, Color color) {
    // Zero alpha in a vertex colour means lit, not glowing, as on the door leaves.
    color.a = 0;
    mesh->Colors.assign(mesh->Positions.size(), color);
    return mesh;
}

// White, so that the vertex colours alone give the hue and coins and hearts can share it.
std::shared_ptr<Material> PickupMaterial() {
    static const std::shared_ptr<Material> s_material = [] {
        auto m = Material::Create(ShaderKind::Lit, Color::White());
        m->Name = "Pickup";
        m->Smoothness = 0.8f;
        m->Emission = 0.25f;
        return m;
    }();
    return s_material;
}

// Keeps two meshes, split at 0.18: a radius of 0.15 gets the small one, 0.22 the big one. The
// first request on each side fixes the size, so a third radius would need a slot of its own.
std::shared_ptr<Mesh> CoinMesh(float radius) {
    static std::shared_ptr<Mesh> s_small, s_big;
    std::shared_ptr<Mesh>& mesh = radius < 0.18f ? s_small : s_big;
    if (!mesh) {
        const Color gold = Color::Hex(0xF2C230), deep = Color::Hex(0xB8860B);
        // Rim, face and bar are 0.05, 0.07 and 0.08 thick about the same centre, so each stands
        // proud of the one before on both sides and none share a surface.
        mesh = Mesh::Merge({{Painted(Mesh::Cylinder(radius, 0.05f, 20), deep), Mat4::Rotation(Quat::Euler(90, 0, 0))},
                            {Painted(Mesh::Cylinder(radius * 0.78f, 0.07f, 20), gold), Mat4::Rotation(Quat::Euler(90, 0, 0))},
                            {Painted(Mesh::Box({radius * 0.25f, radius * 0.9f, 0.08f}), deep), Mat4::Identity()}});
    }
    return mesh;
}

// Two overlapping spheres make the lobes, and a cone turned over and flattened to 0.55 in depth
// makes the point.
std::shared_ptr<Mesh> HeartMesh() {
    static std::shared_ptr<Mesh> s_mesh = [] {
        const Color red = Color::Hex(0xFF3355);
        return Mesh::Merge({{Painted(Mesh::Sphere(0.1f, 12, 8), red), Mat4::Translation({-0.07f, 0.05f, 0})},
                            {Painted(Mesh::Sphere(0.1f, 12, 8), red), Mat4::Translation({0.07f, 0.05f, 0})},
                            {Painted(Mesh::Cone(0.15f, 0.2f, 12), red),
                             Mat4::TRS({0, -0.07f, 0}, Quat::Euler(180, 0, 0), {1.05f, 1.0f, 0.55f})}});
    }();
    return s_mesh;
}

// The tracks find their target by the name "Look", the child that AddDropLook creates; rename one
// and the other must follow.
AnimatorControllerPtr Spinning() {
    static AnimatorControllerPtr s_controller = [] {
        auto spin = std::make_shared<AnimationClip>("Spin", true);
        // Both tracks end at 1.4 in the pose they began with (360 degrees is 0 again, height back
        // to 0), so the loop has no jump. The bob moves the child, never the drop itself.
        spin->EulerRotation("Look", {{0, Vec3::Zero()}, {1.4f, {0, 360, 0}}})
            .Position("Look", {{0, {0, 0, 0}}, {0.7f, {0, 0.05f, 0}}, {1.4f, {0, 0, 0}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Spin", spin);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

}  // namespace

GameObject* HitSpark(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    auto* sparks = Burst(*root, 14, 4.5f, 0.28f, 0.09f, Color(1.0f, 0.95f, 0.7f, 1), Color(1.0f, 0.5f, 0.1f, 0), ParticleShape::Streak);
    sparks->Drag = 4;
    sparks->Gravity = {0, -4, 0};
    auto* pop = root->AddComponent<ParticleSystem>();
    // A single particle that stands still for exactly 0.12, since both speed and life spread are
    // zero: one glint swelling from 0.7 to 1.0 behind the sparks.
    pop->Burst = 1;
    pop->Speed = 0;
    pop->Life = 0.12f;
    pop->LifeSpread = 0;
    pop->StartSize = 0.7f;
    pop->EndSize = 1.0f;
    pop->StartColor = Color(1.0f, 0.95f, 0.8f, 1);
    pop->EndColor = Color(1.0f, 0.7f, 0.3f, 0);
    pop->Shape = ParticleShape::Glint;
    root->AddComponent<DestroyByTime>()->DeathTimer = 1.0f;
    return root;
}

GameObject* MuzzleFlash(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    auto* flash = Burst(*root, 6, 1.5f, 0.1f, 0.2f, Color(1.0f, 0.95f, 0.7f, 1), Color(1.0f, 0.6f, 0.2f, 0), ParticleShape::Soft);
    flash->Spread = 40;
    flash->Direction = Vec3::Forward();
    root->AddComponent<DestroyByTime>()->DeathTimer = 0.5f;
    return root;
}

GameObject* Explosion(Scene& scene, const std::string& name) {
    GameObject* root = scene.CreateObject(name);
    // A fireball, sparks thrown wide, smoke rising after, and a flash that lights the room.
    // The fire is thin orange so that where it piles up it turns yellow, not flat white; only the
    // small core that dies first is white-hot.
    auto* fire = Burst(*root, 30, 2.6f, 0.55f, 1.0f, Color(1.0f, 0.55f, 0.15f, 0.5f), Color(0.75f, 0.12f, 0.02f, 0),
                       ParticleShape::Soft);
    fire->Drag = 3.5f;
    fire->EmitRadius = 0.35f;
    // Replaces the 0.3 that Burst has just set, so the fire swells from 1.0 to 1.7 instead of
    // shrinking.
    fire->EndSize = 1.7f;
    auto* core = Burst(*root, 8, 1.2f, 0.22f, 0.8f, Color(1.0f, 0.9f, 0.6f, 0.7f), Color(1.0f, 0.5f, 0.1f, 0), ParticleShape::Soft);
    core->Drag = 4.0f;
    core->EndSize = 1.2f;
    auto* sparks = Burst(*root, 40, 7.0f, 0.6f, 0.1f, Color(1.0f, 0.9f, 0.6f, 1), Color(1.0f, 0.4f, 0.1f, 0), ParticleShape::Streak);
    sparks->Drag = 2.5f;
    sparks->Gravity = {0, -6, 0};
    GameObject* smokeObject = scene.CreateObject("Smoke", &root->transform());
    // Alpha blending, because additive particles can only brighten what is behind them and this
    // smoke is dark.
    auto* smoke = Burst(*smokeObject, 16, 1.0f, 1.8f, 0.6f, Color(0.22f, 0.2f, 0.2f, 0.55f), Color(0.3f, 0.28f, 0.28f, 0),
                        ParticleShape::Soft, ParticleBlend::Alpha);
    smoke->EndSize = 2.3f;
    smoke->Drag = 1.5f;
    smoke->Gravity = {0, 0.8f, 0};
    smoke->EmitRadius = 0.4f;
    Flash(scene, *root, Color(1.0f, 0.7f, 0.35f), 4.0f, 6.0f, 0.18f);
    root->AddComponent<ShakeOnStart>()->Strength = 0.55f;
    // Just longer than the smoke's life of 1.8; if the smoke is made to last longer, raise this
    // too or it is cut off.
    root->AddComponent<DestroyByTime>()->DeathTimer = 2.0f;
    return root;
}

GameObject* BoxRemainsLook(Scene& scene) {
    GameObject* root = scene.CreateObject(BoxRemains);
    // Half the height of the 0.8 crate from CrateMesh, so the chips burst from its middle.
    root->transform().SetLocalPosition({0, 0.4f, 0});
    auto* chips = Burst(*root, 22, 3.0f, 0.8f, 0.14f, Color::Hex(0x9A6A3A), Color(0.55f, 0.38f, 0.2f, 0), ParticleShape::Soft,
                        ParticleBlend::Alpha);
    chips->Gravity = {0, -9, 0};
    chips->Spread = 70;
    // Burst would shrink the chips to 0.042; they stay solid bits and fade by alpha instead.
    chips->EndSize = 0.1f;
    auto* dust = Burst(*root, 10, 0.8f, 1.0f, 0.6f, Color(0.55f, 0.5f, 0.44f, 0.5f), Color(0.6f, 0.55f, 0.5f, 0), ParticleShape::Soft,
                       ParticleBlend::Alpha);
    dust->EndSize = 1.2f;
    dust->Drag = 2;
    root->AddComponent<DestroyByTime>()->DeathTimer = 1.2f;
    return root;
}

// The whole and the cracked crate carry their own vertex colours, so both can use this one
// material.
std::shared_ptr<Material> CrateMaterial() {
    static const std::shared_ptr<Material> s_material = [] {
        auto m = Material::Create(ShaderKind::Lit, Color::White());
        m->Name = "Crate";
        m->Smoothness = 0.1f;
        return m;
    }();
    return s_material;
}

// One mesh for each state, made once and shared. The origin is at the middle of the crate's foot,
// not its centre.
std::shared_ptr<Mesh> CrateMesh(bool cracked) {
    static std::shared_ptr<Mesh> s_meshes[2];
    std::shared_ptr<Mesh>& mesh = s_meshes[cracked ? 1 : 0];
    if (mesh) return mesh;
    const Color wood = cracked ? Color::Hex(0xC08A4E) : Color::Hex(0x9A6B3C);
    const Color dark = cracked ? Color::Hex(0x7A5230) : Color::Hex(0x5E3F22);
    const Color metal = Color::Hex(0x8A9099);
    const float s = 0.8f, h = s * 0.5f;
    std::vector<Mesh::Part> parts;
    // The core's sides lie at 0.38 from the middle, while the planks centred on 0.4 reach 0.425,
    // so the frame stands out from it.
    parts.push_back({Painted(Mesh::Box({s - 0.04f, s - 0.04f, s - 0.04f}), wood), Mat4::Translation({0, h, 0})});
    // Planks on every side: a frame round each face and a diagonal brace.
    for (int face = 0; face < 4; ++face) {
        Quat turn = Quat::Euler(0, 90.0f * static_cast<float>(face), 0);
        // Takes a spot in the face's own frame, with z = h on its surface, turns it to that side
        // and then lifts it by h: the upper plank at y 0.34 ends up 0.74 above the foot. The
        // part's own tilt applies before the turn, so a brace lies flat in each of the four faces.
        auto place = [&](Vec3 at, Vec3 euler = Vec3::Zero()) {
            return Mat4::TRS(turn * at + Vec3{0, h, 0}, turn * Quat::Euler(euler.x, euler.y, euler.z), Vec3::One());
        };
        for (float y : {-h + 0.06f, h - 0.06f}) parts.push_back({Painted(Mesh::Box({s, 0.1f, 0.05f}), dark), place({0, y, h})});
        // The brace is 1.0 long against a face diagonal of about 1.13, so at 45 degrees it stays
        // inside the outline. Being 0.04 deep, it ends at 0.42, behind the planks, and the two do
        // not flicker where they cross; the crack, at 0.43, shows over both.
        parts.push_back({Painted(Mesh::Box({0.1f, s * 1.25f, 0.04f}), dark), place({0, 0, h}, {0, 0, 45})});
        if (cracked) parts.push_back({Painted(Mesh::Box({0.03f, 0.3f, 0.06f}), Color::Hex(0x3A2412)), place({0.18f, 0.1f, h}, {0, 0, -20})});
    }
    for (float x : {-h, h})
        for (float z : {-h, h})
            for (float y : {0.05f, s - 0.05f})
                parts.push_back({Painted(Mesh::Box({0.14f, 0.12f, 0.14f}), metal), Mat4::Translation({x * 0.95f, y, z * 0.95f})});
    // `mesh` refers to the slot in s_meshes, so this also fills the cache for the next call.
    mesh = Mesh::Merge(parts);
    return mesh;
}

// Only the shape goes on the spinning child; the animator and the glints sit on the drop itself.
// Call it once for each drop, as every call adds another set.
void AddDropLook(Scene& scene, GameObject& drop, DropLook look) {
    GameObject* shape = scene.CreateObject("Look", &drop.transform());
    auto* renderer = shape->AddComponent<MeshRenderer>();
    renderer->SetMesh(look == DropLook::Heart ? HeartMesh() : CoinMesh(look == DropLook::BigCoin ? 0.22f : 0.15f));
    renderer->SetMaterial(PickupMaterial());
    drop.AddComponent<Animator>()->SetController(Spinning());
    // Now and then a glint.
    auto* glints = drop.AddComponent<ParticleSystem>();
    // A steady rate rather than a burst, so the glints go on for as long as the drop lies there.
    glints->Rate = look == DropLook::BigCoin ? 2.5f : 1.2f;
    glints->Speed = 0;
    glints->EmitRadius = 0.14f;
    glints->Life = 0.35f;
    glints->LifeSpread = 0.2f;
    glints->StartSize = 0.28f;
    glints->EndSize = 0.0f;
    const Color tint = look == DropLook::Heart ? Color(1.0f, 0.7f, 0.8f, 1) : Color(1.0f, 0.95f, 0.7f, 1);
    glints->StartColor = tint;
    // The same tint at zero alpha, so a glint fades without shifting its hue.
    glints->EndColor = Color(tint.r, tint.g, tint.b, 0);
    glints->Shape = ParticleShape::Glint;
}

}  // namespace hw::EffectLooks

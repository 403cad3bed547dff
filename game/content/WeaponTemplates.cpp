/*
 * Registers the builders of the projectiles, their trails and their impact effects, and fits a
 * hero with the attack abilities that use them. The two halves meet only through template names:
 * the functions that name the sword and pistol templates at registration also fill the lists
 * handed to the hero's weapons. A change to the naming, the type range or the colour range
 * therefore has to reach both.
 */
#include "game/content/WeaponTemplates.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ArtilleryBulletController.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/BombTimerBulletController.h"
#include "game/combat/BulletController.h"
#include "game/combat/DestroyByTime.h"
#include "game/combat/PlayerWeapons.h"
#include "game/content/ContentShapes.h"
#include "game/content/EffectLooks.h"
#include "game/content/HeroLook.h"
#include "game/content/LandingMarker.h"
#include "game/content/Layers.h"
#include "game/content/ProjectileTrails.h"

namespace hw {

namespace WeaponTemplateNames {
// Types count from 1 and colours from 0, so type 2 in the first colour gives "SwordStrike2Color0".
std::string SwordStrikeName(int type, int color) {
    return "SwordStrike" + std::to_string(type) + "Color" + std::to_string(color);
}
std::string PistolShotName(int type, int color) {
    return "PistolShot" + std::to_string(type) + "Color" + std::to_string(color);
}
}  // namespace WeaponTemplateNames

namespace {

using namespace WeaponTemplateNames;

// The three weapon colours: blue, red, green.
const std::array<Color, Colors> s_weaponColors = {Color{0.30f, 0.75f, 1.00f, 1}, Color{1.00f, 0.30f, 0.25f, 1},
                                                   Color{0.35f, 1.00f, 0.40f, 1}};

using ContentShapes::Glow;
}  // namespace

// Out-of-range colours fall to the nearest end instead of reading past the array: -1 gives blue, 7
// gives green.
Color WeaponColorOf(int color) { return s_weaponColors[static_cast<size_t>(std::clamp(color, 0, Colors - 1))]; }

namespace {

// The look in a child "Look", so that a template may stretch it without scaling the contact area.
void AddSphereLook(GameObject& object, float radius, const std::shared_ptr<Material>& material) {
    // One mesh per radius, shared by every projectile of that size whatever its colour. Stretching
    // is done on the child's transform, so the shared mesh stays round.
    static std::map<float, std::shared_ptr<Mesh>> s_spheres;
    std::shared_ptr<Mesh>& mesh = s_spheres[radius];
    if (!mesh) mesh = Mesh::Sphere(radius, 12, 8);
    GameObject* look = object.GetScene().CreateObject("Look", &object.transform());
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetMaterial(material);
    renderer->CastShadows = material->Shader != ShaderKind::Unlit;
}

// A trigger reports contacts without pushing what it touches, so projectiles don't shove bodies
// around.
SphereCollider* AddTrigger(GameObject& object, float radius) {
    auto* trigger = object.AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(radius);
    return trigger;
}

// A straight projectile: a glowing ball with its contact area.
template <class T = BulletController>
T* StraightProjectile(Scene& scene, const std::string& name, float radius, float speed, int damage, Color color) {
    // The look and the contact area start with the same radius, and a caller may then stretch the
    // look alone. T needs Speed, Damage and SetImpactParticle. The controller is returned so that
    // callers can go on tuning it, and they hand its game object to the runtime themselves.
    GameObject* root = scene.CreateObject(name);
    root->SetLayer(Layers::Projectiles);
    AddSphereLook(*root, radius, Glow(name, color));
    AddTrigger(*root, radius);
    T* bullet = root->AddComponent<T>();
    bullet->Speed = speed;
    bullet->Damage = damage;
    bullet->SetImpactParticle(HitSpark);
    return bullet;
}

struct WeaponTuning {
    float Radius;
    float Speed;
    int Damage;
};
// Per type 1 to 3: the sword's strike sweeps a short way in front of the hero, the pistol's shot flies.
constexpr std::array<WeaponTuning, WeaponTypes> SwordTuning = {{{0.35f, 8.0f, 1}, {0.4f, 8.0f, 2}, {0.45f, 9.0f, 3}}};
// Indexed by type - 1. The second pistol does the same damage as the first but flies faster, 12
// against 10, and has a larger contact area; only the third does 2.
constexpr std::array<WeaponTuning, WeaponTypes> PistolTuning = {{{0.1f, 10.0f, 1}, {0.12f, 12.0f, 1}, {0.14f, 14.0f, 2}}};

void RegisterHeroProjectiles(Runtime& runtime) {
    for (int type = 1; type <= WeaponTypes; ++type) {
        for (int color = 0; color < Colors; ++color) {
            const WeaponTuning sword = SwordTuning[static_cast<size_t>(type - 1)];
            const WeaponTuning pistol = PistolTuning[static_cast<size_t>(type - 1)];
            const Color tint = s_weaponColors[static_cast<size_t>(color)];
            const std::string swordName = SwordStrikeName(type, color);
            // Captures by value, since the name, tuning and tint are locals of this loop pass and
            // a builder that runs later would otherwise refer to dead variables.
            runtime.RegisterTemplate(swordName, [=](Scene& scene) {
                // For type 1 the 0.35 ball is drawn 0.595 to each side, about 0.09 up and down and
                // about 0.19 fore and aft, while the trigger stays a 0.35 sphere.
                auto* strike = StraightProjectile(scene, swordName, sword.Radius, sword.Speed, sword.Damage, tint);
                // A wide flat slash across the way it flies; a strike that lands holds the game still a moment.
                strike->transform().Find("Look")->SetLocalScale({1.7f, 0.25f, 0.55f});
                strike->HitStop = 0.07f;
                return &strike->gameObject();
            });
            const std::string pistolName = PistolShotName(type, color);
            runtime.RegisterTemplate(pistolName, [=](Scene& scene) {
                // The type 1 ball of radius 0.1 is drawn 0.26 fore and aft but 0.08 across; hits
                // still use the 0.1 sphere.
                auto* shot = StraightProjectile(scene, pistolName, pistol.Radius, pistol.Speed, pistol.Damage, tint);
                // A streak along the way it flies.
                shot->transform().Find("Look")->SetLocalScale({0.8f, 0.8f, 2.6f});
                shot->SetMuzzleParticle(MuzzleFlash);
                // The trail is picked by colour alone, so the three pistol types share it.
                shot->SetProjectileParticle(ProjectileTrails::ShotTrailName(color));
                return &shot->gameObject();
            });
        }
    }
}

// Put together by hand because it wears its own look instead of the glowing ball. Whatever
// StraightProjectile sets for the others, such as the layer, the trigger and the damage, has to be
// set here as well.
GameObject* BuildBomb(Scene& scene) {
    GameObject* root = scene.CreateObject(Bomb);
    root->SetTag("Bomb");
    root->SetLayer(Layers::Projectiles);
    ProjectileTrails::AddBombLook(scene, *root, 0.18f);
    // No solid shape: the bomb must not shove the hero it leaves, and its first contact
    // sticks it anyway.
    root->AddComponent<Rigidbody>();
    // Same radius as the look, so contact begins where the bomb is seen to touch.
    AddTrigger(*root, 0.18f);
    auto* bomb = root->AddComponent<BombTimerBulletController>();
    bomb->Damage = 3;
    bomb->SetTime(2.0f);
    bomb->SetExplosionRange(1.8f);
    bomb->SetImpactParticle(BombExplosion);
    bomb->SetProjectileParticle(ProjectileTrails::BombFuse);
    return root;
}

void RegisterEnemyProjectiles(Runtime& runtime) {
    runtime.RegisterTemplate(EnemyBullet, [](Scene& scene) {
        auto* shot = StraightProjectile(scene, EnemyBullet, 0.12f, 5.0f, 1, {1.0f, 0.55f, 0.1f, 1});
        shot->SetProjectileParticle(ProjectileTrails::EnemyShotTrail);
        return &shot->gameObject();
    });
    runtime.RegisterTemplate(EnemyHomingBullet, [](Scene& scene) {
        auto* shot = StraightProjectile(scene, EnemyHomingBullet, 0.15f, 3.0f, 1, {0.85f, 0.2f, 1.0f, 1});
        shot->SetProjectileParticle(ProjectileTrails::HomingShotTrail);
        return &shot->gameObject();
    });
    runtime.RegisterTemplate(ArtilleryShell, [](Scene& scene) {
        auto* shell = StraightProjectile<ArtilleryBulletController>(scene, ArtilleryShell, 0.2f, 0.0f, 2,
                                                                    {1.0f, 0.35f, 0.1f, 1});
        shell->SetExplosionRange(1.0f);
        // Only the name links the shell to its marker, which is registered under the same name
        // below.
        shell->SetAreaToDrawTemplate(ArtilleryArea);
        // Must come after StraightProjectile, which has already set the ordinary hit spark; this
        // replaces it with the blast the bomb uses too.
        shell->SetImpactParticle(BombExplosion);
        shell->SetProjectileParticle(ProjectileTrails::ShellTrail);
        return &shell->gameObject();
    });
    // Scaled by the shell to its blast; closing in over its default flight, gone a moment after.
    runtime.RegisterTemplate(ArtilleryArea, [](Scene& scene) { return BuildLandingMarker(scene, ArtilleryArea, 1.0f, 1.2f); });
}

// Each call adds one more AttackAbility to the same hero, so the component type alone doesn't tell
// them apart. Callers have to keep the returned pointer to know which weapon it belongs to.
AttackAbility* HeroAbility(GameObject& hero, float cooldown, float delay, float duration, float range,
                           bool canMove, AttackType type, const char* animation, float animationSpeed) {
    auto* ability = hero.AddComponent<AttackAbility>();
    ability->SetCooldown(cooldown);
    ability->SetDelay(delay);
    ability->SetDuration(duration);
    ability->SetRange(range);
    ability->SetCanMoveWhileAttacking(canMove);
    ability->SetAttackType(type);
    ability->SetAnimationName(animation);
    ability->SetAnimationSpeed(animationSpeed);
    // The hero's weapons are ready when the room starts.
    ability->SetMaximumPrefireDelay(0.0f);
    return ability;
}

// Entry (type - 1) * Colors + colour names the template of that type in that colour.
std::shared_ptr<const std::vector<std::string>> BulletTemplateNames(std::string (*name)(int type, int color)) {
    auto names = std::make_shared<std::vector<std::string>>();
    // Colour has to be the inner loop for the index rule to hold: type 2 in colour 1 is entry (2 -
    // 1) * 3 + 1 = 4. Swapping the loops would hand out wrong types and colours without any error.
    for (int type = 1; type <= WeaponTypes; ++type)
        for (int color = 0; color < Colors; ++color) names->push_back(name(type, color));
    return names;
}

}  // namespace

void RegisterProjectileTemplates(Runtime& runtime) {
    RegisterHeroProjectiles(runtime);
    RegisterEnemyProjectiles(runtime);
    runtime.RegisterTemplate(Bomb, BuildBomb);
    ProjectileTrails::RegisterProjectileTrails(runtime);
    // Each effect builder is given the name it is registered under, the same constant the
    // projectiles pass to their particle setters.
    runtime.RegisterTemplate(HitSpark, [](Scene& scene) { return EffectLooks::HitSpark(scene, HitSpark); });
    runtime.RegisterTemplate(MuzzleFlash, [](Scene& scene) { return EffectLooks::MuzzleFlash(scene, MuzzleFlash); });
    runtime.RegisterTemplate(BombExplosion, [](Scene& scene) { return EffectLooks::Explosion(scene, BombExplosion); });
}

PlayerWeapons* AddHeroWeapons(GameObject& hero, const HeroLookParts& look) {
    std::vector<AttackAbility*> swords;
    std::vector<AttackAbility*> pistols;
    // A faster sword divides its cooldown, delay and duration by the speed and plays its animation
    // at that speed, so the strike keeps its place in the swing. Type 3 at 1.5 cools down in 0.45
    // / 1.5 = 0.3 and strikes after about 0.067.
    const float swordSpeeds[WeaponTypes] = {1.0f, 1.2f, 1.5f};
    const float pistolCooldowns[WeaponTypes] = {0.5f, 0.35f, 0.25f};
    for (int i = 0; i < WeaponTypes; ++i) {
        // Swords root the hero for the attack, while pistols and bombs let the hero keep moving.
        swords.push_back(HeroAbility(hero, 0.45f / swordSpeeds[i], 0.1f / swordSpeeds[i], 0.25f / swordSpeeds[i],
                                     1.0f, false, AttackType::SpecialVector, "MeleeAttack", swordSpeeds[i]));
        pistols.push_back(HeroAbility(hero, pistolCooldowns[i], 0.05f, 0.1f, 8.0f, true, AttackType::SpecialVector,
                                      "Shoot", 1.0f));
    }
    AttackAbility* bombs = HeroAbility(hero, 1.0f, 0.0f, 0.0f, 1.0f, true, AttackType::BombThrow, "Throw", 1.0f);
    // The bomb has a single template, so its ability takes the name directly. Sword and pistol
    // templates depend on type and colour, so those names go to PlayerWeapons as lists.
    bombs->SetBulletTemplate(Bomb);

    auto* weapons = hero.AddComponent<PlayerWeapons>();
    weapons->SetMeleeWeapons(swords);
    weapons->SetPistolWeapons(pistols);
    weapons->SetMeleeWeaponObjects(look.Swords);
    weapons->SetPistolWeaponObjects(look.Pistols);
    weapons->SetBombWeapon(bombs);
    // The names are the same for every hero: listed once and shared.
    static const auto s_swordTemplates = BulletTemplateNames(SwordStrikeName);
    // Built on the first call only. The vectors are const, so no hero can alter the names the
    // others read.
    static const auto s_pistolTemplates = BulletTemplateNames(PistolShotName);
    weapons->SetSwordBulletTemplates(s_swordTemplates);
    weapons->SetPistolBulletTemplates(s_pistolTemplates);
    return weapons;
}

}  // namespace hw

#pragma once
// The tuning of every fighting type: health, movement, attacks and loot. The fighter
// templates (FighterTemplates.cpp) are built from this table and nothing else, so a change
// here is a change in the game.
//
// How the table reads
//   Health      hits of the hero's weapons: sword 1 / 2 / 3 strike for 1 / 2 / 3, pistols 1, 1, 2
//               (WeaponTemplates.cpp); bombs for 3 within 1.8.
//   Mover       Walk: straight at the hero (MoveController); Line: wanders along the axes and
//               turns at obstacles (LineMovingController); None: stands or flies by its abilities.
//   Abilities   used in turn; the next one waits for the previous one's cooldown + duration.
//               Cooldown / Delay / Duration in seconds; CanMove false holds the walker still while
//               it attacks, but with several abilities the brain asks the one next in turn, which
//               is not attacking yet, so that walker walks on (and turns to the hero) unless a
//               burst still has shots left. Range is how far the projectile may travel.
//   Loot        rows of (drop, count, chance, throw); chances add up against one draw.
//
// The values assume the world hands out, in this order: sword 1, pistol 1, sword 2, bombs,
// pistol 2, sword 3 and pistol 3: sword 1 before Boss1, pistol 1 before Boss3, sword 2 before
// Boss5, bombs before Boss6, pistol 2 and sword 3 before Boss7, pistol 3 before the final boss.
// Each boss is beatable with what comes before it and asks for something new:
//
//   Type                  Health  Mover       Attacks                                          Asks for
//   EnemyMelee                 3  Walk 1.6    strike 1 (stands 0.5 s)                          sword 1
//   EnemySaw                   4  Line 2.2    touch 1 every 0.4 s when near                    keeping away
//   EnemyMoveLineAndShot       3  Line 1.2    level shot every 2 s                             closing in
//   EnemyMeleeJump             4  Walk 1.2    leap + shockwave 1                               sidestepping
//   EnemyFlying                3  None        flight with shots every 0.6 s                    the pistol
//   Turret                     5  None        bursts of 3 level shots                          cover
//   Laser                      -  None        beam 1 per 0.5 s, 2 s on / 2 s off               timing
//   Boss1                     12  Walk 1.4    double strike, leap + shockwave                  sword 1
//   Boss2                     22  Walk 1.0    fan of 5, short heavy double strike              dodging
//   Boss3                     24  None        flight with homing shots that fade after 4,      the pistol
//                                             shells near the hero
//   Boss4                     28  Line 1.0    three shells on the hero, fan of 5               moving
//   Boss5                     42  Walk 0.9    laser along its facing (it stands while the      sidestepping
//                                             beam is on) with a heavy strike
//   Boss6                     56  Walk 1.3    leap + big shockwave, fan of strikes, shell      bombs
//                                             barrage
//   Boss7                     60  Walk 1.5    burst, homing shot, leap, flight                 sword 3
//   BossFinal                 72  None        turret flight, shells near the hero, fan of      all of it
//                                             strikes
//   HiddenTurret               -  None        level shot every 1.2 s while raised              -
//   BoxWithHealth              3  -           -                                                -
//
// The bosses' column is checked in the real game (tests/apps/BossFightsTest.cpp, with the bot of
// tests/tools/FightBot.cpp): a hero of 10 health with what comes before the boss wins with the
// way of fighting it asks for, and a plain melee rush without it loses or takes far longer.
//
// Loot: common enemies a coin at 0.5 or a heart at 0.15; bosses 1, 1, 1, 2, 2, 2, 3 and 3 big
// coins; boxes two coins at 0.6 or a heart at 0.2. A big coin is worth 5 coins.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/combat/AttackType.h"
#include "game/room/DropInfo.h"

namespace hw::FightingTuning {

// Projectiles of the enemies' own (the shots and shells come with the weapons).
inline constexpr const char* Strike = "EnemyStrike";
inline constexpr const char* BossStrike = "EnemyBossStrike";
inline constexpr const char* SawTouch = "EnemySawTouch";
inline constexpr const char* Shockwave = "EnemyShockwave";
inline constexpr const char* BigShockwave = "EnemyBigShockwave";
inline constexpr const char* Shot = "EnemyBullet";
inline constexpr const char* HomingShot = "EnemyHomingBullet";
inline constexpr const char* Shell = "ArtilleryShell";
// Drops.
inline constexpr const char* Coin = "Coin";
inline constexpr const char* Heart = "Heart";
inline constexpr const char* BigCoin = "BigCoin";
// A big coin's worth is the collector's: DropCollector::BigCoinValue.

enum class AbilityKind { Plain, Burst, Leap, Flight, Laser, TurretFlight };
enum class MoverKind { None, Walk, Line };

struct Ability {
    AbilityKind Kind = AbilityKind::Plain;
    float Cooldown = 1.0f;
    float Delay = 0.0f;
    float Duration = 0.0f;
    float Range = 1.0f;
    bool CanMove = true;
    AttackType Aim = AttackType::VectorToTargetHorizontal;
    std::string Bullet{};
    float MaxPrefire = 2.0f;
    int BurstCount = 1;          // Burst
    float BurstCooldown = 0.3f;  // Burst
    float AttackPeriod = 0.5f;   // Flight
    int Damage = 1;              // Laser
};

struct Fighter {
    std::string Name{};
    int Health = 1;
    MoverKind Mover = MoverKind::None;
    float Speed = 0.0f;
    std::vector<Ability> Abilities{};
    std::vector<DropInfo> Loot{};
    // Looks: a capsule of this radius and height in this colour.
    float Radius = 0.3f;
    float Height = 1.0f;
    Color Tint{};
};

namespace detail {
inline Ability Strike1() {
    return {.Cooldown = 1.5f, .Delay = 0.3f, .Duration = 0.5f, .Range = 0.9f, .CanMove = false, .Bullet = Strike};
}
inline Ability LevelShot(float cooldown, float range) {
    return {.Cooldown = cooldown, .Delay = 0.2f, .Duration = 0.2f, .Range = range, .Bullet = Shot};
}
inline Ability Fan(float cooldown, const char* bullet = Shot) {
    return {.Cooldown = cooldown, .Delay = 0.4f, .Duration = 0.6f, .Range = 9.0f, .CanMove = false,
            .Aim = AttackType::TripleVectorToTarget, .Bullet = bullet};
}
// A heavy double strike that reaches no further than the fighter's own front: a hero a step
// away is out of it.
inline Ability HeavyStrikes(float cooldown) {
    return {.Kind = AbilityKind::Burst, .Cooldown = cooldown, .Delay = 0.3f, .Duration = 0.5f, .Range = 0.4f,
            .CanMove = false, .Bullet = BossStrike, .BurstCount = 2, .BurstCooldown = 0.4f};
}
inline Ability Leap(float cooldown, const char* wave) {
    return {.Kind = AbilityKind::Leap, .Cooldown = cooldown, .Delay = 0.05f, .Range = 0.3f, .CanMove = false,
            .Aim = AttackType::ForwardVector, .Bullet = wave};
}
inline Ability Shells(int count, AttackType aim, float cooldown) {
    return {.Kind = AbilityKind::Burst, .Cooldown = cooldown, .Delay = 0.3f, .Duration = 0.5f, .Range = 30.0f,
            .CanMove = false, .Aim = aim, .Bullet = Shell, .BurstCount = count, .BurstCooldown = 0.5f};
}
inline std::vector<DropInfo> CommonLoot() { return {{Coin, 1, 0.5f, 1.0f}, {Heart, 1, 0.15f, 1.0f}}; }
inline std::vector<DropInfo> BossLoot(int bigCoins) { return {{BigCoin, bigCoins, 1.0f, 2.0f}}; }
}  // namespace detail

// The enemies, the bosses in world order, the final boss and the hidden turret.
inline const std::vector<Fighter>& Fighters() {
    using namespace detail;
    static const std::vector<Fighter> s_fighters = {
        {.Name = "EnemyMelee", .Health = 3, .Mover = MoverKind::Walk, .Speed = 1.6f, .Abilities = {Strike1()},
         .Loot = CommonLoot(), .Tint = {0.80f, 0.25f, 0.20f, 1}},
        {.Name = "EnemySaw", .Health = 4, .Mover = MoverKind::Line, .Speed = 2.2f,
         .Abilities = {{.Cooldown = 0.4f, .Range = 0.6f, .Bullet = SawTouch, .MaxPrefire = 0.0f}},
         .Loot = CommonLoot(), .Radius = 0.4f, .Height = 0.6f, .Tint = {0.70f, 0.70f, 0.75f, 1}},
        {.Name = "EnemyMoveLineAndShot", .Health = 3, .Mover = MoverKind::Line, .Speed = 1.2f,
         .Abilities = {LevelShot(2.0f, 8.0f)}, .Loot = CommonLoot(), .Tint = {0.25f, 0.45f, 0.85f, 1}},
        {.Name = "EnemyMeleeJump", .Health = 4, .Mover = MoverKind::Walk, .Speed = 1.2f,
         .Abilities = {Leap(3.0f, Shockwave)}, .Loot = CommonLoot(), .Tint = {0.85f, 0.55f, 0.15f, 1}},
        {.Name = "EnemyFlying", .Health = 3,
         .Abilities = {{.Kind = AbilityKind::Flight, .Cooldown = 2.5f, .Delay = 0.1f, .Duration = 3.0f, .Range = 9.0f,
                        .Aim = AttackType::VectorToTarget, .Bullet = Shot, .AttackPeriod = 0.6f}},
         .Loot = CommonLoot(), .Radius = 0.35f, .Height = 0.7f, .Tint = {0.55f, 0.30f, 0.80f, 1}},
        {.Name = "Turret", .Health = 5,
         .Abilities = {{.Kind = AbilityKind::Burst, .Cooldown = 2.5f, .Delay = 0.1f, .Duration = 0.1f, .Range = 9.0f,
                        .Bullet = Shot, .BurstCount = 3, .BurstCooldown = 0.25f}},
         .Loot = CommonLoot(), .Radius = 0.35f, .Height = 0.8f, .Tint = {0.40f, 0.45f, 0.40f, 1}},

        {.Name = "Boss1", .Health = 12, .Mover = MoverKind::Walk, .Speed = 1.4f,
         .Abilities = {{.Kind = AbilityKind::Burst, .Cooldown = 1.6f, .Delay = 0.3f, .Duration = 0.5f, .Range = 1.0f,
                        .CanMove = false, .Bullet = Strike, .BurstCount = 2, .BurstCooldown = 0.5f},
                       Leap(2.0f, Shockwave)},
         .Loot = BossLoot(1), .Radius = 0.45f, .Height = 1.4f, .Tint = {0.75f, 0.20f, 0.25f, 1}},
        {.Name = "Boss2", .Health = 22, .Mover = MoverKind::Walk, .Speed = 1.0f,
         .Abilities = {Fan(1.8f), HeavyStrikes(0.8f)},
         .Loot = BossLoot(1), .Radius = 0.45f, .Height = 1.4f, .Tint = {0.20f, 0.40f, 0.80f, 1}},
        {.Name = "Boss3", .Health = 24,
         .Abilities = {{.Kind = AbilityKind::Flight, .Cooldown = 1.0f, .Delay = 0.1f, .Duration = 3.5f, .Range = 4.0f,
                        .Aim = AttackType::AutoFollowToTarget, .Bullet = HomingShot, .AttackPeriod = 0.7f},
                       Shells(2, AttackType::FakeRandomPosition, 1.0f)},
         .Loot = BossLoot(1), .Radius = 0.45f, .Height = 1.2f, .Tint = {0.55f, 0.25f, 0.75f, 1}},
        {.Name = "Boss4", .Health = 28, .Mover = MoverKind::Line, .Speed = 1.0f,
         .Abilities = {Shells(3, AttackType::TargetPosition, 2.0f), Fan(2.0f)}, .Loot = BossLoot(2), .Radius = 0.5f,
         .Height = 1.5f, .Tint = {0.35f, 0.55f, 0.30f, 1}},
        {.Name = "Boss5", .Health = 42, .Mover = MoverKind::Walk, .Speed = 0.9f,
         .Abilities = {{.Kind = AbilityKind::Laser, .Cooldown = 3.0f, .Delay = 0.5f, .Duration = 1.5f, .Range = 0.8f,
                        .CanMove = false, .Bullet = BossStrike, .Damage = 1}},
         .Loot = BossLoot(2), .Radius = 0.5f, .Height = 1.5f, .Tint = {0.85f, 0.15f, 0.45f, 1}},
        {.Name = "Boss6", .Health = 56, .Mover = MoverKind::Walk, .Speed = 1.3f,
         .Abilities = {Leap(1.0f, BigShockwave), Fan(1.5f, Strike), Shells(4, AttackType::RandomPosition, 2.0f)},
         .Loot = BossLoot(2), .Radius = 0.5f, .Height = 1.5f, .Tint = {0.90f, 0.45f, 0.10f, 1}},
        {.Name = "Boss7", .Health = 60, .Mover = MoverKind::Walk, .Speed = 1.5f,
         .Abilities = {{.Kind = AbilityKind::Burst, .Cooldown = 1.2f, .Delay = 0.15f, .Duration = 0.2f, .Range = 9.0f,
                        .Bullet = Shot, .BurstCount = 4, .BurstCooldown = 0.2f},
                       {.Cooldown = 1.0f, .Delay = 0.2f, .Duration = 0.3f, .Range = 12.0f,
                        .Aim = AttackType::AutoFollowToTarget, .Bullet = HomingShot},
                       Leap(1.2f, BigShockwave),
                       {.Kind = AbilityKind::Flight, .Cooldown = 1.0f, .Delay = 0.1f, .Duration = 2.6f, .Range = 9.0f,
                        .CanMove = false, .Aim = AttackType::VectorToTarget, .Bullet = Shot, .AttackPeriod = 0.4f}},
         .Loot = BossLoot(3), .Radius = 0.5f, .Height = 1.6f, .Tint = {0.20f, 0.20f, 0.25f, 1}},
        {.Name = "BossFinal", .Health = 72,
         .Abilities = {{.Kind = AbilityKind::TurretFlight, .Cooldown = 1.0f, .Duration = 6.0f, .CanMove = false},
                       Shells(3, AttackType::FakeRandomPosition, 1.5f), Fan(1.5f, Strike)},
         .Loot = BossLoot(3), .Radius = 0.6f, .Height = 1.8f, .Tint = {0.60f, 0.10f, 0.10f, 1}},
    };
    return s_fighters;
}

// The gun of a hidden turret (no health: it does not count towards clearing the room).
inline Ability HiddenTurretGun() { return detail::LevelShot(1.2f, 10.0f); }
// The trap beam: its cooldown is never shorter than its duration.
inline Ability LaserTrap() {
    return {.Kind = AbilityKind::Laser, .Cooldown = 4.0f, .Duration = 2.0f, .Range = 20.0f, .Damage = 1};
}
// Breakable boxes.
inline constexpr int BoxHealth = 3;
inline std::vector<DropInfo> BoxLoot() { return {{Coin, 2, 0.6f, 1.0f}, {Heart, 1, 0.2f, 1.0f}}; }

}  // namespace hw::FightingTuning

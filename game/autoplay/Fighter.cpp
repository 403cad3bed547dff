/*
 * Decides, one frame at a time, how the hero fights the nearest foe. Fight picks the target,
 * TacticFor turns its name and the hero's weapons into a tactic, and then the first step that
 * applies takes the frame: dodging, leaving a bomb's blast, and after these bomb, sword or pistol.
 * Heard takes in log lines and remembers where a leap will land, which Escape later adds to the
 * other dangers. Leaps and lit bombs are remembered between frames until Reset.
 */
#include "game/autoplay/Fighter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/combat/AttackAbility.h"
#include "game/content/FighterParts.h"
#include "game/state/Inventory.h"

namespace hw::autoplay {

namespace {
constexpr float HeroRadius = ShotDodge::HeroRadius;
// The sword's strike flies 1 unit from the hero; a fighter walking off may take it out of reach.
constexpr float SwordReach = 1.0f;
constexpr float StandOff = 0.8f;
// Strikes fly 0.5 above the floor, shots lower: what flies higher is out of their reach.
constexpr float StrikeCeiling = 0.5f;
constexpr float ShotCeiling = 0.35f;
// Without a sword to close in with, the hero backs off below the near distance, approaches above
// the far one and stands still between them, so he does not swing back and forth about a single
// distance.
constexpr float KeepAwayNear = 4.5f;
constexpr float KeepAwayFar = 7.0f;
constexpr float PistolReach = 8.0f;
constexpr float BombThrowDistance = 3.0f;
constexpr float BombBlast = 1.8f;
constexpr float BombFuse = 2.0f;

Vec3 Level(const Vec3& v) { return {v.x, 0.0f, v.z}; }
Vec3 Unit(const Vec3& v) { return Level(v).Length() > 1e-5f ? Level(v).Normalized() : Vec3::Zero(); }
Vec3 Perpendicular(const Vec3& v) { return {-v.z, 0.0f, v.x}; }

// Several weapons may be set together; Fight tries the bomb first, then a strike in reach, then
// the pistol. spaced makes the hero back off between strikes.
struct Tactic {
    bool melee = true, shoot = false, bomb = false, dodge = true, spaced = false;
};

// What each fighter asks for (game/content/FightingTuning.h), with what the hero has.
Tactic TacticFor(const std::string& name, bool sword, bool pistol, bool bombs) {
    Tactic t;
    if (name == "Boss3" || name == "EnemyFlying" || name == "Turret") {
        t.shoot = true;
        t.melee = !pistol || name == "Turret";
    } else if (name == "Boss4") {
        t.shoot = true;
    } else if (name == "Boss6") {
        t.bomb = bombs;
        t.shoot = true;
        t.melee = !bombs && !pistol;
    } else if (name == "BossFinal") {
        t.bomb = bombs;
        t.shoot = true;
    } else if (name == "EnemyMoveLineAndShot" || name == "Boss7") {
        t.shoot = !sword;
    }
    // True for names that begin with Boss, BossFinal included.
    t.spaced = name.rfind("Boss", 0) == 0;
    if (!sword) t.melee = false;
    if (!pistol) t.shoot = false;
    // When the wanted weapons are not held, use what there is. A foe without a rule of its own
    // asks for the sword; a hero with just a pistol then shoots. With neither weapon, Fight lets
    // the stick go.
    if (!t.melee && !t.shoot && !t.bomb) t.melee = sword, t.shoot = pistol;
    return t;
}
}  // namespace

void Fighter::Reset() {
    _dodge = ShotDodge{};
    _bombsLit.clear();
    _leaping = false;
}

void Fighter::Heard(std::string_view line, const Sight& sight) {
    // A leap lands where the hero stood as it began.
    if (line == "Start jump!") {
        _leaping = true;
        // Unscaled time, to match the two-second limit in Escape.
        _leapSince = Time::UnscaledNow();
        _leapTarget = Level(sight.HeroPosition());
    } else if (line == "Stop jump!") {
        _leaping = false;
    }
}

// Adds up one push per danger and returns the sum; its direction says where to run, and a length
// near zero means stay. A hero exactly on a danger's centre has no direction away from it, so each
// case has a substitute.
Vec3 Fighter::Escape(Hands& h, const Vec3& hero, const Foe* target) {
    const Vec3 at = Level(hero);
    // The time step is kept above zero even in a frame where the game's clock stands still.
    Vec3 away = _dodge.Away(h.sight.GetScene(), hero, std::max(Time::DeltaTime(), 1e-3f));
    const Vec3 toward = target ? Level(target->position) : Vec3::Zero();
    for (const auto& object : h.sight.GetScene().Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        const std::string& name = object->Name();
        if (name == "HiddenTurret") {
            // A raised gun fires at once at a hero beside it: keep a few steps off.
            Transform* gun = object->transform().Find("Gun");
            const Vec3 off = at - Level(object->transform().Position());
            if (gun && gun->LocalPosition().y > -0.6f && off.Length() < 2.0f)
                away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(-at)) * 1.5f;
        } else if (name == "ArtilleryArea") {
            // A shell falls where its marker lies.
            const Vec3 m = Level(object->transform().Position());
            const float radius = object->transform().LocalScale().x + HeroRadius + 0.2f;
            const Vec3 off = at - m;
            if (off.Length() < radius) away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(at - toward)) * 2.0f;
        } else if (name == FighterParts::LaserBeamStart) {
            // Out of any beam: the segment from its start to its end.
            GameObject* end = nullptr;
            for (const auto& other : h.sight.GetScene().Objects())
                if (other->Name() == FighterParts::LaserBeamEnd && other->ActiveInHierarchy()) end = other.get();
            // A start without an active end is not treated as a beam.
            if (!end) continue;
            const Vec3 from = Level(object->transform().Position());
            const Vec3 to = Level(end->transform().Position());
            const Vec3 along = Unit(to - from);
            const float length = Level(to - from).Length();
            const Vec3 r = at - from;
            // Splits the hero's offset into a part along the beam and a part across it. For a beam
            // from (0, 0) to (4, 0) and a hero at (2, 0.3), ahead is 2 and off is 0.3 across, so
            // he is pushed further to that side.
            const float ahead = Vec3::Dot(r, along);
            const Vec3 off = r - along * ahead;
            if (ahead > -0.3f && ahead < length + 0.3f && off.Length() < HeroRadius + 0.45f)
                away = away + (off.Length() > 1e-3f ? Unit(off) : Perpendicular(along)) * 2.0f;
        }
    }
    // A leap is over in well under two seconds; one whose leaper died in the air never says so.
    if (_leaping && Time::UnscaledNow() - _leapSince > 2.0) _leaping = false;
    if (_leaping) {
        const Vec3 off = at - _leapTarget;
        if (off.Length() < 2.4f) away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(at)) * 2.0f;
    }
    return away;
}

// Returns true when it has steered, and the caller must then leave the stick alone for this frame.
bool Fighter::Dodge(Hands& h, Walker& walker, const Foe* target) {
    const Vec3 away = Escape(h, h.sight.HeroPosition(), target);
    if (away.Length() <= 1e-3f) return false;
    walker.Steer(h, away);
    return true;
}

bool Fighter::KeepClearOfBombs(Hands& h, Walker& walker) {
    // Bombs stick to what they hit and go off two seconds after the throw.
    const Vec3 at = Level(h.sight.HeroPosition());
    Vec3 clear;
    std::map<const GameObject*, double> lit;
    for (GameObject* bomb : h.sight.Named("Bomb")) {
        // A bomb's time counts from when this method first saw it. One first seen at 10.0 is fled
        // from after 11.0, which leaves about a second to get clear.
        auto it = _bombsLit.find(bomb);
        const double since = it == _bombsLit.end() ? h.time : it->second;
        lit[bomb] = since;
        const Vec3 off = at - Level(bomb->transform().Position());
        if (h.time - since > BombFuse - 1.0f && off.Length() < BombBlast + HeroRadius + 0.6f)
            clear = clear + (off.Length() > 1e-3f ? Unit(off) : Vec3{1, 0, 0});
    }
    // The map is rebuilt from the bombs now present, so entries of those that have gone off are
    // dropped.
    _bombsLit = std::move(lit);
    if (clear.Length() <= 1e-3f) return false;
    walker.Steer(h, clear);
    return true;
}

void Fighter::Fight(Hands& h, Walker& walker, const std::vector<Foe>& foes) {
    const Vec3 at = Level(h.sight.HeroPosition());
    // foes must not be empty.
    const Foe* target = &foes.front();
    for (const Foe& foe : foes)
        if (Level(foe.position - at).Length() < Level(target->position - at).Length()) target = &foe;
    AttackAbility* sword = h.sight.Sword();
    AttackAbility* pistol = h.sight.Pistol();
    AttackAbility* thrower = h.sight.BombThrower();
    const int bombsHeld = Inventory::GetInstance().ItemCount(LevelObjectType::Bomb);
    // A thrower without bombs in the inventory counts as no bombs, so the tactic falls to another
    // weapon.
    const Tactic t = TacticFor(target->object->Name(), sword != nullptr, pistol != nullptr, thrower && bombsHeld > 0);

    const Vec3 b = target->position;
    const Vec3 toFoe = Level(b) - at;
    const float distance = toFoe.Length();
    const float reach = target->radius + SwordReach;

    // Danger comes before attack, and each step returns once it has acted, so a later one does not
    // steer against it.
    if (t.dodge && Dodge(h, walker, target)) return;
    if (KeepClearOfBombs(h, walker)) return;
    auto face = [&](const Vec3& to) { return walker.Face(h, to, 6.0f); };
    // Past walls and blocks: the room's path when the straight way is shut.
    auto approach = [&](float within) {
        if (h.map.StraightWay(at, Level(b), HeroRadius)) {
            walker.Steer(h, toFoe);
            return;
        }
        const GridPoint foeCell = h.map.CellOf(b);
        auto result = walker.Go(h, [&](GridPoint c) {
            const Vec3 d = Level(h.map.CenterOf(c)) - Level(b);
            // The goal is at least 1 unit wide, so that some cell centre can lie within it: a foe
            // of radius 0.2 gives 1.2 * 0.8 = 0.96, which is raised to 1.
            return c == foeCell || d.Length() <= std::max(within, 1.0f);
        });
        // Arrived, or without a path: head straight for the foe.
        if (result != Walker::Result::Walking) walker.Steer(h, toFoe);
    };

    if (t.bomb && thrower && b.y < StrikeCeiling) {
        if (thrower->IsReady()) {
            if (distance > BombThrowDistance) {
                // Walks up to throwing distance first; the button is then pressed only once the
                // hero faces the foe, and the count rises only if the press was accepted.
                approach(BombThrowDistance);
            } else if (face(toFoe) && h.controls.Press("BombButton")) {
                ++bombs;
            }
            return;
        }
        // With no sword in the tactic, wait out the thrower beyond the blast: 1.8 + 0.5 + 0.5 =
        // 2.8 units for a foe of radius 0.5. Further out, the pistol below may still be used.
        if (!t.melee && distance < BombBlast + target->radius + 0.5f) {
            walker.Steer(h, -toFoe);
            return;
        }
    }
    if (t.melee && t.spaced && distance < target->radius + StandOff && b.y < StrikeCeiling) {
        if (!sword->IsReady()) {
            walker.Steer(h, -toFoe);
        } else if (face(toFoe) && h.controls.Press("MeleeButton")) {
            ++strikes;
        }
        return;
    }
    if (t.melee && distance <= reach && b.y < StrikeCeiling) {
        // Turning goes on while the sword recovers, so the strike can follow as soon as it is
        // ready.
        if (face(toFoe) && sword->IsReady() && h.controls.Press("MeleeButton")) ++strikes;
        return;
    }
    if (t.shoot) {
        const bool inSight = h.map.ClearShot(at, Level(b));
        if (pistol->IsReady() && b.y < ShotCeiling && distance < PistolReach && inSight) {
            if (face(toFoe) && h.controls.Press("ShootButton")) ++shots;
        } else if (t.melee && b.y < StrikeCeiling) {
            // While the pistol cannot fire, a hero who may also strike closes in to 0.8 of his
            // reach, which leaves room for the foe to move.
            approach(reach * 0.8f);
        } else if (!inSight || distance > KeepAwayFar) {
            approach(KeepAwayNear);
        } else if (distance < KeepAwayNear) {
            walker.Steer(h, -toFoe);
        } else {
            h.controls.Release();
        }
        return;
    }
    if (t.melee) {
        approach(reach * 0.8f);
        return;
    }
    h.controls.Release();
}

}  // namespace hw::autoplay

// fight_bot: one fight of the real game against one boss, played by a bot with plain tactics
// the way a player would, and how it ended. It checks the bosses' tuning
// (game/content/FightingTuning.h): each boss asks for a weapon or a way of fighting, and a
// tactic without it should lose or take far longer.
//
//   fight_bot --boss NAME [--tactic melee+dodge+shoot+bomb] [--sword N] [--pistol N]
//             [--bombs N] [--health N] [--turrets N] [--seed N] [--seconds S] [--trace]
//
// The room: room 94 (11 x 7), the hero at the spawn point three cells left of the middle, the
// boss three cells right of it, both doors locked by the enemies; with --turrets, up to four
// hidden turrets near the corners. The game is the real one (boot, templates, room builder,
// HUD), headless at 60 frames a second with the seed given; the bot looks at the scene as a
// player looks at the screen and plays through the joystick and the HUD's buttons. The hero has
// --health (10) and his bombs are in the inventory.
//
// Tactics, joined by "+":
//   melee  run at the boss and strike whenever it is in reach and low enough to hit;
//   shoot  shoot whenever the pistol is ready and the boss is low enough, and meanwhile keep
//          4.5 to 7 units away from it;
//   bomb   while bombs last, close in to 3 units and throw one whenever the bomb is ready, and
//          keep clear of every bomb about to go off (they stick to what they hit);
//   dodge  before anything else, step out of the way of shots, shell landing areas, a leap's
//          landing, a laser beam and raised turrets, run from homing shots, and strike from an
//          arm's length, stepping back while the sword recovers.
//
// Prints one JSON line: {"boss", "tactic", "result": "won" | "lost" | "timeout", "seconds",
// "heroHealth", "bossHealth", "strikes", "shots", "bombs"}. --trace writes the positions twice a
// second and every hit on the hero to stderr. Exit status 0, or 2 on a bad argument or a game
// that does not start.

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Options.h"
#include "engine/app/ScriptInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/ShotDodge.h"
#include "game/boot/GameBoot.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerWeapons.h"
#include "game/content/FighterParts.h"
#include "game/level/LevelObjectType.h"

namespace fs = std::filesystem;
using namespace hw;

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float HeroRadius = hw::autoplay::ShotDodge::HeroRadius;
// How far the hero keeps from the inner walls (5.5 and 3.5 from the middle).
constexpr float WallX = 5.0f;
constexpr float WallZ = 3.0f;
// The sword's strike flies 1 unit from the hero; a boss walking off may take it out of reach.
constexpr float SwordReach = 1.0f;
// Where a dodging hero stands off from the boss's body: an arm's length.
constexpr float StandOff = 0.8f;
// Strikes fly 0.5 above the floor: a boss whose feet are higher is out of their reach.
constexpr float StrikeCeiling = 0.5f;
constexpr float ShotCeiling = 0.35f;
constexpr float KeepAwayNear = 4.5f;
constexpr float KeepAwayFar = 7.0f;
// Shots fly 8 units.
constexpr float PistolReach = 8.0f;
constexpr float BombThrowDistance = 3.0f;
constexpr float BombBlast = 1.8f;
constexpr float BombFuse = 2.0f;

struct Args {
    std::string boss;
    std::string tactic = "melee";
    int sword = 1;
    int pistol = 0;
    int bombs = 0;
    int health = 10;
    int turrets = 0;
    uint64_t seed = 3;
    double seconds = 180;
    bool trace = false;
};

std::optional<Args> Parse(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key == "--trace") {
            a.trace = true;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        try {
            if (key == "--boss") a.boss = value;
            else if (key == "--tactic") a.tactic = value;
            else if (key == "--sword") a.sword = std::stoi(value);
            else if (key == "--pistol") a.pistol = std::stoi(value);
            else if (key == "--bombs") a.bombs = std::stoi(value);
            else if (key == "--health") a.health = std::stoi(value);
            else if (key == "--turrets") a.turrets = std::stoi(value);
            else if (key == "--seed") a.seed = std::stoull(value);
            else if (key == "--seconds") a.seconds = std::stod(value);
            else return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (a.boss.empty()) return std::nullopt;
    return a;
}

bool Has(const std::string& tactic, const char* part) { return tactic.find(part) != std::string::npos; }

Vec3 Level(const Vec3& v) { return {v.x, 0.0f, v.z}; }
Vec3 Unit(const Vec3& v) { return v.Length() > 1e-5f ? v.Normalized() : Vec3::Zero(); }
// A quarter turn of a level vector, to the left.
Vec3 Perpendicular(const Vec3& v) { return {-v.z, 0.0f, v.x}; }

// Room 94, 11 x 7, with the hero's spawn point, the boss and turrets in the corners.
std::string Room(int bossType, int turrets) {
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < 11 * 7; ++i) cells.push_back({{"type", 0}, {"rotation", 0}});
    auto put = [&](int x, int z, int type) { cells[static_cast<size_t>((x + 5) * 7 + z + 3)]["type"] = type; };
    put(-3, 0, static_cast<int>(LevelObjectType::SpawnPoint));
    put(3, 0, bossType);
    const int corners[4][2] = {{-4, -2}, {4, 2}, {4, -2}, {-4, 2}};
    for (int i = 0; i < std::min(turrets, 4); ++i)
        put(corners[i][0], corners[i][1], static_cast<int>(LevelObjectType::HiddenTurret));
    nlohmann::json level = {{"cells", cells},
                            {"doors", {{{"direction", 8}, {"status", 1}}, {{"direction", 2}, {"status", 1}}}},
                            {"width", 11},
                            {"hideActiveObjects", false},
                            {"theme", 1},
                            {"SizeType", 0}};
    return level.dump();
}

class Bot {
public:
    Bot(Runtime& runtime, const Args& args) : _runtime(runtime), _args(args), _input(runtime) {
        _sink = Log::AddSink([this](LogLevel, std::string_view line) { Heard(line); });
    }
    ~Bot() { Log::RemoveSink(_sink); }

    // Feeds this frame's input.
    void BeforeFrame(float time);

    GameObject* Hero() const { return _runtime.GetScene().FindWithTag("Player"); }
    GameObject* Boss() const {
        for (const auto& object : _runtime.GetScene().Objects())
            if (object->Name() == _args.boss && object->ActiveInHierarchy()) return object.get();
        return nullptr;
    }
    bool BossSeen() const { return _bossSeen; }

    int strikes = 0;
    int shots = 0;
    int bombs = 0;

private:
    // A leap is aimed at where the hero stands as it begins.
    void Heard(std::string_view line) {
        if (line == "Start jump!") {
            _leaping = true;
            if (GameObject* hero = Hero()) _leapTarget = Level(hero->transform().Position());
        } else if (line == "Stop jump!") {
            _leaping = false;
        }
    }

    Vec3 Escape(const Vec3& hero, GameObject& boss);
    // Keeps a wish inside the walls: along a wall it slides, in a corner it turns inwards.
    Vec3 Steer(const Vec3& hero, Vec3 want) const;
    void Stick(const Vec3& direction, float deflection = 1.0f) {
        _input.Stick(Vec2{direction.x * deflection, direction.z * deflection});
    }
    // Turns to the boss without walking off; true once the hero faces it.
    bool Face(const Vec3& toBoss, const PlayerController& hero) {
        Stick(Unit(toBoss), 0.12f);
        const Vec3 facing = Unit(Level(hero.RotationVector()));
        return Vec3::Dot(facing, Unit(toBoss)) > std::cos(6.0f * Deg2Rad);
    }
    void Press(const char* button) {
        if (auto at = _input.FindPressTarget(button)) {
            _input.Pointer(true, *at);
            _pointerAt = *at;
            _pointerDown = true;
        }
    }

    Runtime& _runtime;
    const Args& _args;
    ScriptInput _input;
    int _sink = 0;
    bool _bossSeen = false;
    bool _pointerDown = false;
    Vec2 _pointerAt;
    hw::autoplay::ShotDodge _dodge;
    bool _leaping = false;
    Vec3 _leapTarget;
    std::map<const GameObject*, float> _bombsLit;
    float _time = 0.0f;
};

Vec3 Bot::Steer(const Vec3& hero, Vec3 want) const {
    want = Unit(Level(want));
    // The wish itself, or the nearest turn of it that a wall does not stop within half a unit.
    for (float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
        const Vec3 way = Quat::AngleAxis(turn, Vec3::Up()) * want;
        const Vec3 to = hero + way * 0.5f;
        if (std::fabs(to.x) <= WallX && std::fabs(to.z) <= WallZ) return way;
    }
    return Unit(Level(-hero));
}

Vec3 Bot::Escape(const Vec3& hero, GameObject& boss) {
    const Vec3 h = Level(hero);
    Vec3 away = _dodge.Away(_runtime.GetScene(), hero, Dt);
    for (const auto& object : _runtime.GetScene().Objects()) {
        if (!object->ActiveInHierarchy()) continue;
        if (object->Name() == "HiddenTurret") {
            // A raised gun fires at once at a hero beside it: keep a few steps off.
            Transform* gun = object->transform().Find("Gun");
            const Vec3 off = h - Level(object->transform().Position());
            if (gun && gun->LocalPosition().y > -0.6f && off.Length() < 2.0f)
                away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(-h)) * 1.5f;
        } else if (object->Name() == "ArtilleryArea") {
            // A shell falls where its marker lies.
            const Vec3 m = Level(object->transform().Position());
            const float radius = object->transform().LocalScale().x + HeroRadius + 0.2f;
            const Vec3 off = h - m;
            if (off.Length() < radius)
                away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(h - Level(boss.transform().Position()))) * 2.0f;
        } else if (object->Name() == FighterParts::LaserBeam) {
            Transform* body = boss.transform().Find("Body");
            Transform* point = body ? body->Find("BeamPoint") : nullptr;
            if (!point) continue;
            const Vec3 from = Level(point->Position());
            const Vec3 along = Unit(Level(point->Forward()));
            const Vec3 r = h - from;
            const float ahead = Vec3::Dot(r, along);
            const Vec3 off = r - along * ahead;
            if (ahead > 0.0f && off.Length() < HeroRadius + 0.45f)
                away = away + (off.Length() > 1e-3f ? Unit(off) : Perpendicular(along)) * 2.0f;
        }
    }
    // A leap lands where the hero stood when it began, with a shockwave around it.
    if (_leaping) {
        const Vec3 off = h - _leapTarget;
        if (off.Length() < 2.4f) away = away + (off.Length() > 1e-3f ? Unit(off) : Unit(h)) * 2.0f;
    }
    return away;
}

void Bot::BeforeFrame(float time) {
    _time = time;
    // A tap is down for one frame and up for the next, like a finger's.
    const bool canPress = !_pointerDown;
    if (_pointerDown) {
        _input.Pointer(false, _pointerAt);
        _pointerDown = false;
    }
    GameObject* heroObject = Hero();
    GameObject* boss = Boss();
    if (boss) _bossSeen = true;
    if (!heroObject || !boss) {
        _input.Stick(std::nullopt);
        return;
    }
    auto* hero = heroObject->GetComponent<PlayerController>();
    auto* weapons = heroObject->GetComponent<PlayerWeapons>();
    if (!hero || !weapons || !hero->Enabled()) {
        _input.Stick(std::nullopt);
        return;
    }
    const Vec3 h = Level(heroObject->transform().Position());
    const Vec3 b = boss->transform().Position();
    const Vec3 toBoss = Level(b) - h;
    const float distance = toBoss.Length();
    const auto* capsule = boss->GetComponent<CapsuleCollider>();
    const float bossRadius = capsule ? capsule->Radius() : 0.5f;
    const std::string& t = _args.tactic;

    if (Has(t, "dodge")) {
        const Vec3 away = Escape(heroObject->transform().Position(), *boss);
        if (away.Length() > 1e-3f) {
            Stick(Steer(h, away));
            return;
        }
    }
    AttackAbility* bomb = weapons->BombWeapon();
    if (Has(t, "bomb")) {
        // Bombs stick to what they hit and go off two seconds after the throw: out of the blast
        // of every bomb about to go off, wherever it is.
        Vec3 clear;
        std::map<const GameObject*, float> lit;
        for (const auto& object : _runtime.GetScene().Objects()) {
            if (object->Name() != "Bomb" || !object->ActiveInHierarchy()) continue;
            auto it = _bombsLit.find(object.get());
            const float at = it == _bombsLit.end() ? _time : it->second;
            lit[object.get()] = at;
            const Vec3 off = h - Level(object->transform().Position());
            if (_time - at > BombFuse - 0.9f && off.Length() < BombBlast + HeroRadius + 0.5f)
                clear = clear + (off.Length() > 1e-3f ? Unit(off) : Unit(-toBoss));
        }
        _bombsLit = std::move(lit);
        if (clear.Length() > 1e-3f) {
            Stick(Steer(h, clear));
            return;
        }
        if (bomb && _args.bombs > bombs && b.y < StrikeCeiling) {
            if (bomb->IsReady()) {
                if (distance > BombThrowDistance) {
                    Stick(Steer(h, toBoss));
                } else if (Face(toBoss, *hero) && canPress) {
                    Press("BombButton");
                    ++bombs;
                }
                return;
            }
            // Between throws: away from the boss that carries the bomb, unless striking it.
            if (!Has(t, "melee") && distance < BombBlast + bossRadius + 0.5f) {
                Stick(Steer(h, -toBoss));
                return;
            }
        }
    }
    AttackAbility* sword = weapons->CurrentMeleeWeapon();
    AttackAbility* pistol = weapons->CurrentPistolWeapon();
    const float reach = bossRadius + SwordReach;
    const bool melee = Has(t, "melee") && sword;
    const bool shoot = Has(t, "shoot") && pistol;
    // Dodging, the hero strikes from the edge of his reach and steps back from a boss that
    // closes in, so a short strike of its own falls short.
    const bool spaced = Has(t, "dodge");
    if (melee && spaced && distance < bossRadius + StandOff && b.y < StrikeCeiling) {
        if (!sword->IsReady()) {
            Stick(Steer(h, -toBoss));
        } else if (Face(toBoss, *hero) && canPress) {
            Press("MeleeButton");
            ++strikes;
        }
        return;
    }
    if (melee && distance <= reach && b.y < StrikeCeiling) {
        if (Face(toBoss, *hero) && canPress && sword->IsReady()) {
            Press("MeleeButton");
            ++strikes;
        }
        return;
    }
    if (shoot) {
        // Shoots whenever the pistol is ready and the boss is low enough, and meanwhile keeps
        // its distance.
        if (pistol->IsReady() && b.y < ShotCeiling && distance < PistolReach) {
            if (Face(toBoss, *hero) && canPress) {
                Press("ShootButton");
                ++shots;
            }
        } else if (melee && b.y < StrikeCeiling) {
            Stick(Steer(h, toBoss));
        } else if (distance < KeepAwayNear) {
            Stick(Steer(h, -toBoss));
        } else if (distance > KeepAwayFar) {
            Stick(Steer(h, toBoss));
        } else {
            _input.Stick(std::nullopt);
        }
        return;
    }
    if (melee) {
        Stick(Steer(h, toBoss));
        return;
    }
    _input.Stick(std::nullopt);
}

// Where both stand twice a second, and what was near the hero whenever he was hurt.
void Trace(Runtime& runtime, const Bot& bot, float time, float heroHealth, float bossHealth, float lastHeroHealth,
           float& nextTrace) {
    GameObject* hero = bot.Hero();
    GameObject* boss = bot.Boss();
    if (!hero || !boss) return;
    const Vec3 h = hero->transform().Position();
    if (time >= nextTrace) {
        const Vec3 b = boss->transform().Position();
        std::fprintf(stderr, "%6.1f hero (%5.2f %5.2f) %4.1f  boss (%5.2f %5.2f %5.2f) %4.1f\n", time, h.x, h.z,
                     heroHealth, b.x, b.y, b.z, bossHealth);
        nextTrace = time + 0.5f;
    }
    if (heroHealth >= lastHeroHealth) return;
    std::string near;
    for (const auto& object : runtime.GetScene().Objects()) {
        if (!object->ActiveInHierarchy() || object.get() == hero) continue;
        const bool beam = object->Name() == FighterParts::LaserBeam;
        if (beam || (object->GetComponent<BulletController>() &&
                     Vec3::Distance(object->transform().Position(), h) < 2.5f))
            near += " " + object->Name();
    }
    std::fprintf(stderr, "%6.2f hero hurt %.0f -> %.0f, near:%s\n", time, lastHeroHealth, heroHealth, near.c_str());
}

int Fail(const char* message) {
    std::fprintf(stderr, "fight_bot: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = Parse(argc, argv);
    if (!parsed) return Fail("usage: fight_bot --boss NAME [--tactic melee+dodge+shoot+bomb] [--sword N] [--pistol N] "
                             "[--bombs N] [--health N] [--turrets N] [--seed N] [--seconds S] [--trace]");
    const Args args = *parsed;
    int bossType = -1;
    for (int type = 0; type < 256; ++type)
        if (LevelObjectTypeName(static_cast<LevelObjectType>(type)) == args.boss) bossType = type;
    if (bossType < 0) return Fail("unknown fighter");

    std::string pattern = (fs::temp_directory_path() / "hatchworks-fight-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Fail("cannot make a scratch folder");
    const fs::path dir = pattern;
    fs::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "94.json") << Room(bossType, args.turrets);
    nlohmann::json player = {{"Health", args.health}, {"MaxHealth", args.health}, {"SwordType", args.sword},
                             {"PistolType", args.pistol}, {"BombsType", args.bombs > 0 ? 1 : 0}, {"WeaponColor", 0}};
    nlohmann::json inventory = {{"Collection", nlohmann::json::array()}};
    if (args.bombs > 0)
        inventory["Collection"].push_back({{"Type", static_cast<int>(LevelObjectType::Bomb)}, {"Count", args.bombs}});
    nlohmann::json prefs = {{"room-x", 9}, {"room-y", 0}, {"room-transition-x", 0}, {"room-transition-y", 0},
                            {"player-data", player.dump()}, {"inventory-data", inventory.dump()}};
    std::ofstream(dir / "prefs.json") << prefs.dump();

    Options options;
    options.headless = true;
    options.scene = "GameScene";
    options.levels = (dir / "levels").string();
    options.saveDir = (dir / "save").string();
    options.prefsFile = (dir / "prefs.json").string();
    options.dt = Dt;
    Log::SetConsole(false);
    Random::Seed(args.seed);
    AudioSystem::UseHeadless(true);

    int status = 0;
    {
        Runtime runtime;
        runtime.Service<Input>().SetScreenSize(options.width, options.height);
        runtime.Service<AudioSystem>();
        runtime.Service<Renderer>();
        const GameSetup setup = MakeGameSetup(HATCHWORKS_SOURCE_ASSETS);
        const SetupStatus started = setup.start(runtime, options);
        if (started.status != 0) {
            status = Fail(started.message.c_str());
        } else {
            runtime.LoadSceneNow(options.scene);
            Bot bot(runtime, args);
            std::string result = "timeout";
            float time = 0.0f;
            float heroHealth = 0.0f;
            float bossHealth = 0.0f;
            float nextTrace = 0.0f;
            float lastHeroHealth = static_cast<float>(args.health);
            const long frames = static_cast<long>(args.seconds / Dt);
            for (long frame = 0; frame < frames; ++frame) {
                time = static_cast<float>(frame) * Dt;
                bot.BeforeFrame(time);
                runtime.Tick(Dt);
                GameObject* boss = bot.Boss();
                auto* bossLife = boss ? boss->GetComponent<DamageableObject>() : nullptr;
                bossHealth = bossLife ? bossLife->GetHealth() : 0.0f;
                GameObject* hero = bot.Hero();
                auto* heroLife = hero ? hero->GetComponent<DamageableObject>() : nullptr;
                heroHealth = heroLife ? heroLife->GetHealth() : 0.0f;
                if (args.trace) Trace(runtime, bot, time, heroHealth, bossHealth, lastHeroHealth, nextTrace);
                lastHeroHealth = heroHealth;
                if (bot.BossSeen() && bossHealth <= 0.0f) {
                    result = "won";
                    break;
                }
                if (bot.BossSeen() && heroHealth <= 0.0f) {
                    result = "lost";
                    break;
                }
            }
            const nlohmann::ordered_json out = {{"boss", args.boss},
                                                {"tactic", args.tactic},
                                                {"result", result},
                                                {"seconds", std::round(static_cast<double>(time) * 10) / 10},
                                                {"heroHealth", heroHealth},
                                                {"bossHealth", bossHealth},
                                                {"strikes", bot.strikes},
                                                {"shots", bot.shots},
                                                {"bombs", bot.bombs}};
            std::printf("%s\n", out.dump().c_str());
        }
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return status;
}

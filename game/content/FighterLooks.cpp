/*
 * Builds the figures of the enemies and bosses out of simple solids, and the burst they leave when
 * they die. AddFighterLook picks a design by the fighter's name, lays out a common skeleton sized
 * to the body, lets the design's function draw into it, then finishes the model and puts an
 * Animator on the body. The part names tie the drawing to the movement: the clips of FighterStates
 * move "Frame", "ArmL", "ArmR" and "Spin" by name, whichever figure they belong to. Animation
 * controllers are cached and shared between fighters, so they must not be changed for a single
 * one.
 */
#include "game/content/FighterLooks.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/DestroyByTime.h"
#include "game/content/PartsModel.h"

namespace hw {

namespace {

// The hostile palette: reds, magentas, violets, rusts; eyes glow red-orange.
const Color Eye = Color::Hex(0xFF4D3D);
const Color Dark = Color::Hex(0x24191C);
const Color Steel = Color::Hex(0xA9B0BA);
const Color Hazard = Color::Hex(0xF2B705);

// The parts every look has, so that one set of poses fits them all: "Frame" carries the whole
// figure (it bobs and lunges), "Head" turns to the hero, "ArmL" and "ArmR" strike, "Spin" turns
// all the time (saw blades, rotors, crowns); a look without arms leaves them empty, and one that
// does not spin has no "Spin" (a room of fighters would build, pose and tear down one for each).
struct Kit {
    // Borrowed, so the model must outlive the kit; the indices below are valid for this model
    // alone.
    PartsModel& m;
    float floor;  // the floor's height in the body's frame
    int frame = 0, head = 0, armL = 0, armR = 0, spin = 0;
};

// The body's origin is its centre, so the floor lies half a height below it: a height of 1.6 puts
// it at -0.8. "Frame" has to start at zero because the clips write its position outright. The arm
// offset is given for the right side and mirrored in x for the left.
Kit Skeleton(PartsModel& m, float height, Vec3 headAt, Vec3 armAt, bool spins, Vec3 spinAt) {
    Kit k{m, -height * 0.5f};
    k.frame = m.Part("Frame", PartsModel::Root, Vec3::Zero());
    k.head = m.Part("Head", k.frame, headAt);
    k.armL = m.Part("ArmL", k.frame, {-armAt.x, armAt.y, armAt.z});
    k.armR = m.Part("ArmR", k.frame, armAt);
    // Without a spinner the index falls back to the frame, so solids drawn on k.spin would simply
    // stay with the figure.
    k.spin = spins ? m.Part("Spin", k.frame, spinAt) : k.frame;
    return k;
}

// The position is in the part's own frame, so eyes drawn on the head turn with it. `spread` is
// half the distance between the two: 0.075 sets them 0.15 apart.
void Eyes(Kit& k, int part, Vec3 at, float spread, float size) {
    for (float side : {-1.0f, 1.0f})
        k.m.Sphere(part, size, {at.x + spread * side, at.y, at.z}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
}

// The roll changes sign with the side, so both tips lean outwards by 25 degrees; the base radius
// follows the size.
void Horns(Kit& k, int part, Vec3 at, float spread, float size, Color color) {
    for (float side : {-1.0f, 1.0f})
        k.m.Cone(part, size * 0.35f, size, {at.x + spread * side, at.y, at.z}, color, {0, 0, -25 * side});
}

// Legs hang on the frame but are measured from k.floor: each is centred half its length above it,
// so they stand on the floor whatever the body's height. They bob and lunge with the frame.
void Legs(Kit& k, float spread, float length, float radius, Color color) {
    for (float side : {-1.0f, 1.0f})
        k.m.Capsule(k.frame, radius, length, {spread * side, k.floor + length * 0.5f, 0}, color);
}

// --- enemies ---

void Melee(Kit& k) {
    // A squat brawler with big fists.
    const Color hide = Color::Hex(0xA32E2A), rust = Color::Hex(0xC24A2C);
    Legs(k, 0.14f, 0.32f, 0.09f, Dark);
    k.m.Sphere(k.frame, 0.3f, {0, -0.05f, 0}, hide, {1.25f, 0.95f, 1.0f});
    k.m.Box(k.frame, {0.3f, 0.18f, 0.08f}, {0, -0.08f, 0.26f}, Color::Hex(0x6E1E1A));
    // One set of offsets serves both arms, since Skeleton has already placed the two pivots. The
    // fists sit well below the pivot, so a turn of the arm about x swings them in an arc.
    for (int arm : {k.armL, k.armR}) {
        k.m.Capsule(arm, 0.07f, 0.26f, {0, -0.1f, 0.02f}, hide);
        k.m.Sphere(arm, 0.15f, {0, -0.24f, 0.08f}, rust);
    }
    k.m.Box(k.head, {0.32f, 0.24f, 0.28f}, {0, 0.1f, 0.02f}, hide);
    k.m.Box(k.head, {0.36f, 0.06f, 0.08f}, {0, 0.2f, 0.15f}, Color::Hex(0x6E1E1A));
    Eyes(k, k.head, {0, 0.12f, 0.16f}, 0.075f, 0.04f);
    Horns(k, k.head, {0, 0.27f, 0}, 0.12f, 0.14f, Color::Hex(0xE9DCC8));
}

void Saw(Kit& k) {
    // A low dome on a spinning blade.
    const Color body = Color::Hex(0x7A1F2B);
    k.m.Cylinder(k.spin, 0.44f, 0.035f, Vec3::Zero(), Steel);
    // Twelve teeth, 30 degrees apart, sit at 0.46, just past the blade's 0.44 radius. The extra 45
    // degrees sets each askew to the rim, so that corners stick out.
    for (int i = 0; i < 12; ++i) {
        float a = 30.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Box(k.spin, {0.08f, 0.03f, 0.06f}, {0.46f * std::sin(r), 0, 0.46f * std::cos(r)}, Color::Hex(0xE2E6EA), {0, a + 45, 0});
    }
    // Four bars, alternately yellow and dark, break up the even disc so that its turning can be
    // seen.
    for (int i = 0; i < 4; ++i) {
        float a = 90.0f * static_cast<float>(i) + 45, r = a * Deg2Rad;
        k.m.Box(k.spin, {0.12f, 0.045f, 0.04f}, {0.16f * std::sin(r), 0, 0.16f * std::cos(r)}, i % 2 ? Hazard : Dark, {0, a, 0});
    }
    k.m.Sphere(k.frame, 0.28f, {0, 0.08f, 0}, body, {1.0f, 0.62f, 1.0f});
    k.m.Cylinder(k.frame, 0.3f, 0.06f, {0, 0.04f, 0}, Dark);
    k.m.Sphere(k.head, 0.07f, {0, 0.0f, 0.12f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
}

void LineShooter(Kit& k) {
    // Tall and thin, a long barrel for an arm.
    const Color hide = Color::Hex(0x8E2C7A);
    Legs(k, 0.1f, 0.42f, 0.06f, Dark);
    k.m.Capsule(k.frame, 0.17f, 0.6f, {0, 0.02f, 0}, hide);
    k.m.Box(k.frame, {0.26f, 0.06f, 0.22f}, {0, -0.12f, 0.04f}, Dark);
    k.m.Capsule(k.armL, 0.05f, 0.3f, {0, -0.12f, 0}, hide);
    k.m.Box(k.armR, {0.1f, 0.1f, 0.3f}, {0, -0.05f, 0.1f}, Dark);
    // A cylinder stands along y, so 90 degrees about x lays the barrel along z, the way the figure
    // faces. It runs from 0.22 to 0.54: its rear is sunk in the housing, which ends at 0.25, and
    // the glowing tip sits at its mouth.
    k.m.Cylinder(k.armR, 0.04f, 0.32f, {0, -0.05f, 0.38f}, Steel, {90, 0, 0});
    k.m.Sphere(k.armR, 0.035f, {0, -0.05f, 0.55f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
    k.m.Box(k.head, {0.24f, 0.2f, 0.22f}, {0, 0.08f, 0}, hide);
    k.m.Box(k.head, {0.22f, 0.05f, 0.04f}, {0, 0.1f, 0.11f}, Eye, Vec3::Zero(), 1.0f);
    k.m.Cylinder(k.head, 0.012f, 0.2f, {0.07f, 0.26f, 0}, Dark);
    k.m.Sphere(k.head, 0.03f, {0.07f, 0.37f, 0}, Eye, Vec3::One(), Vec3::Zero(), 0.8f);
}

void Leaper(Kit& k) {
    // A crouched frog on folded spring legs, eyes on top.
    const Color hide = Color::Hex(0xB0306A), belly = Color::Hex(0xE07AA0);
    for (float side : {-1.0f, 1.0f}) {
        // Both the position and the roll take their sign from the side, which makes the legs
        // mirror images. Legs() is not used here because it only draws upright ones.
        k.m.Capsule(k.frame, 0.08f, 0.42f, {0.26f * side, k.floor + 0.2f, -0.08f}, Dark, {-40, 0, 20 * side});
        // Half the foot's thickness is 0.03, so its sole lies exactly on the floor.
        k.m.Box(k.frame, {0.16f, 0.06f, 0.26f}, {0.3f * side, k.floor + 0.03f, 0.04f}, hide);
    }
    k.m.Sphere(k.frame, 0.32f, {0, -0.1f, 0}, hide, {1.25f, 0.72f, 1.15f});
    k.m.Sphere(k.frame, 0.22f, {0, -0.2f, 0.12f}, belly, {1.2f, 0.5f, 0.9f});
    for (int arm : {k.armL, k.armR}) k.m.Capsule(arm, 0.05f, 0.2f, {0, -0.08f, 0.05f}, hide);
    for (float side : {-1.0f, 1.0f}) {
        k.m.Sphere(k.head, 0.09f, {0.12f * side, 0.05f, 0.06f}, belly);
        k.m.Sphere(k.head, 0.05f, {0.12f * side, 0.08f, 0.12f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
    }
}

void Flier(Kit& k) {
    // A hovering drone with four rotors.
    const Color hide = Color::Hex(0x6A3FA0);
    k.m.Sphere(k.frame, 0.22f, {0, 0.02f, 0}, hide, {1.1f, 0.75f, 1.1f});
    k.m.Cylinder(k.frame, 0.16f, 0.1f, {0, -0.14f, 0}, Dark);
    for (int i = 0; i < 4; ++i) {
        float a = 45.0f + 90.0f * static_cast<float>(i), r = a * Deg2Rad;
        // The rotor's place, on a circle of 0.32 around the hub: at 45 degrees it is about (0.23,
        // 0.08, 0.23).
        Vec3 tip{0.32f * std::sin(r), 0.08f, 0.32f * std::cos(r)};
        // Centred halfway to the tip and yawed by the same angle, the bar reaches out from the hub
        // to its rotor. Bars and rotors are all on the spinning part, so the whole cross turns as
        // one.
        k.m.Box(k.spin, {0.05f, 0.04f, 0.3f}, tip * 0.5f, Dark, {0, a, 0});
        k.m.Cylinder(k.spin, 0.13f, 0.015f, tip + Vec3{0, 0.03f, 0}, Color::Hex(0xC9B8E8));
    }
    k.m.Sphere(k.head, 0.08f, {0, -0.04f, 0.17f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
}

void Turret(Kit& k) {
    // A gun on a tripod; the housing is the head, so it aims where it looks.
    const Color hide = Color::Hex(0x7A2E22);
    // The tilt is split between x and z by the leg's own angle, so each leg leans its top inwards
    // and its foot outwards. The leg at 0 degrees stands at +z and is pitched by -30; half its
    // length upright is about 0.22, enough to reach the floor from a centre 0.2 above it.
    for (int i = 0; i < 3; ++i) {
        float a = 120.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Capsule(k.frame, 0.04f, 0.5f, {0.18f * std::sin(r), k.floor + 0.2f, 0.18f * std::cos(r)}, Dark,
                    {-30 * std::cos(r), 0, 30 * std::sin(r)});
    }
    k.m.Cylinder(k.frame, 0.2f, 0.12f, {0, -0.02f, 0}, Dark);
    // The housing, barrel and eye are all drawn on the head, because the head is the part that is
    // turned to the hero. The arms stay empty, and the clips turn them without visible effect.
    k.m.Box(k.head, {0.36f, 0.24f, 0.34f}, {0, 0.06f, 0}, hide);
    k.m.Box(k.head, {0.38f, 0.04f, 0.06f}, {0, 0.19f, 0.15f}, Hazard);
    k.m.Cylinder(k.head, 0.05f, 0.36f, {0, 0.04f, 0.32f}, Steel, {90, 0, 0});
    k.m.Sphere(k.head, 0.05f, {0.12f, 0.1f, 0.17f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
}

// --- bosses ---

void Brute(Kit& k) {
    // Boss1: a red brute with a glowing core, horned, fists like boulders.
    const Color hide = Color::Hex(0xB3261E), rust = Color::Hex(0x7A1A14);
    Legs(k, 0.22f, 0.5f, 0.14f, Dark);
    k.m.Sphere(k.frame, 0.48f, {0, 0.02f, 0}, hide, {1.2f, 1.0f, 1.0f});
    // The core's centre lies just inside the body's surface at 0.48, so only its front bulges out
    // of the chest.
    k.m.Sphere(k.frame, 0.12f, {0, 0.05f, 0.44f}, Color::Hex(0xFF7A2A), Vec3::One(), Vec3::Zero(), 1.0f);
    for (int arm : {k.armL, k.armR}) {
        k.m.Capsule(arm, 0.12f, 0.5f, {0, -0.2f, 0}, hide);
        k.m.Sphere(arm, 0.24f, {0, -0.48f, 0.1f}, rust);
    }
    k.m.Sphere(k.head, 0.24f, {0, 0.12f, 0.05f}, hide);
    Eyes(k, k.head, {0, 0.14f, 0.26f}, 0.09f, 0.05f);
    Horns(k, k.head, {0, 0.3f, 0}, 0.18f, 0.32f, Color::Hex(0xF2E6D0));
}

void Knight(Kit& k) {
    // Boss2: a violet knight with a plumed helmet, a shield and a blade.
    const Color armour = Color::Hex(0x5B3FA8), trim = Color::Hex(0xD9A521);
    Legs(k, 0.16f, 0.55f, 0.1f, Color::Hex(0x2E2250));
    k.m.Box(k.frame, {0.62f, 0.6f, 0.4f}, {0, 0.05f, 0}, armour);
    k.m.Box(k.frame, {0.66f, 0.08f, 0.44f}, {0, -0.22f, 0}, trim);
    k.m.Capsule(k.armL, 0.09f, 0.4f, {0, -0.15f, 0}, armour);
    // The shield is two boxes. The violet panel is 0.1 smaller each way, which leaves a gold rim
    // 0.05 wide, and its outer face stands 0.02 beyond the gold one, so the two do not flicker
    // against each other there.
    k.m.Box(k.armL, {0.1f, 0.7f, 0.5f}, {-0.06f, -0.2f, 0.18f}, trim);
    k.m.Box(k.armL, {0.12f, 0.6f, 0.4f}, {-0.07f, -0.2f, 0.18f}, Color::Hex(0x3A2570));
    k.m.Capsule(k.armR, 0.09f, 0.4f, {0, -0.15f, 0}, armour);
    // Drawn on the right arm, so the blade follows the chop of the "Attack" clip.
    k.m.Box(k.armR, {0.06f, 0.05f, 0.8f}, {0, -0.34f, 0.4f}, Steel);
    k.m.Box(k.head, {0.36f, 0.36f, 0.36f}, {0, 0.14f, 0}, armour);
    k.m.Box(k.head, {0.3f, 0.05f, 0.04f}, {0, 0.16f, 0.18f}, Eye, Vec3::Zero(), 1.0f);
    k.m.Box(k.head, {0.06f, 0.2f, 0.44f}, {0, 0.4f, -0.04f}, Color::Hex(0xE0303A));
}

void Eye3(Kit& k) {
    // Boss3: a floating violet eye ringed with spikes, tendrils hanging below.
    const Color hide = Color::Hex(0x7B2FA0);
    k.m.Sphere(k.frame, 0.48f, {0, 0.05f, 0}, hide);
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Capsule(k.frame, 0.05f, 0.4f, {0.25f * std::sin(r), -0.45f, 0.25f * std::cos(r)}, Color::Hex(0x4A1A66));
    }
    // The pitch of 90 lays a cone along z and the yaw then points it outwards at its own angle,
    // which makes a flat ring of eight spikes. They are on the spinning part, while the tendrils
    // above belong to the frame and do not turn.
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Cone(k.spin, 0.07f, 0.26f, {0.55f * std::sin(r), 0.05f, 0.55f * std::cos(r)}, Color::Hex(0xE8D8F0), {90, a, 0});
    }
    k.m.Sphere(k.head, 0.28f, {0, 0, 0.3f}, Color::Hex(0xF4EEF8), {1.0f, 1.0f, 0.5f});
    k.m.Sphere(k.head, 0.14f, {0, 0, 0.42f}, Eye, {1.0f, 1.0f, 0.5f}, Vec3::Zero(), 1.0f);
}

void Tank(Kit& k) {
    // Boss4: a rust-and-olive tank with treads and twin mortars.
    const Color hull = Color::Hex(0x6B7A2A), rust = Color::Hex(0x8A4A22);
    for (float side : {-1.0f, 1.0f}) {
        // Everything below the turret is measured from k.floor: a tread 0.34 high centred at 0.17
        // rests on the floor, and the hull starts at 0.3, overlapping the treads a little.
        k.m.Box(k.frame, {0.26f, 0.34f, 0.9f}, {0.42f * side, k.floor + 0.17f, 0}, Dark);
        // Wheels at z = -0.3, -0.1, 0.1 and 0.3, rolled by 90 degrees to put their axles along x.
        // They are 0.28 long against a tread 0.26 wide, so they show by 0.01 on each side.
        for (int i = 0; i < 4; ++i)
            k.m.Cylinder(k.frame, 0.1f, 0.28f, {0.42f * side, k.floor + 0.14f, -0.3f + 0.2f * static_cast<float>(i)}, Steel, {0, 0, 90});
    }
    k.m.Box(k.frame, {0.7f, 0.4f, 0.8f}, {0, k.floor + 0.5f, 0}, hull);
    k.m.Box(k.frame, {0.74f, 0.06f, 0.84f}, {0, k.floor + 0.72f, 0}, Hazard);
    k.m.Box(k.head, {0.5f, 0.3f, 0.5f}, {0, 0.1f, 0}, rust);
    for (float side : {-1.0f, 1.0f})
        k.m.Cylinder(k.head, 0.07f, 0.5f, {0.12f * side, 0.22f, 0.22f}, Dark, {-60, 0, 0});
    Eyes(k, k.head, {0, 0.12f, 0.26f}, 0.12f, 0.045f);
}

void Walker(Kit& k) {
    // Boss5: a magenta dome on four long legs with a great laser eye.
    const Color hide = Color::Hex(0xC2185B);
    // Starting at 45 degrees puts the legs at the corners and leaves the front clear for the eye.
    // The tilt is split as in Turret, with the feet splayed outwards.
    for (int i = 0; i < 4; ++i) {
        float a = 45.0f + 90.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Capsule(k.frame, 0.06f, 0.8f, {0.3f * std::sin(r), k.floor + 0.38f, 0.3f * std::cos(r)}, Dark,
                    {-25 * std::cos(r), 0, 25 * std::sin(r)});
    }
    k.m.Sphere(k.frame, 0.42f, {0, 0.12f, 0}, hide, {1.15f, 0.7f, 1.15f});
    k.m.Cylinder(k.frame, 0.4f, 0.06f, {0, -0.05f, 0}, Color::Hex(0x5E0C2C));
    k.m.Cylinder(k.head, 0.16f, 0.12f, {0, 0.1f, 0.38f}, Dark, {90, 0, 0});
    k.m.Sphere(k.head, 0.13f, {0, 0.1f, 0.45f}, Eye, {1.0f, 1.0f, 0.6f}, Vec3::Zero(), 1.0f);
    k.m.Cone(k.head, 0.06f, 0.2f, {0, 0.42f, 0}, Color::Hex(0xF2D0DE));
}

void Juggernaut(Kit& k) {
    // Boss6: a rust-orange juggernaut, all shoulders and spikes, a small head sunk between.
    const Color hide = Color::Hex(0xC2571A), plate = Color::Hex(0x6E2E10);
    Legs(k, 0.24f, 0.45f, 0.16f, Dark);
    k.m.Box(k.frame, {0.8f, 0.62f, 0.56f}, {0, 0.05f, 0}, hide);
    // The shoulder plates and spikes are on the arms rather than on the frame, so they swing with
    // each blow. The index sets the spikes at x = -0.1, 0 and 0.1.
    for (int arm : {k.armL, k.armR}) {
        k.m.Sphere(arm, 0.3f, {0, 0.05f, 0}, plate);
        for (int i = 0; i < 3; ++i)
            k.m.Cone(arm, 0.06f, 0.22f, {-0.1f + 0.1f * static_cast<float>(i), 0.32f, 0}, Color::Hex(0xE8D8C0));
        k.m.Box(arm, {0.26f, 0.4f, 0.26f}, {0, -0.35f, 0.05f}, hide);
    }
    k.m.Box(k.head, {0.26f, 0.2f, 0.24f}, {0, 0.06f, 0.06f}, plate);
    Eyes(k, k.head, {0, 0.08f, 0.19f}, 0.06f, 0.04f);
}

void Champion(Kit& k) {
    // Boss7: a black champion traced in glowing red, a red cape, two blades.
    const Color armour = Color::Hex(0x34343E), red = Color::Hex(0xD21F2A);
    Legs(k, 0.17f, 0.6f, 0.1f, armour);
    k.m.Box(k.frame, {0.66f, 0.66f, 0.38f}, {0, 0.08f, 0}, armour);
    for (float side : {-1.0f, 1.0f}) k.m.Sphere(k.frame, 0.18f, {0.36f * side, 0.34f, 0}, armour, {1.0f, 0.7f, 1.0f});
    // The chest's front face is at z = 0.19; a strip 0.02 thick centred at 0.2 lies right on it.
    k.m.Box(k.frame, {0.06f, 0.5f, 0.02f}, {0, 0.08f, 0.2f}, red, Vec3::Zero(), 0.9f);
    k.m.Box(k.frame, {0.5f, 0.05f, 0.02f}, {0, 0.3f, 0.2f}, red, Vec3::Zero(), 0.9f);
    // The pitch of 12 degrees tucks the cape's top into the back, at about z = -0.16 against the
    // chest's -0.19, and carries its hem out to about -0.36, behind the legs.
    k.m.Box(k.frame, {0.8f, 0.95f, 0.05f}, {0, -0.05f, -0.26f}, red, {12, 0, 0});
    for (int arm : {k.armL, k.armR}) {
        k.m.Capsule(arm, 0.08f, 0.44f, {0, -0.17f, 0}, armour);
        k.m.Box(arm, {0.05f, 0.04f, 0.7f}, {0, -0.38f, 0.34f}, Steel, Vec3::Zero(), 0.3f);
    }
    k.m.Box(k.head, {0.3f, 0.34f, 0.3f}, {0, 0.14f, 0}, armour);
    k.m.Box(k.head, {0.26f, 0.04f, 0.04f}, {0, 0.16f, 0.15f}, Eye, Vec3::Zero(), 1.0f);
    Horns(k, k.head, {0, 0.34f, 0}, 0.1f, 0.26f, red);
}

void FinalMachine(Kit& k) {
    // The final boss: a dark red machine under a crown of glowing spikes.
    const Color hull = Color::Hex(0x5A0E12), plate = Color::Hex(0x2A0A0C);
    k.m.Cylinder(k.frame, 0.55f, 0.2f, {0, k.floor + 0.12f, 0}, plate);
    k.m.Sphere(k.frame, 0.58f, {0, 0.0f, 0}, hull, {1.1f, 1.0f, 1.1f});
    k.m.Cylinder(k.frame, 0.62f, 0.08f, {0, -0.2f, 0}, Color::Hex(0xFF3B2F), Vec3::Zero(), 0.7f);
    for (int arm : {k.armL, k.armR}) {
        k.m.Box(arm, {0.22f, 0.6f, 0.22f}, {0, -0.2f, 0.05f}, plate);
        k.m.Cylinder(arm, 0.07f, 0.3f, {0, -0.5f, 0.15f}, Steel, {90, 0, 0});
    }
    k.m.Sphere(k.head, 0.3f, {0, 0.2f, 0.05f}, hull);
    k.m.Sphere(k.head, 0.16f, {0, 0.2f, 0.3f}, Eye, {1.2f, 1.0f, 0.5f}, Vec3::Zero(), 1.0f);
    // Seven spikes are about 51.4 degrees apart. They are placed around the spinning part, which
    // Designs() lifts to 0.95 of the body's height above its centre, so the crown turns about the
    // vertical axis over the head.
    for (int i = 0; i < 7; ++i) {
        float a = 360.0f / 7.0f * static_cast<float>(i), r = a * Deg2Rad;
        k.m.Cone(k.spin, 0.06f, 0.34f, {0.26f * std::sin(r), 0, 0.26f * std::cos(r)}, Color::Hex(0xFF6A3A),
                 {-18 * std::cos(r), 0, 18 * std::sin(r)}, 1.0f);
    }
}

// One row per fighter: the function that draws it and the proportions Skeleton needs. The solids
// themselves have fixed sizes; only the places of the parts, and what is measured from the floor,
// follow the body.
struct Design {
    std::function<void(Kit&)> build;
    // Where the parts stand, in fractions of the body's height (head) and its radius (arms).
    float headHeight;
    // Zero for the looks that draw nothing on their arms.
    float armOut;
    // This and spinHeight are fractions of the height, not of the radius, measured from the body's
    // centre; negative values lie below it, like the saw's blade at -0.22.
    float armHeight;
    float spinHeight;
    // Seconds per turn of the spinning part; 0: it does not spin.
    float spinPeriod;
};

// The keys are the fighters' template names, compared exactly; AddFighterLook draws a name that is
// not here as Melee. The map is built once and never changed, so references to its rows stay
// valid.
const std::map<std::string, Design>& Designs() {
    static const std::map<std::string, Design> s_designs = {
        {"EnemyMelee", {Melee, 0.22f, 1.25f, 0.05f, 0, 0}},
        {"EnemySaw", {Saw, 0.1f, 0, 0, -0.22f, 0.25f}},
        {"EnemyMoveLineAndShot", {LineShooter, 0.33f, 0.7f, 0.16f, 0, 0}},
        {"EnemyMeleeJump", {Leaper, 0.1f, 0.9f, -0.12f, 0, 0}},
        {"EnemyFlying", {Flier, 0.0f, 0, 0, 0.06f, 0.2f}},
        {"Turret", {Turret, 0.1f, 0, 0, 0, 0}},
        {"Boss1", {Brute, 0.42f, 1.25f, 0.22f, 0, 0}},
        {"Boss2", {Knight, 0.38f, 0.8f, 0.26f, 0, 0}},
        {"Boss3", {Eye3, 0.05f, 0, 0, 0.05f, 3.0f}},
        {"Boss4", {Tank, 0.1f, 0, 0, 0, 0}},
        {"Boss5", {Walker, 0.12f, 0, 0, 0, 0}},
        {"Boss6", {Juggernaut, 0.3f, 1.1f, 0.24f, 0, 0}},
        {"Boss7", {Champion, 0.42f, 0.7f, 0.32f, 0, 0}},
        {"BossFinal", {FinalMachine, 0.3f, 1.2f, 0.1f, 0.95f, 4.0f}},
    };
    // Handed out by reference, so looking up a design copies neither strings nor functions.
    return s_designs;
}

// "Idle" bobs the figure and turns its spinning part; "Attack" lunges and swings both arms,
// then goes back to "Idle".
AnimatorControllerPtr FighterStates(float spinPeriod, bool hovers) {
    // The key holds everything the clips depend on. A new parameter that alters them has to join
    // it, or fighters would receive each other's motion. Comparing floats exactly works because
    // the periods come straight from the design table: all looks without a spinner share {0,
    // false}.
    static std::map<std::pair<float, bool>, AnimatorControllerPtr> s_controllers;
    // Creates an empty entry when the key is new; the reference stays good and is filled at the
    // end.
    AnimatorControllerPtr& controller = s_controllers[{spinPeriod, hovers}];
    if (controller) return controller;
    const float bob = hovers ? 0.08f : 0.03f;
    auto idle = std::make_shared<AnimationClip>("Idle", true);
    // Every track begins and ends on the same pose at 1.2 s, so the loop closes smoothly. Arms get
    // rotation keys only, since a position key would overwrite the place each look gives them.
    idle->Position("Frame", {{0, Vec3::Zero()}, {0.6f, {0, bob, 0}}, {1.2f, Vec3::Zero()}});
    idle->EulerRotation("ArmL", {{0, Vec3::Zero()}, {0.6f, {-8, 0, 0}}, {1.2f, Vec3::Zero()}});
    idle->EulerRotation("ArmR", {{0, Vec3::Zero()}, {0.6f, {8, 0, 0}}, {1.2f, Vec3::Zero()}});
    // Looks without a spinner have no "Spin" part, so they get no track for it.
    if (spinPeriod > 0) {
        // Whole turns in the loop's length, so the loop joins without a jump.
        float turns = std::max(1.0f, std::round(1.2f / spinPeriod));
        // The saw's 0.25 s gives 4.8, rounded to 5 turns or 1800 degrees, so one turn really takes
        // 0.24 s. Slow spinners are held to at least one turn per loop: 3.0 and 4.0 both come out
        // at 360 degrees.
        idle->EulerRotation("Spin", {{0, Vec3::Zero()}, {1.2f, {0, 360 * turns, 0}}});
    }
    auto attack = std::make_shared<AnimationClip>("Attack");
    // A short pull back to z = -0.06, a lunge to 0.16 at 0.16 s, then the return to rest by 0.4 s.
    // The arms strike at the same moment, so these times should move together.
    attack->Position("Frame", {{0, Vec3::Zero()}, {0.08f, {0, 0.04f, -0.06f}}, {0.16f, {0, 0, 0.16f}}, {0.4f, Vec3::Zero()}});
    // A negative turn about x brings a hanging arm forwards: the left goes from 30 behind to
    // nearly level, while the right starts raised at -120 and chops down to -60.
    attack->EulerRotation("ArmL", {{0, {30, 0, 0}}, {0.16f, {-80, 0, 0}}, {0.4f, Vec3::Zero()}});
    attack->EulerRotation("ArmR", {{0, {-120, 0, 0}}, {0.16f, {-60, 0, 0}}, {0.4f, Vec3::Zero()}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", idle).AddState("Attack", attack);
    // The only transition leads out of "Attack", once the clip has run to its end. Nothing in this
    // controller leads into it, so the state has to be started by name.
    AnimatorTransition back;
    back.From = "Attack";
    back.To = "Idle";
    back.HasExitTime = true;
    back.ExitTime = 1.0f;
    c->AddTransition(back);
    controller = c;
    return controller;
}

GameObject* BuildRemains(Scene& scene) {
    GameObject* root = scene.CreateObject(FighterRemains);
    // Sparks fly, smoke rises and thins, dark flakes fall; then the remains are gone.
    auto* sparks = root->AddComponent<ParticleSystem>();
    sparks->Burst = 26;
    sparks->Speed = 3.5f;
    sparks->Drag = 2.0f;
    sparks->Gravity = {0, -6, 0};
    sparks->Direction = Vec3::Up();
    // Sparks spread wider than the smoke's 30 degrees: they spray out while the smoke rises in a
    // column.
    sparks->Spread = 80;
    sparks->Life = 0.5f;
    sparks->StartSize = 0.09f;
    sparks->EndSize = 0.03f;
    sparks->StartColor = Color(1.0f, 0.75f, 0.35f, 1);
    sparks->EndColor = Color(1.0f, 0.3f, 0.1f, 0);
    sparks->Shape = ParticleShape::Streak;
    GameObject* smokeObject = scene.CreateObject("Smoke", &root->transform());
    smokeObject->transform().SetLocalPosition({0, 0.4f, 0});
    auto* smoke = smokeObject->AddComponent<ParticleSystem>();
    smoke->Burst = 10;
    smoke->Rate = 8;
    smoke->EmitRadius = 0.3f;
    smoke->Speed = 0.5f;
    smoke->Direction = Vec3::Up();
    smoke->Spread = 30;
    smoke->Life = 1.4f;
    smoke->StartSize = 0.4f;
    smoke->EndSize = 1.1f;
    smoke->StartColor = Color(0.25f, 0.22f, 0.22f, 0.7f);
    smoke->EndColor = Color(0.3f, 0.28f, 0.28f, 0);
    // Alpha blending lets dark smoke cover what is behind it; a dark colour added as light would
    // hardly show. The flakes use it for the same reason.
    smoke->Blend = ParticleBlend::Alpha;
    auto* flakes = scene.CreateObject("Flakes", &root->transform())->AddComponent<ParticleSystem>();
    flakes->Burst = 14;
    flakes->Speed = 2.2f;
    flakes->Gravity = {0, -7, 0};
    flakes->Spread = 60;
    flakes->Life = 0.9f;
    flakes->StartSize = 0.12f;
    flakes->EndSize = 0.08f;
    flakes->StartColor = Color(0.12f, 0.08f, 0.08f, 1);
    flakes->EndColor = Color(0.12f, 0.08f, 0.08f, 0);
    flakes->Blend = ParticleBlend::Alpha;
    // A scorch mark that fades away.
    GameObject* scorch = scene.CreateObject("Scorch", &root->transform());
    // Lifted slightly so that the thin disc does not flicker against a floor at the height of the
    // remains.
    scorch->transform().SetLocalPosition({0, 0.012f, 0});
    auto* mark = scorch->AddComponent<MeshRenderer>();
    mark->SetMesh(Mesh::Cylinder(0.5f, 0.005f, 20));
    // Made anew for each remains, because the fade writes its colour: with a shared material one
    // fading mark would fade the others too. The first key repeats this colour, so the start shows
    // no jump.
    mark->SetMaterial(Material::Create(ShaderKind::Transparent, Color(0.05f, 0.03f, 0.03f, 0.7f)));
    mark->CastShadows = false;
    auto fade = std::make_shared<AnimationClip>("Fade");
    fade->MaterialColor("Scorch", {{0, Color(0.05f, 0.03f, 0.03f, 0.7f)}, {1.0f, Color(0.05f, 0.03f, 0.03f, 0.6f)},
                                   {2.2f, Color(0.05f, 0.03f, 0.03f, 0.0f)}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Fade", fade);
    // The Animator sits on the root because the clip finds "Scorch" by name below it.
    root->AddComponent<Animator>()->SetController(controller);
    // Must outlast the scorch's fade, which ends at 2.2 s, or the mark would vanish while still
    // visible.
    root->AddComponent<DestroyByTime>()->DeathTimer = 2.4f;
    return root;
}

}  // namespace

// With radius 0.4 and height 1.0, "EnemyMelee" gets its head 0.22 above the centre, its arms at x
// = -0.5 and 0.5 and its floor at -0.5. The height must be the body's real one, as BuildFighter
// takes it from the capsule, or the feet miss the floor.
FighterLook AddFighterLook(Scene& scene, GameObject& body, const std::string& fighter, float radius, float height) {
    auto it = Designs().find(fighter);
    // Static, because `design` may refer to it just as it refers to a row of the map.
    static const Design s_plain{Melee, 0.22f, 1.25f, 0.05f, 0, 0};
    const Design& design = it != Designs().end() ? it->second : s_plain;
    PartsModel m(scene, body, fighter);
    Kit k = Skeleton(m, height, {0, height * design.headHeight, 0},
                     {radius * design.armOut, height * design.armHeight, 0}, design.spinPeriod > 0,
                     {0, height * design.spinHeight, 0});
    // Drawing has to come after Skeleton, which creates the parts, and before Finish, which
    // completes the model and yields its renderer.
    design.build(k);
    FighterLook look;
    look.Head = m.PartObject(k.head);
    look.Renderer = m.Finish();
    // A prefix test: rfind from position 0 can match only at the start, so "Boss1" and "BossFinal"
    // shake the camera and "EnemySaw" does not.
    look.ShakeOnHit = fighter.rfind("Boss", 0) == 0 ? 0.3f : 0.0f;
    // Those that float get the wider bob of 0.08 instead of 0.03.
    const bool hovers = fighter == "EnemyFlying" || fighter == "Boss3";
    body.AddComponent<Animator>()->SetController(FighterStates(design.spinPeriod, hovers));
    return look;
}

// Here the origin is the foot of the gun, not its centre, and everything is on the root because
// the whole "Gun" object turns to aim. The highest point, the eye's top, is at 0.75; it has to
// stay below the 0.9 that FighterTemplates sinks the gun, or it would show through the floor.
void AddHiddenTurretLook(Scene& scene, GameObject& gun) {
    PartsModel m(scene, gun, "HiddenTurretGun");
    m.Cylinder(PartsModel::Root, 0.3f, 0.5f, {0, 0.25f, 0}, Color::Hex(0x3A2A2C));
    m.Cylinder(PartsModel::Root, 0.32f, 0.06f, {0, 0.5f, 0}, Hazard);
    m.Box(PartsModel::Root, {0.3f, 0.22f, 0.3f}, {0, 0.62f, 0}, Color::Hex(0x5A0E12));
    m.Cylinder(PartsModel::Root, 0.05f, 0.4f, {0, 0.6f, 0.3f}, Steel, {90, 0, 0});
    m.Sphere(PartsModel::Root, 0.05f, {0, 0.7f, 0.15f}, Eye, Vec3::One(), Vec3::Zero(), 1.0f);
    m.Finish();
}

// BuildFighter passes the same constant to SpawnOnDestroy, so the name registered here must stay
// the one used there.
void RegisterFighterRemains(Runtime& runtime) { runtime.RegisterTemplate(FighterRemains, BuildRemains); }

}  // namespace hw

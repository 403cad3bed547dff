/*
 * Builds the hero as a tree of named parts and gathers their coloured shapes in one PartsModel,
 * whose Finish yields the single renderer. Torso hangs from the hips, head, scarf and arms from
 * the torso, and weapons from the hands, so turning a part carries everything below it. The
 * helpers for limbs and weapons only add shapes to the part index they are given. The ring hangs
 * from the body instead, outside the posed tree, but joins the same PartsModel before Finish is
 * called.
 */
#include "game/content/HeroLook.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "game/content/PartsModel.h"

namespace hw {

namespace {
const Color Teal = Color::Hex(0x2EC4B6);
const Color DeepTeal = Color::Hex(0x1F8F86);
const Color White = Color::Hex(0xF1F5F9);
const Color Scarf = Color::Hex(0xFFC857);
const Color Visor = Color::Hex(0x7DF9FF);
const Color Dark = Color::Hex(0x1B2B34);
const Color Steel = Color::Hex(0xD8DEE6);
const Color Gold = Color::Hex(0xE8B923);

// Shapes hang below the part's origin, which is the hip joint, so a turn swings the leg from its
// top.
void Leg(PartsModel& m, int leg) {
    m.Capsule(leg, 0.08f, 0.36f, {0, -0.17f, 0}, DeepTeal);
    m.Box(leg, {0.16f, 0.12f, 0.24f}, {0, -0.41f, 0.035f}, White);
}

void Arm(PartsModel& m, int arm) {
    m.Capsule(arm, 0.068f, 0.34f, {0, -0.15f, 0}, Teal);
    m.Sphere(arm, 0.09f, {0, -0.33f, 0}, White);
}

// Longer, finer blades for the better swords; the last one's edge shines.
void Sword(PartsModel& m, int hand, int type) {
    // Types 1, 2 and 3 give blades of 0.5, 0.65 and 0.8.
    const float length = 0.5f + 0.15f * static_cast<float>(type - 1);
    m.Cylinder(hand, 0.028f, 0.14f, {0, 0, 0.0f}, Dark, {90, 0, 0});
    m.Box(hand, {0.2f, 0.04f, 0.05f}, {0, 0, 0.08f}, type == 1 ? Color::Hex(0x8B6B3E) : Gold);
    // Moving the centre by half the length keeps the blade's near end at z 0.1, against the guard;
    // type 3 reaches from 0.1 to 0.9.
    m.Box(hand, {0.06f, 0.022f, length}, {0, 0, 0.1f + length * 0.5f}, type == 2 ? Color::Hex(0xB8D4F0) : Steel, Vec3::Zero(),
          type == 3 ? 0.7f : 0.0f);
}

void Pistol(PartsModel& m, int hand, int type) {
    const float length = 0.18f + 0.05f * static_cast<float>(type - 1);
    m.Box(hand, {0.06f, 0.12f, 0.06f}, {0, -0.02f, 0}, Dark);
    // The same trick fixes the rear end at z -0.02, so the longer types (0.18, 0.23, 0.28) grow
    // only forward, and the muzzle follows from length.
    m.Box(hand, {0.08f, 0.09f, length}, {0, 0.05f, length * 0.5f - 0.02f}, type == 3 ? Color::Hex(0x3A4A5A) : Color::Hex(0x5A6673));
    m.Cylinder(hand, 0.026f, 0.08f, {0, 0.05f, length + 0.01f}, Dark, {90, 0, 0});
    if (type >= 2) m.Box(hand, {0.03f, 0.03f, length * 0.6f}, {0, 0.1f, length * 0.4f}, Visor, Vec3::Zero(), 0.8f);
}
}  // namespace

HeroLookParts AddHeroLook(Scene& scene, GameObject& body, GameObject& model) {
    PartsModel m(scene, model, "Hero");
    HeroLookParts out;

    // Drawn at 1.2 times its own size: a chunky figure reads better at phone size. The feet
    // stay on the floor (0.54 below the hips, scaled).
    constexpr float Chunk = 1.2f;
    // With Chunk at 1.2 the hips sit at -0.8 + 0.648 = -0.152, which keeps the feet at -0.8; a new
    // Chunk moves the hips to match.
    const int hips = m.Part("Hips", PartsModel::Root, {0, -0.8f + 0.54f * Chunk, 0});
    // Set on the hips, the scale reaches every part below them, so offsets further down stay in
    // unscaled units.
    m.PartObject(hips)->transform().SetLocalScale(Vec3::One() * Chunk);
    m.Sphere(hips, 0.17f, {0, 0, 0}, DeepTeal, {1.1f, 0.7f, 0.9f});
    for (float side : {-1.0f, 1.0f}) {
        // HeroAnimations keys its turns by these part names, so a rename must be made in both
        // places.
        int leg = m.Part(side < 0 ? "LegL" : "LegR", hips, {0.1f * side, -0.06f, 0});
        Leg(m, leg);
    }

    const int torso = m.Part("Torso", hips, {0, 0.06f, 0});
    m.Sphere(torso, 0.22f, {0, 0.16f, 0}, Teal, {1.05f, 1.0f, 0.82f});
    m.Cylinder(torso, 0.17f, 0.06f, {0, 0.0f, 0}, Dark);
    m.Box(torso, {0.09f, 0.09f, 0.03f}, {0, 0.19f, 0.175f}, Visor, Vec3::Zero(), 1.0f);
    m.Box(torso, {0.24f, 0.24f, 0.11f}, {0, 0.17f, -0.18f}, White);
    m.Cylinder(torso, 0.035f, 0.12f, {-0.07f, 0.04f, -0.22f}, Dark);
    m.Cylinder(torso, 0.035f, 0.12f, {0.07f, 0.04f, -0.22f}, Dark);

    const int head = m.Part("Head", torso, {0, 0.36f, 0});
    m.Sphere(head, 0.23f, {0, 0.22f, 0}, White, {1.0f, 0.95f, 1.0f});
    // A teal crest from brow to nape: what the camera sees of him first.
    m.Box(head, {0.07f, 0.08f, 0.42f}, {0, 0.43f, -0.02f}, Teal, {8, 0, 0});
    m.Sphere(head, 0.15f, {0, 0.22f, 0.17f}, Visor, {1.15f, 0.5f, 0.5f}, Vec3::Zero(), 0.5f);
    for (float side : {-1.0f, 1.0f}) m.Cylinder(head, 0.07f, 0.07f, {0.23f * side, 0.22f, 0}, Teal, {0, 0, 90});
    m.Cylinder(head, 0.015f, 0.16f, {0.12f, 0.5f, -0.06f}, Dark, {0, 0, -15});
    m.Sphere(head, 0.035f, {0.14f, 0.58f, -0.06f}, Scarf, Vec3::One(), Vec3::Zero(), 0.5f);

    // Hung from the torso rather than the head, so the scarf stays put when the head looks about.
    const int scarf = m.Part("Scarf", torso, {0, 0.33f, -0.03f});
    m.Cylinder(scarf, 0.175f, 0.1f, {0, 0, 0}, Scarf);
    m.Box(scarf, {0.14f, 0.045f, 0.46f}, {0.07f, -0.05f, -0.3f}, Scarf, {26, 12, 0});
    m.Box(scarf, {0.12f, 0.04f, 0.32f}, {-0.06f, -0.06f, -0.25f}, Scarf, {34, -14, 0});

    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        int arm = m.Part(left ? "ArmL" : "ArmR", torso, {0.25f * side, 0.26f, 0});
        Arm(m, arm);
        int hand = m.Part(left ? "HandL" : "HandR", arm, {0, -0.34f, 0.02f});
        for (int type = 1; type <= 3; ++type) {
            // All three types share the hand's origin, so showing more than one would draw them
            // through each other.
            int weapon = m.Part((left ? "Pistol" : "Sword") + std::to_string(type), hand, Vec3::Zero());
            if (left)
                Pistol(m, weapon, type);
            else
                Sword(m, weapon, type);
            m.PartObject(weapon)->SetActive(false);
            (left ? out.Pistols : out.Swords).push_back(m.PartObject(weapon));
        }
    }

    // A ring of glowing dashes on the floor, level whatever the model does.
    GameObject* ringObject = scene.CreateObject("Ring", &body.transform());
    // This is 0.015 above the feet's -0.8, so the dashes, 0.012 high, clear the floor.
    ringObject->transform().SetLocalPosition({0, -0.785f, 0});
    const int ring = m.Adopt(*ringObject);
    constexpr int dashes = 18;
    for (int i = 0; i < dashes; ++i) {
        float angle = 360.0f * static_cast<float>(i) / dashes;
        float rad = angle * Deg2Rad;
        // Dashes stand 20 degrees apart; i = 3 gives 60 degrees, at x 0.36 and z 0.21. Turning
        // each by its own angle lays its long side along the circle.
        m.Box(ring, {0.13f, 0.012f, 0.035f}, {0.42f * std::sin(rad), 0, 0.42f * std::cos(rad)}, Visor, {0, angle, 0}, 0.55f);
    }

    out.Renderer = m.Finish();
    return out;
}

}  // namespace hw

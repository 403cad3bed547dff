/*
 * Assembles a floor mark from flat meshes: a steady rim, a fill and a centre dot, and a second rim
 * that an animation shrinks towards the middle. BuildLandingMarker hangs them on a Mark child
 * whose Animator plays the clip from ClosingStates, while the timer sits on the root and removes
 * everything together. The caller may scale the root freely, as the animation touches only the
 * Closing child.
 */
#include "game/content/LandingMarker.h"

#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DestroyByTime.h"
#include "game/content/ContentShapes.h"

namespace hw {

namespace {

// Danger glows red-orange (ART_DIRECTION.md).
constexpr Color Danger = Color::Hex(0xFF4A1C);
constexpr Color Fill = Color::Hex(0xFF3B2F, 0.28f);

// A ring of short glowing bars on the floor, drawn as one.
GameObject* Rim(Scene& scene, GameObject& parent, const char* name, float radius, float width, int bars) {
    GameObject* rim = scene.CreateObject(name, &parent.transform());
    const auto glow = ContentShapes::Glow("LandingMarkRim", Danger);
    const float step = 6.2831853f / static_cast<float>(bars);
    // Five percent over the arc between two bars, so that neighbours overlap without gaps: 28 bars
    // at radius 1 stand 0.224 apart and are 0.236 long.
    const float length = radius * step * 1.05f;
    for (int i = 0; i < bars; ++i) {
        const float angle = step * static_cast<float>(i);
        GameObject* bar = ContentShapes::Box(scene, &rim->transform(), "Bar", {length, 0.02f, width},
                                             {std::sin(angle) * radius, 0.0f, std::cos(angle) * radius}, glow, false);
        // Angle 0 lies on +Z, so turning a bar by its own angle, here in degrees, lays its long
        // side along the circle.
        bar->transform().SetLocalEulerAngles({0, angle * 57.29578f, 0});
    }
    ContentShapes::MergeLook(*rim);
    for (MeshRenderer* renderer : rim->GetComponentsInChildren<MeshRenderer>()) renderer->CastShadows = false;
    return rim;
}

// Made afresh for each marker because the flight time is baked into the keys. The track name must
// match the Closing rim under the Animator's object. At `flight` that rim is down to 8% of its
// width and is switched off; the other parts are left to the root's timer.
AnimatorControllerPtr ClosingStates(float flight) {
    auto close = std::make_shared<AnimationClip>("Close");
    close->Scale("Closing", {{0, {1, 1, 1}}, {flight, {0.08f, 1, 0.08f}}});
    close->Active("Closing", {{0, true}, {flight, false}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Close", close);
    return AnimatorControllerPtr(controller);
}

}  // namespace

GameObject* BuildLandingMarker(Scene& scene, const std::string& name, float flight, float lifetime) {
    constexpr float radius = 1.0f;
    GameObject* root = scene.CreateObject(name);
    GameObject* mark = scene.CreateObject("Mark", &root->transform());
    // Just above the floor, so that it never flickers into it.
    mark->transform().SetLocalPosition({0, 0.025f, 0});
    GameObject* fill = scene.CreateObject("Fill", &mark->transform());
    auto* renderer = fill->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Cylinder(radius, 0.01f, 32));
    renderer->SetMaterial(ContentShapes::Named("LandingMarkFill", ShaderKind::Transparent, Fill));
    renderer->CastShadows = false;
    Rim(scene, *mark, "Rim", radius, 0.07f, 28);
    // Raised a little over the outer rim, as the two begin at the same radius.
    Rim(scene, *mark, "Closing", radius, 0.05f, 20)->transform().SetLocalPosition({0, 0.01f, 0});
    // The dot where the shell comes down.
    ContentShapes::Cylinder(scene, &mark->transform(), "Centre", 0.09f, 0.02f, {0, 0.01f, 0},
                            ContentShapes::Glow("LandingMarkRim", Danger), false)
        ->GetComponent<MeshRenderer>()
        ->CastShadows = false;
    mark->AddComponent<Animator>()->SetController(ClosingStates(flight));
    root->AddComponent<DestroyByTime>()->DeathTimer = lifetime;
    return root;
}

}  // namespace hw

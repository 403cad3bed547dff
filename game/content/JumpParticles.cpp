#include "game/content/JumpParticles.h"

#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"

namespace hw {

namespace {

// Dust is no glow (ART_DIRECTION.md): a light, warm grey that fades out.
constexpr Color Dust = Color::Hex(0xE6DFD3, 0.8f);
constexpr Color Gone = Color::Hex(0xE6DFD3, 0.0f);
constexpr int Puffs = 8;
constexpr int SmallPuffs = 5;

// A ring of puffs as one mesh, so that a ring is one draw and fades as one.
std::shared_ptr<Mesh> RingMesh(int count, float radius, float size) {
    const std::shared_ptr<Mesh> puff = Mesh::SharedSphere(0.5f, 10, 6);
    std::vector<Mesh::Part> parts;
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        parts.push_back({puff, Mat4::TRS({std::cos(angle) * radius, size * 0.3f, std::sin(angle) * radius}, Quat::Identity(),
                                         {size, size * 0.6f, size})});
    }
    return Mesh::Merge(parts);
}

void AddRing(Scene& scene, GameObject& root, const char* name, const std::shared_ptr<Mesh>& mesh) {
    GameObject* ring = scene.CreateObject(name, &root.transform());
    auto* renderer = ring->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    // Each ring fades on its own copy (the animator's colour track makes one).
    renderer->SetMaterial(ContentShapes::Named("JumpDust", ShaderKind::Transparent, Dust));
    renderer->CastShadows = false;
}

// Over the jump's 0.6 s: the ring bursts out and fades in 0.4 s, the small puff follows at
// 0.1 s and is gone by the jump's end; both switch off when faded.
AnimatorControllerPtr JumpDustStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto burst = std::make_shared<AnimationClip>("Burst");
        burst->Active("Ring", {{0, true}, {0.42f, false}});
        burst->Scale("Ring", {{0, {0.55f, 1, 0.55f}}, {0.15f, {1.2f, 1.1f, 1.2f}}, {0.4f, {1.6f, 1.3f, 1.6f}}});
        burst->Active("Trail", {{0, false}, {0.1f, true}, {0.6f, false}});
        burst->Scale("Trail", {{0.1f, {0.5f, 1, 0.5f}}, {0.6f, {1.4f, 2.0f, 1.4f}}});
        burst->MaterialColor("Ring", {{0, Dust}, {0.15f, Dust}, {0.4f, Gone}});
        burst->MaterialColor("Trail", {{0.1f, Dust}, {0.6f, Gone}});
        burst->SetLength(0.6f);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Burst", burst);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

}  // namespace

GameObject* AddJumpParticles(Scene& scene, GameObject& hero) {
    GameObject* root = scene.CreateObject("JumpParticles", &hero.transform());
    root->transform().SetLocalPosition({0, 0.02f, 0});
    // Every hero's rings are the same: made once, shared (nothing edits them).
    static const std::shared_ptr<Mesh> s_ring = RingMesh(Puffs, 0.32f, 0.26f);
    static const std::shared_ptr<Mesh> s_trail = RingMesh(SmallPuffs, 0.16f, 0.18f);
    AddRing(scene, *root, "Ring", s_ring);
    AddRing(scene, *root, "Trail", s_trail);
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(JumpDustStates());
    animator->RestartOnEnable = true;
    root->SetActive(false);
    return root;
}

}  // namespace hw

#include "game/content/HeroAnimations.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"

namespace hw {

namespace {
struct Pose {
    float time;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
};

constexpr Vec3 Rest{0, 0, 0};
constexpr Vec3 Unit{1, 1, 1};

// Every clip sets position, turn and scale, so no state inherits a leftover of another.
AnimationClipPtr Clip(const char* name, bool loop, std::initializer_list<Pose> poses) {
    std::vector<Key<Vec3>> position, euler, scale;
    for (const Pose& p : poses) {
        position.push_back({p.time, p.position});
        euler.push_back({p.time, p.euler});
        scale.push_back({p.time, p.scale});
    }
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->Position(HeroModel, position).EulerRotation(HeroModel, euler).Scale(HeroModel, scale);
    return clip;
}

AnimatorTransition When(const char* from, const char* to, const char* flag, ConditionMode mode) {
    AnimatorTransition t;
    t.From = from;
    t.To = to;
    t.Conditions.push_back({flag, mode, 0});
    return t;
}

AnimatorTransition BackToIdleAtEnd(const char* from) {
    AnimatorTransition t;
    t.From = from;
    t.To = "Idle";
    t.HasExitTime = true;
    t.ExitTime = 1.0f;
    return t;
}
}  // namespace

AnimatorControllerPtr HeroStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", Clip("Idle", true,
                                 {{0, Rest, Rest, Unit}, {1, Rest, Rest, {1.03f, 0.97f, 1.03f}}, {2, Rest, Rest, Unit}}));
        c->AddState("Run", Clip("Run", true,
                                {{0, Rest, {8, 0, 0}, Unit},
                                 {0.18f, {0, 0.08f, 0}, {8, 0, 0}, Unit},
                                 {0.36f, Rest, {8, 0, 0}, Unit}}));
        AnimatorState melee{"MeleeAttack",
                            Clip("MeleeAttack", false,
                                 {{0, Rest, {0, -35, 0}, Unit}, {0.12f, Rest, {0, 45, 0}, Unit}, {0.3f, Rest, Rest, Unit}}),
                            1.0f, "melee_attack_speed"};
        c->AddState(melee);
        c->AddState("Shoot", Clip("Shoot", false, {{0, {0, 0, -0.08f}, Rest, Unit}, {0.15f, Rest, Rest, Unit}}));
        c->AddState("Throw", Clip("Throw", false,
                                  {{0, Rest, {-20, 0, 0}, Unit}, {0.12f, Rest, {12, 0, 0}, Unit}, {0.3f, Rest, Rest, Unit}}));
        c->AddState("Jump", Clip("Jump", false,
                                 {{0, Rest, Rest, {1.12f, 0.85f, 1.12f}},
                                  {0.15f, Rest, Rest, {0.9f, 1.15f, 0.9f}},
                                  {0.6f, Rest, Rest, Unit}}));
        c->AddState("Fall", Clip("Fall", false, {{0, Rest, Rest, Unit}, {0.5f, {0, -0.3f, 0}, Rest, {0.6f, 0.6f, 0.6f}}}));
        c->AddState("Die", Clip("Die", false, {{0, Rest, Rest, Unit}, {0.6f, {0, -0.55f, 0.2f}, {90, 0, 0}, Unit}}));

        c->AddTransition(When("Idle", "Run", "run", ConditionMode::If));
        c->AddTransition(When("Run", "Idle", "run", ConditionMode::IfNot));
        for (const char* oneShot : {"MeleeAttack", "Shoot", "Throw", "Jump"}) c->AddTransition(BackToIdleAtEnd(oneShot));
        return AnimatorControllerPtr(c);
    }();
    return s_controller;
}

void SetUpHeroAnimator(Animator& animator) {
    animator.SetController(HeroStates());
    animator.SetFloat("melee_attack_speed", 1.0f);
}

}  // namespace hw

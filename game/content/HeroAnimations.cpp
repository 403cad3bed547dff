#include "game/content/HeroAnimations.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"

namespace hw {

namespace {
constexpr Vec3 Rest{0, 0, 0};
constexpr Vec3 Unit{1, 1, 1};

// The parts a pose turns (HeroLook builds them under the model). Angles: x swings a limb
// forward when negative, z lifts it sideways (negative for the left side, positive for the
// right), y twists.
const std::vector<std::string> s_parts = {"Hips", "Torso", "Head", "Scarf", "ArmL", "ArmR", "LegL", "LegR"};

// A clip in keys per part. Every clip sets the model's position, turn and scale and every
// part's turn, so no state inherits a leftover of another.
class Pose {
public:
    Pose(const char* name, bool loop) : _name(name), _loop(loop) {}

    Pose& Model(float t, Vec3 position, Vec3 euler = Rest, Vec3 scale = Unit) {
        _position.push_back({t, position});
        _modelEuler.push_back({t, euler});
        _scale.push_back({t, scale});
        return *this;
    }
    Pose& Turn(const char* part, float t, Vec3 euler) {
        _turns[part].push_back({t, euler});
        return *this;
    }

    AnimationClipPtr Build() {
        auto clip = std::make_shared<AnimationClip>(_name, _loop);
        if (_position.empty()) Model(0, Rest);
        clip->Position(HeroModel, _position).EulerRotation(HeroModel, _modelEuler).Scale(HeroModel, _scale);
        for (const std::string& part : s_parts) {
            auto keys = _turns[part];
            if (keys.empty()) keys.push_back({0, Rest});
            clip->EulerRotation(part, keys);
        }
        return clip;
    }

private:
    std::string _name;
    bool _loop;
    std::vector<Key<Vec3>> _position, _modelEuler, _scale;
    std::map<std::string, std::vector<Key<Vec3>>> _turns;
};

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

AnimationClipPtr Idle() {
    // Breathes, looks about, the scarf stirs.
    return Pose("Idle", true)
        .Model(0, Rest)
        .Model(1, Rest, Rest, {1.03f, 0.97f, 1.03f})
        .Model(2, Rest)
        .Turn("ArmL", 0, {0, 0, -6}).Turn("ArmL", 1, {-4, 0, -10}).Turn("ArmL", 2, {0, 0, -6})
        .Turn("ArmR", 0, {0, 0, 6}).Turn("ArmR", 1, {-4, 0, 10}).Turn("ArmR", 2, {0, 0, 6})
        .Turn("Head", 0, {0, 0, 0}).Turn("Head", 0.7f, {0, 14, 0}).Turn("Head", 1.4f, {0, -10, 0}).Turn("Head", 2, {0, 0, 0})
        .Turn("Scarf", 0, {10, 0, 0}).Turn("Scarf", 1, {18, 0, 0}).Turn("Scarf", 2, {10, 0, 0})
        .Build();
}

AnimationClipPtr Run() {
    // Leans in; legs and arms swing in opposition; the scarf streams behind.
    const Vec3 lean{8, 0, 0};
    return Pose("Run", true)
        .Model(0, Rest, lean).Model(0.11f, {0, 0.07f, 0}, lean).Model(0.22f, Rest, lean)
        .Model(0.33f, {0, 0.07f, 0}, lean).Model(0.44f, Rest, lean)
        .Turn("LegL", 0, {-40, 0, 0}).Turn("LegL", 0.22f, {40, 0, 0}).Turn("LegL", 0.44f, {-40, 0, 0})
        .Turn("LegR", 0, {40, 0, 0}).Turn("LegR", 0.22f, {-40, 0, 0}).Turn("LegR", 0.44f, {40, 0, 0})
        .Turn("ArmL", 0, {40, 0, -8}).Turn("ArmL", 0.22f, {-45, 0, -8}).Turn("ArmL", 0.44f, {40, 0, -8})
        .Turn("ArmR", 0, {-45, 0, 8}).Turn("ArmR", 0.22f, {40, 0, 8}).Turn("ArmR", 0.44f, {-45, 0, 8})
        .Turn("Torso", 0, {0, 7, 0}).Turn("Torso", 0.22f, {0, -7, 0}).Turn("Torso", 0.44f, {0, 7, 0})
        .Turn("Scarf", 0, {50, 0, 0}).Turn("Scarf", 0.11f, {38, 0, 0}).Turn("Scarf", 0.22f, {50, 0, 0})
        .Turn("Scarf", 0.33f, {38, 0, 0}).Turn("Scarf", 0.44f, {50, 0, 0})
        .Build();
}

AnimationClipPtr Strike() {
    // The sword arm raised high and out, swung across and down; the body twists into it.
    return Pose("MeleeAttack", false)
        .Model(0, Rest)
        .Model(0.3f, Rest)
        .Turn("ArmR", 0, {-150, 0, 55}).Turn("ArmR", 0.12f, {-70, 0, -35}).Turn("ArmR", 0.3f, Rest)
        .Turn("Torso", 0, {0, -35, 0}).Turn("Torso", 0.12f, {0, 40, 0}).Turn("Torso", 0.3f, Rest)
        .Turn("LegL", 0, Rest).Turn("LegL", 0.12f, {-25, 0, 0}).Turn("LegL", 0.3f, Rest)
        .Turn("LegR", 0, Rest).Turn("LegR", 0.12f, {15, 0, 0}).Turn("LegR", 0.3f, Rest)
        .Turn("ArmL", 0, {20, 0, -25}).Turn("ArmL", 0.3f, Rest)
        .Build();
}

AnimationClipPtr Shot() {
    // The pistol arm straight out; the shot kicks it up and the body back.
    return Pose("Shoot", false)
        .Model(0, Rest).Model(0.05f, {0, 0, -0.07f}).Model(0.25f, Rest)
        .Turn("ArmL", 0, {-90, 0, 0}).Turn("ArmL", 0.05f, {-105, 0, 0}).Turn("ArmL", 0.2f, {-90, 0, 0})
        .Turn("ArmL", 0.25f, {-90, 0, 0})
        .Turn("Torso", 0, {0, 22, 0}).Turn("Torso", 0.25f, {0, 22, 0})
        .Turn("ArmR", 0, {25, 0, 10}).Turn("ArmR", 0.25f, {25, 0, 10})
        .Build();
}

AnimationClipPtr Throw() {
    // The arm swings from behind the head over and forward.
    return Pose("Throw", false)
        .Model(0, Rest).Model(0.35f, Rest)
        .Turn("ArmR", 0, {-175, 0, 10}).Turn("ArmR", 0.12f, {-55, 0, 5}).Turn("ArmR", 0.35f, Rest)
        .Turn("Torso", 0, {-14, 0, 0}).Turn("Torso", 0.12f, {18, 0, 0}).Turn("Torso", 0.35f, Rest)
        .Turn("LegL", 0, {-20, 0, 0}).Turn("LegL", 0.35f, Rest)
        .Build();
}

AnimationClipPtr Jump() {
    // Crouch, stretch, legs tucked and arms up in the air.
    return Pose("Jump", false)
        .Model(0, Rest, Rest, {1.12f, 0.85f, 1.12f}).Model(0.15f, Rest, Rest, {0.9f, 1.15f, 0.9f}).Model(0.6f, Rest)
        .Turn("LegL", 0, Rest).Turn("LegL", 0.15f, {-65, 0, 0}).Turn("LegL", 0.5f, {-40, 0, 0}).Turn("LegL", 0.6f, Rest)
        .Turn("LegR", 0, Rest).Turn("LegR", 0.15f, {-30, 0, 0}).Turn("LegR", 0.5f, {-20, 0, 0}).Turn("LegR", 0.6f, Rest)
        .Turn("ArmL", 0, Rest).Turn("ArmL", 0.15f, {-160, 0, -25}).Turn("ArmL", 0.6f, Rest)
        .Turn("ArmR", 0, Rest).Turn("ArmR", 0.15f, {-160, 0, 25}).Turn("ArmR", 0.6f, Rest)
        .Turn("Scarf", 0, Rest).Turn("Scarf", 0.15f, {-30, 0, 0}).Turn("Scarf", 0.6f, Rest)
        .Build();
}

AnimationClipPtr Fall() {
    // Tips forward into the hole, arms flung up, and shrinks away.
    return Pose("Fall", false)
        .Model(0, Rest).Model(0.5f, {0, -0.3f, 0}, {35, 0, 0}, {0.6f, 0.6f, 0.6f})
        .Turn("ArmL", 0, Rest).Turn("ArmL", 0.15f, {-170, 0, -30})
        .Turn("ArmR", 0, Rest).Turn("ArmR", 0.15f, {-170, 0, 30})
        .Turn("LegL", 0, Rest).Turn("LegL", 0.3f, {30, 0, -10})
        .Turn("LegR", 0, Rest).Turn("LegR", 0.3f, {20, 0, 10})
        .Build();
}

AnimationClipPtr Die() {
    // Falls backwards flat, arms and legs spread.
    return Pose("Die", false)
        .Model(0, Rest).Model(0.6f, {0, -0.55f, -0.2f}, {-90, 0, 0})
        .Turn("ArmL", 0, Rest).Turn("ArmL", 0.4f, {0, 0, -80})
        .Turn("ArmR", 0, Rest).Turn("ArmR", 0.4f, {0, 0, 80})
        .Turn("LegL", 0, Rest).Turn("LegL", 0.4f, {0, 0, -18})
        .Turn("LegR", 0, Rest).Turn("LegR", 0.4f, {0, 0, 18})
        .Turn("Head", 0, Rest).Turn("Head", 0.5f, {0, 25, 0})
        .Build();
}
}  // namespace

AnimatorControllerPtr HeroStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle", Idle());
        c->AddState("Run", Run());
        c->AddState(AnimatorState{"MeleeAttack", Strike(), 1.0f, "melee_attack_speed"});
        c->AddState("Shoot", Shot());
        c->AddState("Throw", Throw());
        c->AddState("Jump", Jump());
        c->AddState("Fall", Fall());
        c->AddState("Die", Die());

        c->AddTransition(When("Idle", "Run", "run", ConditionMode::If));
        c->AddTransition(When("Run", "Idle", "run", ConditionMode::IfNot));
        for (const char* oneShot : {"MeleeAttack", "Shoot", "Throw", "Jump"}) c->AddTransition(BackToIdleAtEnd(oneShot));
        return AnimatorControllerPtr(c);
    }();
    return s_controller;
}

std::vector<std::string> HeroPoseNames() { return {"Idle", "Run", "MeleeAttack", "Shoot", "Throw", "Jump", "Fall", "Die"}; }

void SetUpHeroAnimator(Animator& animator) {
    animator.SetController(HeroStates());
    animator.SetFloat("melee_attack_speed", 1.0f);
}

}  // namespace hw

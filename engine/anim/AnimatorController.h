#pragma once
// The state machine an Animator runs, built once and shared by every Animator that uses it:
// layers of named states (a clip and a speed) and the transitions between them.
//
// A transition leaves its From state (or any state, when From is empty) for To as soon as
// all its conditions hold and, with an exit time, once the state's normalized time has
// reached it. Transitions are instant. An any-state transition does not re-enter the state it
// leads to unless CanTransitionToSelf, so "activated is true -> Open" plays the open pose
// once and holds it. Per layer and update, the first transition that fires, in the order
// they were added (any-state ones first), is taken.
//
// Layers are evaluated in order; a later layer's tracks overwrite what earlier layers set.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace hw {

struct AnimatorState {
    std::string Name;
    AnimationClipPtr Clip;  // none: the state poses nothing
    float Speed = 1.0f;
    // A float parameter multiplying Speed ("melee_attack_speed"); empty for none.
    std::string SpeedParameter;
};

enum class ConditionMode {
    If,       // bool parameter is true
    IfNot,    // bool parameter is false (or never set)
    Greater,  // float parameter > Threshold
    Less,     // float parameter < Threshold
    Trigger,  // trigger is set; taking the transition resets it
};

struct AnimatorCondition {
    std::string Parameter;
    ConditionMode Mode = ConditionMode::If;
    float Threshold = 0;
};

struct AnimatorTransition {
    std::string From;  // empty: any state
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;  // normalized
    bool CanTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string Name;
    std::vector<AnimatorState> States;  // the first is the default state
    std::vector<AnimatorTransition> Transitions;

    const AnimatorState* FindState(const std::string& name) const;
};

class AnimatorController {
public:
    // Creates layers up to `layer` as needed; a state's name must be new in its layer
    // (a repeat is logged and replaces the earlier one).
    AnimatorController& AddState(AnimatorState state, int layer = 0);
    AnimatorController& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f, int layer = 0);
    // Transitions naming states their layer lacks are logged and dropped.
    AnimatorController& AddTransition(AnimatorTransition transition, int layer = 0);

    const std::vector<AnimatorLayer>& Layers() const { return _layers; }

private:
    AnimatorLayer& Layer(int index);

    std::vector<AnimatorLayer> _layers;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace hw

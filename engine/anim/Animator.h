#pragma once
// Runs an AnimatorController on its object: each layer is in one state at a time, whose clip
// poses the object and its children every Update (scaled time, so a paused game freezes,
// unless UnscaledTime).
//
// Each Update, per layer: the first transition whose conditions (and exit time) hold is
// taken, entering its state at time 0; then the state's time advances by
// deltaTime * Speed * state speed (* its speed parameter); then the pose is written. A looping
// clip wraps; a non-looping one holds its last pose once its time has passed its length.
//
// Parameters need no declaring: a bool, float or trigger that was never set reads false / 0.

#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationTargets.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace hw {

class Animator : public Component {
public:
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    // Multiplies every layer's playback speed.
    float Speed = 1.0f;
    // Plays on unscaled time: interface animations that move while the game is paused.
    bool UnscaledTime = false;
    // Every layer starts over in its default state each time the animator comes on again:
    // an effect that is shown and hidden plays from its beginning each time it shows.
    bool RestartOnEnable = false;

    // Every layer starts over in its default (first) state.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& Controller() const { return _controller; }

    // Enters `state` on `layer`. With a normalizedTime (0 is the start, 1 the end) the state
    // plays from there; without one it keeps its time if it is already the current state and
    // starts from the beginning otherwise. Unknown states are logged and change nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = KeepTime);

    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    // Stays set until a transition that needs it is taken, or it is reset.
    void SetTrigger(const std::string& name) { _triggers.insert(name); }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // "" when the layer does not exist.
    std::string CurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& name, int layer = 0) const;
    // Time in the current state over its clip's length, not wrapped: 2.5 is half-way through
    // a looping state's third pass; a clip of no length reads 1.
    float NormalizedTime(int layer = 0) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct LayerRun {
        int state = -1;  // index into the layer's States; -1 for an empty layer
        double time = 0;  // seconds in the current state (double: loops run for hours)
    };

    const AnimatorLayer* LayerDef(int layer) const;
    const AnimatorState* Current(int layer) const;
    bool ConditionsHold(const AnimatorTransition& transition, std::vector<std::string>& triggersUsed) const;
    void TakeTransitions(int layer);
    AnimationTargets& Targets();

    AnimatorControllerPtr _controller;
    std::vector<LayerRun> _layers;
    std::unordered_map<std::string, bool> _bools;
    std::unordered_map<std::string, float> _floats;
    std::unordered_set<std::string> _triggers;
    std::optional<AnimationTargets> _targets;
};

}  // namespace hw

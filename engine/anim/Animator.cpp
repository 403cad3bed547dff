/*
 * Plays an AnimatorController's states on one object. Parameters set from outside feed
 * ConditionsHold, through which TakeTransitions picks a layer's next state; Update then advances
 * that state's time and samples its clip into the shared targets. The controller is only read,
 * while state index, time and parameters live here, so several animators can share one controller.
 * Layers run in index order and use the same parameters and triggers.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hw {

namespace {
float LengthOf(const AnimatorState& state) { return state.Clip ? state.Clip->Length() : 0.0f; }

template <class Map, class T>
T Lookup(const Map& map, const std::string& name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

// Parameters, pending triggers and resolved targets survive a change of controller; only the
// layers' states and times are rebuilt. An empty layer gets -1, which Current turns into null.
void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    _layers.clear();
    if (!_controller) return;
    for (const AnimatorLayer& layer : _controller->Layers()) _layers.push_back({layer.States.empty() ? -1 : 0, 0.0});
}

const AnimatorLayer* Animator::LayerDef(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) return nullptr;
    return &_controller->Layers()[static_cast<size_t>(layer)];
}

const AnimatorState* Animator::Current(int layer) const {
    const AnimatorLayer* def = LayerDef(layer);
    if (!def) return nullptr;
    const int state = _layers[static_cast<size_t>(layer)].state;
    return state < 0 ? nullptr : &def->States[static_cast<size_t>(state)];
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const AnimatorLayer* def = LayerDef(layer);
    const AnimatorState* target = def ? def->FindState(state) : nullptr;
    if (!target) {
        Log::Error("Animator on '" + gameObject().Name() + "' has no state \"" + state + "\" on layer " +
                   std::to_string(layer) + (_controller ? "" : " (no controller set)"));
        return;
    }
    LayerRun& run = _layers[static_cast<size_t>(layer)];
    const int index = static_cast<int>(target - def->States.data());
    // A NaN time is treated like KeepTime, so it can't get into run.time, where it would spoil
    // every later sample.
    const bool keep = normalizedTime == KeepTime || std::isnan(normalizedTime);
    if (keep && run.state == index) return;
    run.state = index;
    // Normalized time becomes seconds: 0.5 in a clip of length 2 starts at 1.0. A state without a
    // clip has length 0 and so starts at 0. The pose itself is written by the next Update, after
    // that Update has checked transitions.
    run.time = keep ? 0.0 : double(normalizedTime) * LengthOf(*target);
}

bool Animator::GetBool(const std::string& name) const { return Lookup(_bools, name, false); }
float Animator::GetFloat(const std::string& name) const { return Lookup(_floats, name, 0.0f); }

std::string Animator::CurrentStateName(int layer) const {
    const AnimatorState* state = Current(layer);
    return state ? state->Name : std::string();
}

bool Animator::IsInState(const std::string& name, int layer) const {
    const AnimatorState* state = Current(layer);
    return state && state->Name == name;
}

float Animator::NormalizedTime(int layer) const {
    const AnimatorState* state = Current(layer);
    if (!state) return 0.0f;
    const float length = LengthOf(*state);
    // A state with no clip or no length counts as finished, so an exit time of 1 or less is met at
    // once instead of blocking the transition forever.
    return length > 0 ? static_cast<float>(_layers[static_cast<size_t>(layer)].time / length) : 1.0f;
}

// Triggers are only collected here, not erased: a later condition may still fail, and then the
// trigger must stay set for another transition or a later Update. No conditions at all counts as
// holding.
bool Animator::ConditionsHold(const AnimatorTransition& transition, std::vector<std::string>& triggersUsed) const {
    for (const AnimatorCondition& c : transition.Conditions) {
        bool holds = false;
        switch (c.Mode) {
            case ConditionMode::If: holds = GetBool(c.Parameter); break;
            case ConditionMode::IfNot: holds = !GetBool(c.Parameter); break;
            case ConditionMode::Greater: holds = GetFloat(c.Parameter) > c.Threshold; break;
            case ConditionMode::Less: holds = GetFloat(c.Parameter) < c.Threshold; break;
            case ConditionMode::Trigger:
                holds = _triggers.count(c.Parameter) > 0;
                if (holds) triggersUsed.push_back(c.Parameter);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition per call, so a chain from A through B to C needs two Updates even
// if every condition already holds. The layer must exist, since LayerDef's result is used
// unchecked.
void Animator::TakeTransitions(int layer) {
    const AnimatorLayer& def = *LayerDef(layer);
    const AnimatorState* current = Current(layer);
    for (const AnimatorTransition& t : def.Transitions) {
        if (!t.From.empty() && (!current || current->Name != t.From)) continue;
        // Without this, an any-state transition on a bool that stays true would re-enter its
        // target on every Update and hold the clip at its start.
        if (t.From.empty() && current && current->Name == t.To && !t.CanTransitionToSelf) continue;
        if (t.HasExitTime && (!current || NormalizedTime(layer) < t.ExitTime)) continue;
        std::vector<std::string> triggersUsed;
        if (!ConditionsHold(t, triggersUsed)) continue;
        // The set is shared by all layers, so a trigger used here is already gone when later
        // layers are checked in the same Update.
        for (const std::string& trigger : triggersUsed) _triggers.erase(trigger);
        // Not null, because AddTransition refuses a target its layer lacks; the pointer's offset
        // into States is the index kept in LayerRun.
        const AnimatorState* target = def.FindState(t.To);
        _layers[static_cast<size_t>(layer)] = {static_cast<int>(target - def.States.data()), 0.0};
        return;
    }
}

// Created on first use and then kept, so all layers share the same path lookups and material
// copies.
AnimationTargets& Animator::Targets() {
    if (!_targets) _targets.emplace(gameObject());
    return *_targets;
}

void Animator::OnEnable() {
    if (!RestartOnEnable || !_controller) return;
    for (size_t layer = 0; layer < _layers.size(); ++layer)
        _layers[layer] = {_controller->Layers()[layer].States.empty() ? -1 : 0, 0.0};
}

void Animator::Update() {
    if (!_controller) return;
    const float dt = (UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * Speed;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        TakeTransitions(layer);
        const AnimatorState* state = Current(layer);
        if (!state) continue;
        LayerRun& run = _layers[static_cast<size_t>(layer)];
        // A speed parameter that is named but was never set reads 0, which holds the state at its
        // current time until SetFloat is called.
        const float speed = state->Speed * (state->SpeedParameter.empty() ? 1.0f : GetFloat(state->SpeedParameter));
        // Negative speeds play backwards but stop at the start, even in a looping clip.
        run.time = std::max(0.0, run.time + double(dt) * speed);
        if (!state->Clip) continue;
        const double length = state->Clip->Length();
        // Only this local copy is wrapped or clamped; run.time keeps growing so NormalizedTime can
        // count passes. With length 2 and run.time 5, a looping clip samples at 1 and a
        // non-looping one at 2. The length check also keeps fmod from dividing by 0.
        double at = run.time;
        if (state->Clip->Loop && length > 0) at = std::fmod(at, length);
        else at = std::min(at, length);
        state->Clip->Sample(Targets(), static_cast<float>(at));
    }
}

}  // namespace hw

/*
 * Assembles the layers, states and transitions that animators run. States have to be added before
 * the transitions that name them, because names are checked on adding, and a rejected transition
 * is logged and left out. That check is what lets an animator look up a transition's target
 * without testing the result.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hw {

const AnimatorState* AnimatorLayer::FindState(const std::string& name) const {
    auto it = std::find_if(States.begin(), States.end(), [&](const AnimatorState& s) { return s.Name == name; });
    return it == States.end() ? nullptr : &*it;
}

AnimatorLayer& AnimatorController::Layer(int index) {
    // Negative indices fall back to layer 0. Asking for layer 2 of an empty controller creates
    // three layers, and those skipped over stay without states until some are added.
    const size_t wanted = static_cast<size_t>(std::max(index, 0)) + 1;
    if (_layers.size() < wanted) _layers.resize(wanted);
    return _layers[wanted - 1];
}

AnimatorController& AnimatorController::AddState(AnimatorState state, int layer) {
    AnimatorLayer& l = Layer(layer);
    auto same = std::find_if(l.States.begin(), l.States.end(), [&](const AnimatorState& s) { return s.Name == state.Name; });
    if (same != l.States.end()) {
        Log::Error("AnimatorController: state \"" + state.Name + "\" added twice to layer " + std::to_string(layer) +
                   "; the later one is kept");
        *same = std::move(state);
        return *this;
    }
    l.States.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed, int layer) {
    return AddState(AnimatorState{std::move(name), std::move(clip), speed, {}}, layer);
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition, int layer) {
    AnimatorLayer& l = Layer(layer);
    for (const std::string* name : {&transition.From, &transition.To}) {
        // Only From may be empty, meaning any state; To must always name a state of this layer.
        if ((name == &transition.From && name->empty()) || l.FindState(*name)) continue;
        Log::Error("AnimatorController: transition to \"" + transition.To + "\" names state \"" + *name +
                   "\", which layer " + std::to_string(layer) + " does not have; add the state first");
        return *this;
    }
    // Any-state transitions are checked before the others.
    if (transition.From.empty()) {
        // Inserting before the first transition with a From keeps both groups in the order they
        // were added: own A, any-state B, any-state C ends up as B, C, A.
        auto firstOwn = std::find_if(l.Transitions.begin(), l.Transitions.end(),
                                     [](const AnimatorTransition& t) { return !t.From.empty(); });
        l.Transitions.insert(firstOwn, std::move(transition));
    } else {
        l.Transitions.push_back(std::move(transition));
    }
    return *this;
}

}  // namespace hw

/*
 * Computes a note's level at a given moment: attack, decay and sustain while it is held, then a
 * straight fade from the level reached at release.
 */
#include "engine/audio/Tone.h"

#include <algorithm>

namespace hw {

namespace {
float HeldLevel(const Envelope& e, float t) {
    // With a zero Attack this test fails, so nothing is divided by zero; Decay works alike.
    if (t < e.Attack) return t / e.Attack;
    t -= e.Attack;
    if (t < e.Decay) return 1.0f - (1.0f - e.Sustain) * (t / e.Decay);
    return e.Sustain;
}
}  // namespace

float Envelope::Level(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return HeldLevel(*this, t);
    const float start = HeldLevel(*this, std::max(held, 0.0f));
    const float since = t - held;
    if (Release <= 0 || since >= Release) return 0;
    return start * (1.0f - since / Release);
}

}  // namespace hw

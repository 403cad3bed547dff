#pragma once
// The description of one synthesised note: an oscillator, its envelope, an optional pitch
// slide and filter. Synth::Render turns it into samples.

#include <cstdint>

namespace hw {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Attack, decay and release in seconds; sustain is a level 0..1.
struct Envelope {
    float Attack = 0.005f;
    float Decay = 0.05f;
    float Sustain = 0.7f;
    float Release = 0.05f;

    // The level `t` seconds into a note that is held for `held` seconds, then released.
    float Level(float t, float held) const;
};

enum class FilterKind { None, LowPass, HighPass };

// One-pole filter; the cutoff may sweep from Cutoff to EndCutoff over the note.
struct Filter {
    FilterKind Kind = FilterKind::None;
    float Cutoff = 2000.0f;    // Hz
    float EndCutoff = 0.0f;    // Hz; 0 keeps Cutoff
};

struct Tone {
    Waveform Wave = Waveform::Sine;
    float Frequency = 440.0f;   // Hz at the start; for noise, how often a new value is drawn
    float EndFrequency = 0.0f;  // Hz reached at the end of the held part; 0 means no slide
    float Duration = 0.2f;      // seconds held, before the envelope's release
    float Volume = 0.8f;        // peak amplitude 0..1
    float Duty = 0.5f;          // square: the share of each period spent high
    Envelope Env;
    hw::Filter Filter;
    uint32_t Seed = 1;          // noise: the same seed gives the same hiss
};

}  // namespace hw

/*
 * Turns tone descriptions and note grids into float buffers, and those into 16-bit clips. Render
 * is the core: per sample it reads an oscillator, advances the phase, applies an optional one-pole
 * filter and scales by volume and envelope. RenderPattern derives a tone from each note, renders
 * it and adds it into a buffer treated as a ring. Sums are not limited until ToClip, so
 * overlapping sounds may exceed 1 in between. Phase, filter memory and noise seed are local to
 * each call, so one render does not influence another.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace hw {

namespace {
constexpr double Rate = AudioClip::SampleRate;
constexpr double TwoPi = 6.283185307179586;

size_t SamplesFor(double seconds, const char* what) {
    // Written as a negated comparison so that NaN, like zero and negative times, gives no samples.
    if (!(seconds > 0)) return 0;
    if (seconds > Synth::MaxSeconds) {
        Log::Error(std::string("Synth: ") + what + " longer than " + std::to_string(static_cast<int>(Synth::MaxSeconds)) +
                   " s, cut");
        seconds = Synth::MaxSeconds;
    }
    return static_cast<size_t>(std::llround(seconds * Rate));
}

float NonNegative(float v) { return v > 0 ? v : 0; }  // also maps NaN to 0

// xorshift32: small, fast and the same everywhere.
uint32_t NextRandom(uint32_t& state) {
    // Zero would map to itself forever, so the state must start nonzero; Render replaces a seed of
    // 0 with 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Phase is the position within one cycle, from 0 up to but not including 1. Noise is not computed
// here: the caller draws the value and decides how long it is held.
float Oscillate(Waveform wave, double phase, float duty, float noise) {
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(TwoPi * phase));
        case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
        case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
        // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
        case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
        case Waveform::Noise: return noise;
    }
    return 0;
}

// A frequency sliding exponentially (even across octaves) over the held part of a note,
// stepped once per sample.
struct Glide {
    double value;
    double ratio = 1.0;
    size_t steps = 0;

    Glide(double start, double end, size_t heldSamples) : value(start) {
        // A missing or zero end means no slide: the ratio stays 1 and the start value holds
        // throughout.
        if (end <= 0 || start <= 0 || heldSamples == 0) return;
        // The per-sample factor whose product over the held samples is end / start. From 880 to
        // 1760 Hz the halfway point is about 1245 Hz, half an octave up, not 1320. Once the steps
        // are used up the value stays, so the release keeps the final pitch.
        ratio = std::pow(end / start, 1.0 / static_cast<double>(heldSamples));
        steps = heldSamples;
    }
    bool Sliding() const { return steps > 0; }
    void Step() {
        if (steps == 0) return;
        value *= ratio;
        --steps;
    }
};

// The share of the gap to the input that a one-pole low-pass closes per sample. It nears 0 for low
// cutoffs and 1 for high ones.
double LowPassCoefficient(double cutoff) { return 1.0 - std::exp(-TwoPi * cutoff / Rate); }

int16_t ToPcm(float v) {
    if (!(v == v)) v = 0;  // NaN from a broken buffer plays as silence
    v = std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps both signs symmetric: 1 gives 32767 and -1 gives -32767, so -32768 is
    // not produced.
    return static_cast<int16_t>(std::lround(v * 32767.0f));
}
}  // namespace

Synth::Buffer Synth::Render(const Tone& tone) {
    Envelope env = tone.Env;
    env.Attack = NonNegative(env.Attack);
    env.Decay = NonNegative(env.Decay);
    env.Release = NonNegative(env.Release);
    env.Sustain = std::clamp(NonNegative(env.Sustain), 0.0f, 1.0f);
    const float held = NonNegative(tone.Duration);
    // The release is added after the held time, so a 0.5 s tone with a 0.2 s release fills 0.7 s.
    Buffer out(SamplesFor(static_cast<double>(held) + env.Release, "tone"), 0.0f);

    const double f0 = NonNegative(tone.Frequency);
    const double f1 = NonNegative(tone.EndFrequency);
    // Keeping the duty off 0 and 1 leaves both levels in a square cycle; at either end it would be
    // a constant.
    const float duty = std::clamp(tone.Duty, 0.01f, 0.99f);
    const float volume = std::clamp(NonNegative(tone.Volume), 0.0f, 1.0f);
    uint32_t seed = tone.Seed ? tone.Seed : 1;
    // Dividing by 2^31 and subtracting 1 maps the 32-bit number to -1..1.
    float noise = static_cast<float>(NextRandom(seed)) / 2147483648.0f - 1.0f;

    const size_t heldSamples = static_cast<size_t>(std::llround(static_cast<double>(held) * Rate));
    Glide frequency(f0, f1, heldSamples);
    const double c0 = NonNegative(tone.Filter.Cutoff);
    // The start must be positive for a ratio to exist, so a cutoff of 0 becomes 1 Hz.
    Glide cutoff(c0 > 0 ? c0 : 1.0, NonNegative(tone.Filter.EndCutoff), heldSamples);
    double coefficient = LowPassCoefficient(cutoff.value);

    double phase = 0, lowPass = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float sample = Oscillate(tone.Wave, phase, duty, noise);
        phase += frequency.value / Rate;
        frequency.Step();
        // A finished cycle also draws new noise, so pitched noise holds one value per cycle and a
        // higher frequency sounds brighter. The floor removes several whole cycles at once if the
        // frequency exceeds the sample rate.
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            noise = static_cast<float>(NextRandom(seed)) / 2147483648.0f - 1.0f;
        }
        if (tone.Wave == Waveform::Noise && f0 <= 0)  // unpitched: a fresh value every sample
            noise = static_cast<float>(NextRandom(seed)) / 2147483648.0f - 1.0f;

        if (tone.Filter.Kind != FilterKind::None) {
            if (cutoff.Sliding()) {
                coefficient = LowPassCoefficient(cutoff.value);
                cutoff.Step();
            }
            // The low-pass memory is updated for both filter kinds, since the high-pass is the
            // input minus the low-passed part.
            lowPass += coefficient * (sample - lowPass);
            sample = tone.Filter.Kind == FilterKind::LowPass ? static_cast<float>(lowPass)
                                                            : static_cast<float>(sample - lowPass);
        }
        out[i] = sample * volume * env.Level(static_cast<float>(static_cast<double>(i) / Rate), held);
    }
    return out;
}

void Synth::Mix(Buffer& into, const Buffer& sound, float atSeconds, float gain) {
    // A negative or NaN time gives offset 0, so the sound is mixed in at the start.
    const size_t offset = SamplesFor(atSeconds, "mix offset");
    if (into.size() < offset + sound.size()) into.resize(offset + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) into[offset + i] += sound[i] * gain;
}

Synth::Buffer Synth::RenderPattern(const Pattern& pattern) {
    if (!(pattern.Tempo > 0) || pattern.StepsPerBeat <= 0 || pattern.Steps <= 0) {
        Log::Error("Synth: a pattern needs a positive tempo, steps per beat and step count");
        return {};
    }
    // At 120 beats per minute and 4 steps per beat a step lasts 0.125 s, so 16 steps make a 2 s
    // loop.
    const double stepSeconds = 60.0 / (static_cast<double>(pattern.Tempo) * pattern.StepsPerBeat);
    const size_t total = SamplesFor(stepSeconds * pattern.Steps, "pattern");
    Buffer out(total, 0.0f);
    if (total == 0) return out;
    // Step starts are rounded from the exact time so long patterns do not drift.
    auto stepStart = [&](long long step) { return static_cast<size_t>(std::llround(step * stepSeconds * Rate)); };

    for (const Note& note : pattern.Notes) {
        if (note.Instrument < 0 || note.Instrument >= static_cast<int>(pattern.Instruments.size())) {
            Log::Error("Synth: note at step " + std::to_string(note.Step) + " names missing instrument " +
                       std::to_string(note.Instrument));
            continue;
        }
        Tone tone = pattern.Instruments[static_cast<size_t>(note.Instrument)];
        const float frequency = NoteFrequency(note.Pitch);
        // An instrument's slide is kept as a ratio, so it bends every note alike.
        if (tone.EndFrequency > 0 && tone.Frequency > 0) tone.EndFrequency *= frequency / tone.Frequency;
        // Must follow the slide scaling, which needs the instrument's old frequency: a 440 to 880
        // Hz slide played at 220 Hz ends at 440 Hz.
        tone.Frequency = frequency;
        tone.Duration = static_cast<float>(stepSeconds * std::max(note.Length, 1));
        tone.Volume *= std::clamp(NonNegative(note.Velocity), 0.0f, 1.0f);
        const Buffer sound = Render(tone);

        // The second modulo handles negative steps, whose remainder is negative in C++: with 16
        // steps, -1 becomes 15 and 17 becomes 1.
        const long long wrapped = ((note.Step % pattern.Steps) + pattern.Steps) % pattern.Steps;
        size_t at = stepStart(wrapped);
        // The write position returns to 0 at the loop's end, so a tail longer than the loop goes
        // round more than once and adds up.
        for (float s : sound) {
            out[at] += s;
            if (++at == total) at = 0;
        }
    }
    return out;
}

float Synth::NoteFrequency(int midiNote) {
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

int Synth::ParseNote(std::string_view name) {
    static constexpr int Offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    // Clearing this bit turns lower-case letters into capitals. Only the first character is
    // treated so; a 'b' in second place is a flat, making "bb3" B flat 3.
    const char letter = static_cast<char>(name[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = Offsets[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') { ++semitone; ++i; }
    else if (name[i] == 'b') { --semitone; ++i; }
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // Exactly one digit must remain. The length is tested first, so "A#" is rejected before a
    // character past its end is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
    const int octave = (name[i] - '0') * (negative ? -1 : 1);
    // Octave -1 starts at 0, so "A4" gives 5 * 12 + 9 = 69. The accidental may cross an octave:
    // "B#3" gives 60, the same as "C4", while "Cb-1" gives -1 and is refused.
    const int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, const Buffer& mono) {
    std::vector<int16_t> pcm(mono.size());
    std::transform(mono.begin(), mono.end(), pcm.begin(), ToPcm);
    return AudioClip::Create(std::move(name), 1, std::move(pcm));
}

std::shared_ptr<AudioClip> Synth::ToClip(std::string name, const Buffer& left, const Buffer& right) {
    const size_t frames = std::max(left.size(), right.size());
    // Samples are interleaved, left at even and right at odd positions; the zero fill supplies the
    // silence after the shorter channel.
    std::vector<int16_t> pcm(frames * 2, 0);
    for (size_t i = 0; i < frames; ++i) {
        if (i < left.size()) pcm[2 * i] = ToPcm(left[i]);
        if (i < right.size()) pcm[2 * i + 1] = ToPcm(right[i]);
    }
    return AudioClip::Create(std::move(name), 2, std::move(pcm));
}

}  // namespace hw

/*
 * Builds each game effect in code, so no audio file is read here. A small function per effect
 * describes its layers as Tones, renders them to sample buffers and mixes those at chosen start
 * times; the shared helpers fill in the fields that most layers set. MakeSoundEffectClip picks the
 * function for the requested effect and wraps its buffer as a named clip. Nothing is cached and
 * the functions share no state, so every request synthesises the sound again from the same
 * constants.
 */
#include "game/content/SoundEffectClips.h"

#include "engine/audio/Synth.h"

namespace hw {

namespace {

using Buffer = Synth::Buffer;

// Sets just the four basic fields. Envelope, pitch glide, filter and duty keep Tone's defaults
// until the caller changes them, which has to happen before the tone is rendered.
Tone Note(Waveform wave, float frequency, float duration, float volume) {
    Tone tone;
    tone.Wave = wave;
    tone.Frequency = frequency;
    tone.Duration = duration;
    tone.Volume = volume;
    return tone;
}

// Builds on Note and adds a filter whose cutoff is given a start and an end value. The seed is a
// constant at each call, and no two effects share one.
Tone Noise(float duration, float volume, FilterKind kind, float cutoff, float endCutoff, uint32_t seed) {
    Tone tone = Note(Waveform::Noise, 8000.0f, duration, volume);
    tone.Filter = {kind, cutoff, endCutoff};
    tone.Seed = seed;
    return tone;
}

// A heavy panel slides aside and locks open with a thunk.
Buffer OpenDoor() {
    Tone slide = Noise(0.32f, 0.45f, FilterKind::LowPass, 250.0f, 1400.0f, 11);
    slide.Env = {0.04f, 0.1f, 0.8f, 0.08f};
    Tone hum = Note(Waveform::Saw, 70.0f, 0.32f, 0.18f);
    hum.EndFrequency = 110.0f;
    hum.Filter = {FilterKind::LowPass, 400.0f, 0.0f};
    // The thunk is mixed in at 0.34, just after the 0.32 that the slide and the hum last, so it
    // lands as the panel stops.
    Tone thunk = Note(Waveform::Sine, 120.0f, 0.06f, 0.7f);
    thunk.EndFrequency = 60.0f;
    thunk.Env = {0.002f, 0.05f, 0.2f, 0.08f};
    Buffer sound = Synth::Render(slide);
    Synth::Mix(sound, Synth::Render(hum));
    Synth::Mix(sound, Synth::Render(thunk), 0.34f);
    return sound;
}

// Two dull knocks on a shut door.
Buffer DoorLocked() {
    Tone knock = Note(Waveform::Sine, 140.0f, 0.05f, 0.7f);
    knock.EndFrequency = 80.0f;
    knock.Env = {0.002f, 0.04f, 0.1f, 0.06f};
    Tone rattle = Noise(0.05f, 0.25f, FilterKind::LowPass, 900.0f, 300.0f, 7);
    // Starts empty and relies on Mix to lengthen it, since the second knock begins at 0.16, well
    // after the first one's 0.05.
    Buffer sound;
    for (float at : {0.0f, 0.16f}) {
        Synth::Mix(sound, Synth::Render(knock), at);
        Synth::Mix(sound, Synth::Render(rattle), at);
    }
    return sound;
}

// A lid creaks up, then a little sparkle of what lies inside.
Buffer ChestOpen() {
    Tone creak = Note(Waveform::Square, 180.0f, 0.22f, 0.16f);
    creak.EndFrequency = 320.0f;
    // A narrow pulse sounds thinner and reedier than an even square wave.
    creak.Duty = 0.2f;
    creak.Filter = {FilterKind::LowPass, 900.0f, 0.0f};
    Buffer sound = Synth::Render(creak);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int i = 0; i < 4; ++i) {
        Tone sparkle = Note(Waveform::Sine, notes[i], 0.06f, 0.35f);
        sparkle.Env = {0.003f, 0.05f, 0.4f, 0.15f};
        // Starts run 0.2, 0.26, 0.32 and 0.38, so the first sparkle slightly overlaps the end of
        // the 0.22 creak.
        Synth::Mix(sound, Synth::Render(sparkle), 0.2f + 0.06f * static_cast<float>(i));
    }
    return sound;
}

// Air cut by a blade: a short hiss that sweeps up and away.
Buffer Whoosh() {
    Tone air = Noise(0.16f, 0.55f, FilterKind::HighPass, 600.0f, 3500.0f, 3);
    air.Env = {0.03f, 0.08f, 0.5f, 0.08f};
    return Synth::Render(air);
}

// `step` is both the length of a note and the distance to the next start: a step of 0.08 puts four
// notes at 0, 0.08, 0.16 and 0.24. Changing it alters tempo and note length together. An empty
// list gives an empty buffer.
Buffer Chime(std::initializer_list<float> notes, float step, Waveform wave, float volume) {
    Buffer sound;
    float at = 0.0f;
    for (float frequency : notes) {
        Tone note = Note(wave, frequency, step, volume);
        note.Env = {0.004f, 0.06f, 0.5f, 0.2f};
        Synth::Mix(sound, Synth::Render(note), at);
        at += step;
    }
    return sound;
}

// A right step: two rising notes.
Buffer Success() { return Chime({783.99f, 1174.66f}, 0.09f, Waveform::Triangle, 0.5f); }

// A solved puzzle or a crafted item: a bright rising arpeggio.
Buffer SuccessBig() {
    Buffer sound = Chime({523.25f, 659.25f, 783.99f, 1046.5f}, 0.08f, Waveform::Square, 0.22f);
    // Doubles the arpeggio an octave higher. Both calls need the same step and number of notes, or
    // the pairs drift apart.
    Synth::Mix(sound, Chime({1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.08f, Waveform::Sine, 0.2f));
    return sound;
}

// A refusal: two low buzzes, the second lower.
Buffer Error() {
    Buffer sound;
    Tone buzz = Note(Waveform::Square, 196.0f, 0.09f, 0.3f);
    buzz.Filter = {FilterKind::LowPass, 1500.0f, 0.0f};
    Synth::Mix(sound, Synth::Render(buzz));
    // The first buzz is already rendered, so the tone can be reused; the second keeps its length,
    // volume and filter. Starting at 0.13, it leaves a short gap after the first one's 0.09.
    buzz.Frequency = 147.0f;
    Synth::Mix(sound, Synth::Render(buzz), 0.13f);
    return sound;
}

// A bomb: a crack, a deep boom and rumbling debris.
Buffer Explosion() {
    Tone blast = Noise(0.45f, 0.55f, FilterKind::LowPass, 3000.0f, 150.0f, 5);
    blast.Env = {0.002f, 0.15f, 0.6f, 0.5f};
    Tone boom = Note(Waveform::Sine, 90.0f, 0.35f, 0.45f);
    boom.EndFrequency = 35.0f;
    boom.Env = {0.002f, 0.2f, 0.5f, 0.4f};
    Buffer sound = Synth::Render(blast);
    Synth::Mix(sound, Synth::Render(boom));
    return sound;
}

// The coin's ding: a quick step up.
Buffer CollectCoin() {
    Tone first = Note(Waveform::Square, 987.77f, 0.05f, 0.22f);
    first.Env = {0.002f, 0.02f, 0.8f, 0.02f};
    Tone second = Note(Waveform::Square, 1318.5f, 0.12f, 0.22f);
    second.Env = {0.002f, 0.05f, 0.6f, 0.12f};
    Buffer sound = Synth::Render(first);
    // Starts exactly where the first note's 0.05 ends.
    Synth::Mix(sound, Synth::Render(second), 0.05f);
    return sound;
}

// A heart: a warm glide up with a shimmer.
Buffer CollectHeal() {
    Tone glide = Note(Waveform::Sine, 440.0f, 0.22f, 0.45f);
    glide.EndFrequency = 880.0f;
    glide.Env = {0.02f, 0.05f, 0.8f, 0.15f};
    // Two octaves above the glide's start and one above its end, so it stays in tune with the 880
    // the glide reaches.
    Tone shimmer = Note(Waveform::Triangle, 1760.0f, 0.15f, 0.15f);
    Buffer sound = Synth::Render(glide);
    Synth::Mix(sound, Synth::Render(shimmer), 0.1f);
    return sound;
}

// Steel on steel: inharmonic partials that ring out.
Buffer MetalHit() {
    Buffer sound;
    const float partials[] = {1200.0f, 1730.0f, 2410.0f, 3190.0f};
    for (int i = 0; i < 4; ++i) {
        // Higher partials are quieter: 0.3, 0.15, 0.1 and 0.075.
        Tone ring = Note(Waveform::Sine, partials[i], 0.02f, 0.3f / static_cast<float>(i + 1));
        ring.Env = {0.001f, 0.1f, 0.3f, 0.35f};
        Synth::Mix(sound, Synth::Render(ring));
    }
    Synth::Mix(sound, Synth::Render(Noise(0.02f, 0.3f, FilterKind::HighPass, 3000.0f, 0.0f, 9)));
    return sound;
}

// A hurt grunt: a falling, muffled voice.
Buffer Ooh() {
    Tone voice = Note(Waveform::Saw, 230.0f, 0.18f, 0.4f);
    voice.EndFrequency = 160.0f;
    // The cutoff falls along with the pitch, which dulls the voice as it drops.
    voice.Filter = {FilterKind::LowPass, 900.0f, 500.0f};
    voice.Env = {0.02f, 0.08f, 0.7f, 0.1f};
    return Synth::Render(voice);
}

// A button: a tiny tick.
Buffer ButtonClick() {
    Tone tick = Note(Waveform::Square, 1800.0f, 0.015f, 0.35f);
    tick.Env = {0.001f, 0.01f, 0.3f, 0.02f};
    return Synth::Render(tick);
}

}  // namespace

// Renders anew on each call, so keep the clip instead of asking per playback. A new effect needs
// its own case here.
AudioClipPtr MakeSoundEffectClip(SoundEffect effect) {
    switch (effect) {
        case SoundEffect::OpenDoor: return Synth::ToClip("OpenDoor", OpenDoor());
        case SoundEffect::DoorLocked: return Synth::ToClip("DoorLocked", DoorLocked());
        case SoundEffect::ChestOpen: return Synth::ToClip("ChestOpen", ChestOpen());
        case SoundEffect::Whoosh: return Synth::ToClip("Whoosh", Whoosh());
        case SoundEffect::Success: return Synth::ToClip("Success", Success());
        case SoundEffect::SuccessBig: return Synth::ToClip("SuccessBig", SuccessBig());
        case SoundEffect::Error: return Synth::ToClip("Error", Error());
        case SoundEffect::Explosion: return Synth::ToClip("Explosion", Explosion());
        case SoundEffect::CollectCoin: return Synth::ToClip("CollectCoin", CollectCoin());
        case SoundEffect::CollectHeal: return Synth::ToClip("CollectHeal", CollectHeal());
        case SoundEffect::MetalHit: return Synth::ToClip("MetalHit", MetalHit());
        case SoundEffect::Ooh: return Synth::ToClip("Ooh", Ooh());
        case SoundEffect::ButtonClick: return Synth::ToClip("ButtonClick", ButtonClick());
    }
    // Reached only by a value that has no case above; callers then get a null clip.
    return nullptr;
}

}  // namespace hw

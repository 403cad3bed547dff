#pragma once
// The sound synthesiser: every sound and tune of the game is made here, in code.
//
// Buffers are mono float samples at AudioClip::SampleRate, nominally -1..1; ToClip clips
// and converts them to 16-bit. Rendering is deterministic: the same input gives the same
// samples on every run and machine (noise comes from the tone's own seed).
//
//   Tone blip{.Wave = Waveform::Square, .Frequency = 880, .EndFrequency = 1760, .Duration = 0.08f};
//   auto clip = Synth::ToClip("Blip", Synth::Render(blip));

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Pattern.h"
#include "engine/audio/Tone.h"

namespace hw {

class Synth {
public:
    using Buffer = std::vector<float>;

    // Longest sound a tone or pattern may render; longer requests are logged and cut.
    static constexpr float MaxSeconds = 600.0f;

    // Duration plus the envelope's release.
    static Buffer Render(const Tone& tone);
    // Adds `sound` times `gain` into `into` starting `atSeconds` in, growing `into` as needed.
    static void Mix(Buffer& into, const Buffer& sound, float atSeconds = 0.0f, float gain = 1.0f);
    // Exactly Steps steps long; notes ringing past the end wrap to the start, so the buffer
    // loops without a seam. Notes naming a missing instrument are logged and skipped.
    static Buffer RenderPattern(const Pattern& pattern);

    // 440 Hz at 69 (A4), equal temperament.
    static float NoteFrequency(int midiNote);
    // "A4", "C#3", "Eb5" -> MIDI number; -1 when the text is no note name.
    static int ParseNote(std::string_view name);

    static std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& mono);
    // The shorter channel is padded with silence.
    static std::shared_ptr<AudioClip> ToClip(std::string name, const Buffer& left, const Buffer& right);
};

}  // namespace hw

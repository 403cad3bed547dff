#pragma once
// A looping piece of music for Synth::RenderPattern: a grid of steps at a tempo, a list of
// instruments (tones whose pitch and length the notes set) and the notes on the grid.

#include <vector>

#include "engine/audio/Tone.h"

namespace hw {

struct Note {
    int Step = 0;         // where the note starts on the grid
    int Length = 1;       // how many steps it is held
    int Pitch = 69;       // MIDI note number (69 is A4, 440 Hz)
    int Instrument = 0;   // index into Pattern::Instruments
    float Velocity = 1.0f;
};

struct Pattern {
    float Tempo = 120.0f;   // beats per minute
    int StepsPerBeat = 4;
    int Steps = 16;         // the loop's length
    std::vector<Tone> Instruments;
    std::vector<Note> Notes;

    float StepSeconds() const { return 60.0f / (Tempo * static_cast<float>(StepsPerBeat)); }
};

}  // namespace hw

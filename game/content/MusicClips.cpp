/*
 * Composes the game's music in code and renders it to samples. Each theme function writes notes
 * into a Score, which gathers them with their instruments in a Pattern on a grid of steps. Info
 * maps a clip to its theme function and to either the short pre-theme or the loop. Pre-themes go
 * through RenderOnce and loops through Synth::RenderPattern; both are then brought to the length
 * Frames computes, limited, and packed by MakeMusicClip as 16-bit stereo. That length comes from
 * the pattern alone, so it is known before anything is rendered.
 */
#include "game/content/MusicClips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace hw {

namespace {

using Buffer = Synth::Buffer;

// ---------------------------------------------------------------------------------------
// Instruments

Tone Make(Waveform wave, float volume, Envelope env, Filter filter = {}) {
    // Frequency and Duration are not set here: pitch and length come from each note when it is
    // rendered. Only the drums set a frequency, to state how far their pitch falls.
    Tone tone;
    tone.Wave = wave;
    tone.Volume = volume;
    tone.Env = env;
    tone.Filter = filter;
    return tone;
}

Tone Bass() { return Make(Waveform::Saw, 0.30f, {0.004f, 0.12f, 0.55f, 0.06f}, {FilterKind::LowPass, 520.0f, 0.0f}); }
Tone Lead() {
    Tone tone = Make(Waveform::Square, 0.11f, {0.01f, 0.08f, 0.6f, 0.1f}, {FilterKind::LowPass, 2600.0f, 0.0f});
    tone.Duty = 0.25f;
    return tone;
}
Tone Pluck() { return Make(Waveform::Triangle, 0.20f, {0.002f, 0.18f, 0.0f, 0.12f}); }
Tone Harp() { return Make(Waveform::Triangle, 0.18f, {0.002f, 0.35f, 0.0f, 0.3f}); }
// Pads sounds three or four of these at once, so a single tone is kept quiet.
Tone Pad() { return Make(Waveform::Saw, 0.055f, {0.35f, 0.4f, 0.8f, 0.6f}, {FilterKind::LowPass, 900.0f, 0.0f}); }
Tone Bell() { return Make(Waveform::Sine, 0.20f, {0.002f, 0.6f, 0.0f, 0.8f}); }
Tone Flute() { return Make(Waveform::Sine, 0.20f, {0.06f, 0.1f, 0.85f, 0.15f}); }
Tone Drone() { return Make(Waveform::Saw, 0.09f, {1.2f, 0.5f, 0.9f, 1.2f}, {FilterKind::LowPass, 320.0f, 0.0f}); }
Tone Kick() {
    // Tuned by the note; the drop in pitch keeps its ratio (150 Hz down to 45 Hz at D3).
    Tone tone = Make(Waveform::Sine, 0.50f, {0.001f, 0.14f, 0.0f, 0.04f});
    tone.Frequency = 150.0f;
    tone.EndFrequency = 45.0f;
    return tone;
}
Tone Timpani() {
    Tone tone = Make(Waveform::Sine, 0.38f, {0.002f, 0.5f, 0.0f, 0.4f});
    // Only the ratio of the two frequencies matters once a note sets the pitch. Pitch 45 is A2,
    // 110 Hz, and falls to 92 as written; pitch 40, E2 at about 82 Hz, falls to about 69.
    tone.Frequency = 110.0f;
    tone.EndFrequency = 92.0f;
    return tone;
}
Tone Snare() { return Make(Waveform::Noise, 0.20f, {0.001f, 0.12f, 0.0f, 0.06f}, {FilterKind::LowPass, 6000.0f, 0.0f}); }
Tone Hat() { return Make(Waveform::Noise, 0.07f, {0.001f, 0.03f, 0.0f, 0.02f}, {FilterKind::HighPass, 7000.0f, 0.0f}); }
// A short bright tick of metal on metal.
Tone Clank() {
    Tone tone = Make(Waveform::Square, 0.07f, {0.001f, 0.05f, 0.0f, 0.08f}, {FilterKind::HighPass, 1500.0f, 0.0f});
    tone.Duty = 0.1f;
    return tone;
}

constexpr int KickPitch = 50;    // D3
constexpr int SnarePitch = 115;  // noise drawn at about 6 kHz
constexpr int HatPitch = 127;
// C7, about 2.1 kHz, which lies above the clank's 1500 Hz high-pass.
constexpr int ClankPitch = 96;

// ---------------------------------------------------------------------------------------
// Writing music: a score on a grid of steps, filled line by line.

struct Chord {
    int root = 0;  // pitch class, C = 0
    // Semitones above the root, the root's own 0 first. ParseChord gives at least three, and
    // BassLine relies on that when it takes entries 1 and 2 as third and fifth.
    std::vector<int> intervals;
};

// Splits a name into its root and its quality. "F#m" has a two-character root: F#4 is note 66, and
// 66 % 12 gives 6; the rest, "m", gives 0, 3, 7. The added octave is there only so that ParseNote
// gets a full note name, and the remainder drops it again. A quality not listed, the empty one
// included, is read as major.
Chord ParseChord(std::string_view name) {
    size_t letter = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) letter = 2;
    Chord chord;
    chord.root = Synth::ParseNote(std::string(name.substr(0, letter)) + "4") % 12;
    std::string_view quality = name.substr(letter);
    if (quality == "m") chord.intervals = {0, 3, 7};
    else if (quality == "dim") chord.intervals = {0, 3, 6};
    else if (quality == "7") chord.intervals = {0, 4, 7, 10};
    else if (quality == "sus") chord.intervals = {0, 5, 7};
    else chord.intervals = {0, 4, 7};
    return chord;
}

class Score {
public:
    // `_bar` is the number of steps in a bar: 4 steps by 4 beats make 16, so 8 bars are 128 steps;
    // the garden's 3 by 4 make 12 and 96. The length is fixed here and doesn't grow with the notes
    // added later.
    Score(float tempo, int stepsPerBeat, int beatsPerBar, int bars) : _bar(stepsPerBeat * beatsPerBar) {
        _pattern.Tempo = tempo;
        _pattern.StepsPerBeat = stepsPerBeat;
        _pattern.Steps = _bar * bars;
    }

    // Returns the tone's index, which every note then carries as its instrument. Tones are only
    // ever appended, so an index stays good for the whole score.
    int Add(const Tone& tone) {
        _pattern.Instruments.push_back(tone);
        return static_cast<int>(_pattern.Instruments.size()) - 1;
    }

    // A melody from `bar` on, one token a step: a note name ("E5"), a note held for n steps
    // ("E5*4"), "-" to hold the note before one step longer, "." (or ".*n") for rests.
    void Line(int instrument, std::string_view tokens, int bar, float velocity = 1.0f) {
        // Nothing here checks bar lines, so the counts in the tokens have to add up: "E5*4 G5*4
        // C6*6 B5*2" is 16 steps, one bar. Extra spaces are skipped, and the themes use double
        // ones to set bars apart.
        int step = bar * _bar;
        // An index and not a pointer, because push_back may move the notes in memory.
        size_t last = NoNote;
        size_t at = 0;
        while (at < tokens.size()) {
            while (at < tokens.size() && tokens[at] == ' ') ++at;
            size_t end = tokens.find(' ', at);
            if (end == std::string_view::npos) end = tokens.size();
            std::string_view token = tokens.substr(at, end - at);
            at = end;
            if (token.empty()) continue;
            int count = 1;
            if (size_t star = token.find('*'); star != std::string_view::npos) {
                count = std::stoi(std::string(token.substr(star + 1)));
                token = token.substr(0, star);
            }
            if (token == "-") {
                // After a rest, or at the start of the line, there is no note to lengthen, and "-"
                // then only passes time. It takes a count as well, so "-*3" holds for three steps
                // more.
                if (last != NoNote) _pattern.Notes[last].Length += count;
            } else if (token == ".") {
                // Forgetting the last note keeps a later "-" from stretching it across the rest.
                last = NoNote;
            } else {
                _pattern.Notes.push_back({step, count, Synth::ParseNote(token), instrument, velocity});
                last = _pattern.Notes.size() - 1;
            }
            step += count;
        }
    }

    // Hits at one pitch, one character a step, the same every bar for `bars` bars: 'X' an
    // accent, 'x' a hit, 'o' a soft one, anything else a rest.
    void Hits(int instrument, int pitch, std::string_view perBar, int bar, int bars, float velocity = 1.0f) {
        // The grid position starts anew from each bar, so a string shorter than a bar leaves its
        // end silent, and one longer than a bar would spill into the next. An 'x' at velocity 0.8
        // sounds at 0.75 * 0.8 = 0.6.
        for (int b = 0; b < bars; ++b)
            for (size_t i = 0; i < perBar.size(); ++i) {
                const char c = perBar[i];
                const float v = c == 'X' ? 1.0f : c == 'x' ? 0.75f : c == 'o' ? 0.45f : 0.0f;
                if (v > 0) _pattern.Notes.push_back({(bar + b) * _bar + static_cast<int>(i), 1, pitch, instrument, v * velocity});
            }
    }

    // Each chord held for a bar, its tones from `octave` up.
    void Pads(int instrument, const std::vector<std::string_view>& chords, int bar, int octave, float velocity) {
        // The list sets how many bars are filled, one per chord. "Dm" from octave 3 has its base
        // at 50 and so gives the pitches 50, 53 and 57, each as long as the bar.
        for (size_t c = 0; c < chords.size(); ++c) {
            const Chord chord = ParseChord(chords[c]);
            for (int interval : chord.intervals)
                _pattern.Notes.push_back({(bar + static_cast<int>(c)) * _bar, _bar, Base(chord, octave) + interval,
                                          instrument, velocity});
        }
    }

    // Broken chords, one character a step: a digit picks the chord's tones counted up from
    // the root (0 the root, then the chord's tones, then on in the next octave), '-' holds,
    // anything else rests.
    void Arp(int instrument, const std::vector<std::string_view>& chords, std::string_view perBar, int bar, int octave,
             float velocity) {
        for (size_t c = 0; c < chords.size(); ++c) {
            const Chord chord = ParseChord(chords[c]);
            const int count = static_cast<int>(chord.intervals.size());
            // Starts empty for every chord, so a '-' at the head of a bar is a rest and can't hold
            // a note of the chord before.
            size_t last = NoNote;
            for (size_t i = 0; i < perBar.size(); ++i) {
                const char ch = perBar[i];
                const int step = (bar + static_cast<int>(c)) * _bar + static_cast<int>(i);
                if (ch >= '0' && ch <= '9') {
                    const int index = ch - '0';
                    // Digits past the chord's last tone wrap round to its first, an octave higher.
                    // For "C" in octave 4 the base is 60 and there are three tones, so 2 gives 67,
                    // 3 gives 60 + 0 + 12 = 72 and 4 gives 76. With a four-tone chord, 3 would be
                    // the seventh instead.
                    const int pitch = Base(chord, octave) + chord.intervals[static_cast<size_t>(index % count)] + 12 * (index / count);
                    _pattern.Notes.push_back({step, 1, pitch, instrument, velocity});
                    last = _pattern.Notes.size() - 1;
                } else if (ch == '-' && last != NoNote) {
                    ++_pattern.Notes[last].Length;
                } else {
                    last = NoNote;
                }
            }
        }
    }

    // A bass line, one character a step: 'R' the root, 'T' the third, 'F' the fifth, 'O' the
    // octave above, '-' holds, anything else rests.
    void BassLine(int instrument, const std::vector<std::string_view>& chords, std::string_view perBar, int bar,
                  int octave, float velocity) {
        // For "C" in octave 2, "R-------F---R---" gives note 36 for 8 steps, 43 for 4 and 36 again
        // for 4. As in Arp, a hold doesn't reach over the bar line.
        for (size_t c = 0; c < chords.size(); ++c) {
            const Chord chord = ParseChord(chords[c]);
            size_t last = NoNote;
            for (size_t i = 0; i < perBar.size(); ++i) {
                const char ch = perBar[i];
                const int step = (bar + static_cast<int>(c)) * _bar + static_cast<int>(i);
                // Negative stands for no note, since 0 is already the root.
                int offset = -1;
                if (ch == 'R') offset = 0;
                else if (ch == 'T') offset = chord.intervals[1];
                else if (ch == 'F') offset = chord.intervals[2];
                else if (ch == 'O') offset = 12;
                if (offset >= 0) {
                    _pattern.Notes.push_back({step, 1, Base(chord, octave) + offset, instrument, velocity});
                    last = _pattern.Notes.size() - 1;
                } else if (ch == '-' && last != NoNote) {
                    ++_pattern.Notes[last].Length;
                } else {
                    last = NoNote;
                }
            }
        }
    }

    // Refers into the Score, which is local to each theme function; the themes return a Pattern by
    // value, so it is copied out before the Score is gone.
    const Pattern& Get() const { return _pattern; }

private:
    static constexpr size_t NoNote = static_cast<size_t>(-1);
    // The MIDI numbering, in which C4 is 60: (4 + 1) * 12 + 0. KickPitch, 50, is D3 by the same
    // count.
    static int Base(const Chord& chord, int octave) { return (octave + 1) * 12 + chord.root; }

    Pattern _pattern;
    int _bar;
};

// ---------------------------------------------------------------------------------------
// The themes: each a pre-theme of two bars and a theme of eight.

// Home: calm C major, a harp under bells.
Pattern BaseTheme(bool pre) {
    Score s(88, 4, 4, pre ? 2 : 8);
    const int pad = s.Add(Pad()), harp = s.Add(Harp()), bass = s.Add(Bass()), bell = s.Add(Bell()), hat = s.Add(Hat());
    if (pre) {
        // F and G lead to the C on which the loop opens. The harp joins in the second bar only,
        // and the bell's run of four notes fills that bar's second half.
        s.Pads(pad, {"F", "G"}, 0, 4, 0.8f);
        s.BassLine(bass, {"F", "G"}, "R-------F-------", 0, 2, 0.7f);
        s.Arp(harp, {"G"}, "0.1.2.3.2.1.2.3.", 1, 4, 0.6f);
        s.Line(bell, ".*16 .*8 C5*2 D5*2 E5*2 G5*2", 0);
        return s.Get();
    }
    // One chord a bar, so the list must match the eight bars of the score. Its last chord, G,
    // leads back to the first, C, when the loop comes round.
    const std::vector<std::string_view> chords = {"C", "Am", "F", "G", "C", "Em", "F", "G"};
    s.Pads(pad, chords, 0, 4, 0.8f);
    s.Arp(harp, chords, "0.2.3.4.3.2.3.2.", 0, 4, 0.7f);
    s.BassLine(bass, chords, "R-------F---R---", 0, 2, 0.8f);
    s.Line(bell,
           "E5*4 G5*4 C6*6 B5*2  A5*8 E5*4 .*4  F5*4 A5*4 C6*4 A5*4  G5*12 .*4 "
           "E5*4 G5*4 C6*4 D6*4  E6*6 D6*2 B5*8  A5*4 C6*4 A5*4 F5*4  G5*8 D5*4 .*4",
           0);
    s.Hits(hat, HatPitch, "..o...o...o...o.", 0, 8);
    return s.Get();
}

// A working machine: a busy D minor bass, clanks and a muted lead.
Pattern StorehouseTheme(bool pre) {
    Score s(112, 4, 4, pre ? 2 : 8);
    const int bass = s.Add(Bass()), lead = s.Add(Lead()), pad = s.Add(Pad()), clank = s.Add(Clank()),
              kick = s.Add(Kick()), snare = s.Add(Snare()), hat = s.Add(Hat());
    if (pre) {
        s.Hits(clank, ClankPitch, "..x...x...x..x.x", 0, 2, 0.8f);
        s.Hits(hat, HatPitch, "x.x.x.x.x.x.x.x.", 0, 2, 0.6f);
        // Bass and kick enter in the second bar, over the A that leads into the loop's D minor;
        // clank and hat run through both bars.
        s.BassLine(bass, {"A"}, "R.R.RR.RF.F.RR.O", 1, 2, 0.8f);
        s.Hits(kick, KickPitch, "x.......x...x.x.", 1, 1);
        s.Pads(pad, {"Dm", "A"}, 0, 3, 0.5f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A"};
    s.BassLine(bass, chords, "R.R.RR.RF.F.RR.O", 0, 2, 0.9f);
    s.Pads(pad, chords, 0, 3, 0.5f);
    s.Hits(clank, ClankPitch, "..x...x...x..x.x", 0, 8, 0.7f);
    s.Hits(kick, KickPitch, "x.......x.......", 0, 8);
    s.Hits(snare, SnarePitch, "....x.......x...", 0, 8, 0.8f);
    s.Hits(hat, HatPitch, "x.x.x.x.x.x.x.x.", 0, 8, 0.5f);
    s.Line(lead,
           "D5*2 F5*2 A5*4 G5*2 F5*2 E5*4  F5*6 E5*2 D5*8  D5*2 F5*2 Bb5*4 A5*2 G5*2 F5*4  E5*8 G5*4 .*4 "
           "A5*2 A5*2 G5*2 F5*2 E5*4 F5*4  D5*8 .*8  F5*4 D5*4 Bb4*4 D5*4  C#5*8 E5*4 .*4",
           0);
    return s.Get();
}

// A grand hall: slow A minor, bells over wide chords and a timpani.
Pattern HallTheme(bool pre) {
    Score s(76, 4, 4, pre ? 2 : 8);
    const int pad = s.Add(Pad()), bass = s.Add(Bass()), bell = s.Add(Bell()), harp = s.Add(Harp()),
              timpani = s.Add(Timpani());
    if (pre) {
        s.Pads(pad, {"Am", "E"}, 0, 3, 1.0f);
        s.Hits(timpani, 45, "x...............", 0, 1);
        // The two pitches are A and E, the roots of the pre-theme's chords. The second bar
        // thickens from every other step to a roll on every step.
        s.Hits(timpani, 40, "x.x.x.x.xoxoxxxx", 1, 1, 0.8f);
        s.BassLine(bass, {"Am", "E"}, "R---------------", 0, 2, 0.6f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"Am", "F", "C", "G", "Am", "Dm", "E", "E"};
    s.Pads(pad, chords, 0, 3, 1.0f);
    s.BassLine(bass, chords, "R-------R---F---", 0, 2, 0.7f);
    s.Arp(harp, chords, "0.1.2.1.3.2.1.2.", 0, 3, 0.5f);
    s.Hits(timpani, 45, "x.......x...x...", 0, 8, 0.7f);
    s.Line(bell,
           "A5*8 C6*4 B5*4  A5*8 F5*8  G5*8 E5*4 G5*4  D6*12 .*4 "
           "E6*8 D6*4 C6*4  D6*8 F6*4 E6*4  E6*8 B5*4 G#5*4  E5*12 .*4",
           0);
    return s.Get();
}

// A garden: a lilting G major tune for a flute over a harp, in threes.
Pattern GardenTheme(bool pre) {
    // Three steps to a beat make a bar of 12 steps, so the pattern strings of this theme are 12
    // characters long and not 16.
    Score s(84, 3, 4, pre ? 2 : 8);
    const int harp = s.Add(Harp()), flute = s.Add(Flute()), bass = s.Add(Bass()), hat = s.Add(Hat());
    if (pre) {
        // With three-tone chords the digit 3 is the root an octave up, so the figure climbs a full
        // octave and falls back twice a bar.
        s.Arp(harp, {"G", "D"}, "012321012321", 0, 3, 0.55f);
        s.Line(flute, ".*12 .*6 G4*2 A4 B4*3", 0, 0.8f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"G", "C", "G", "D", "Em", "C", "D", "D"};
    s.Arp(harp, chords, "012321012321", 0, 3, 0.55f);
    s.BassLine(bass, chords, "R-----F-----", 0, 2, 0.6f);
    s.Hits(hat, HatPitch, "..o..o..o..o", 0, 8);
    s.Line(flute,
           "D5*3 G5*3 A5*2 B5 D6*3  E6*6 D6*3 B5*3  B5*3 A5*2 G5 A5*3 B5*3  A5*9 .*3 "
           "B5*3 D6*3 E6*3 D6*3  E6*2 D6 B5*3 A5*3 G5*3  A5*3 B5*3 D6*3 A5*3  F#5*6 D5*3 .*3",
           0);
    return s.Get();
}

// A boss: fast and driving in E minor.
Pattern BossTheme(bool pre) {
    Score s(152, 4, 4, pre ? 2 : 8);
    const int bass = s.Add(Bass()), lead = s.Add(Lead()), pad = s.Add(Pad()), kick = s.Add(Kick()),
              snare = s.Add(Snare()), hat = s.Add(Hat());
    if (pre) {
        s.BassLine(bass, {"Em", "B"}, "R.R.R.R.R.R.R.R.", 0, 2, 0.8f);
        s.Hits(kick, KickPitch, "X.......X.......", 0, 1);
        // Eighths in the first half, then every step, at full accent for the last beat: a roll
        // into the loop.
        s.Hits(snare, SnarePitch, "x.x.x.x.xxxxXXXX", 1, 1);
        s.Pads(pad, {"Em", "B"}, 0, 3, 0.6f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"Em", "Em", "C", "D", "Em", "Em", "C", "B"};
    // The octave falls on the third step of each beat, over a kick on every beat and a snare on
    // the second and fourth.
    s.BassLine(bass, chords, "RRORRRORRRORRROR", 0, 2, 0.8f);
    s.Pads(pad, chords, 0, 3, 0.5f);
    s.Hits(kick, KickPitch, "x...x...x...x...", 0, 8);
    s.Hits(snare, SnarePitch, "....X.......X...", 0, 8);
    s.Hits(hat, HatPitch, "xxxxxxxxxxxxxxxx", 0, 8, 0.5f);
    s.Line(lead,
           "E5*2 G5*2 B5*2 E6*2 D#6*2 E6*2 B5*4  G5*2 F#5*2 E5*2 D5*2 E5*8  C6*2 B5*2 A5*2 G5*2 E5*4 G5*4 "
           "F#5*4 A5*4 D6*8  E6*2 E6*2 D6*2 B5*2 G5*2 A5*2 B5*4  G5*4 F#5*4 E5*8  C6*4 E6*4 G6*4 E6*4 "
           "D#6*8 F#6*4 B5*4",
           0);
    return s.Get();
}

// The final dungeon: slow and dark, drones, a heartbeat and distant bells.
Pattern FinalBossDungeonTheme(bool pre) {
    Score s(64, 4, 4, pre ? 2 : 8);
    const int drone = s.Add(Drone()), bell = s.Add(Bell()), kick = s.Add(Kick()), pluck = s.Add(Pluck());
    if (pre) {
        s.Pads(drone, {"C#m", "C#m"}, 0, 2, 0.9f);
        // Five semitones under the usual kick, 45 instead of 50, so it falls from 110 Hz to about
        // 33. Two hits three steps apart, then nothing for the rest of the bar, make the
        // heartbeat.
        s.Hits(kick, KickPitch - 5, "x..x............", 1, 1, 0.7f);
        s.Line(bell, ".*16 C#6*16", 0, 0.6f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"C#m", "C#m", "D", "C#m", "C#m", "A", "D", "C#m"};
    s.Pads(drone, chords, 0, 2, 0.9f);
    s.Hits(kick, KickPitch - 5, "x..x............", 0, 8, 0.7f);
    s.Line(bell,
           "G#5*8 .*8  .*8 E5*4 D#5*4  D5*8 .*8  C#5*12 .*4 "
           ".*4 E5*4 G#5*4 A5*4  G#5*8 .*8  F#5*4 E5*4 D5*8  C#5*16",
           0, 0.8f);
    // Water dripping somewhere far off.
    s.Line(pluck, ".*11 C#7 .*4  .*16  .*6 G#6 .*9  .*16  .*13 E7 .*2  .*16  .*3 C#7 .*12  .*16", 0, 0.35f);
    return s.Get();
}

// The final fight: the fastest, pounding drums under a chromatic arpeggio in F# minor.
Pattern FinalBossFightTheme(bool pre) {
    Score s(168, 4, 4, pre ? 2 : 8);
    // The arpeggio and the melody use the same Lead tone but are added as separate instruments;
    // their balance comes from the velocities, 0.5 against 0.9.
    const int bass = s.Add(Bass()), arp = s.Add(Lead()), lead = s.Add(Lead()), kick = s.Add(Kick()),
              snare = s.Add(Snare()), hat = s.Add(Hat());
    if (pre) {
        s.Hits(kick, KickPitch, "x.......x.......", 0, 1);
        s.Hits(kick, KickPitch, "x...x...x.x.xxxx", 1, 1);
        s.Hits(snare, SnarePitch, "........x.x.xxxx", 1, 1);
        s.BassLine(bass, {"F#m", "C#"}, "R.R.R.R.R.R.R.R.", 0, 2, 0.8f);
        return s.Get();
    }
    const std::vector<std::string_view> chords = {"F#m", "G", "F#m", "E", "D", "C#", "D", "C#"};
    s.BassLine(bass, chords, "R.R.R.R.O.O.R.R.", 0, 2, 0.9f);
    s.Arp(arp, chords, "0123012301230123", 0, 4, 0.5f);
    s.Hits(kick, KickPitch, "x.x.x.x.x.x.x.x.", 0, 8);
    s.Hits(snare, SnarePitch, "....x.......x..x", 0, 8);
    s.Hits(hat, HatPitch, "xxxxxxxxxxxxxxxx", 0, 8, 0.5f);
    // The F6 in the sixth bar belongs to its chord: it is the third of C#, which ParseChord counts
    // as C# plus four semitones.
    s.Line(lead,
           "F#5*8 A5*4 C#6*4  D6*8 B5*8  C#6*4 A5*4 F#5*8  G#5*8 B5*8 "
           "A5*4 F#5*4 D6*8  C#6*4 F6*4 G#6*8  F#6*8 D6*8  C#6*16",
           0, 0.9f);
    return s.Get();
}

// ---------------------------------------------------------------------------------------
// Making the clips

struct ClipInfo {
    // Names are string literals, so the pointer that MusicClipName passes on stays valid.
    const char* name;
    // The theme function that writes both versions of the music; `pre` is the argument it is
    // called with, and it also chooses the way of rendering.
    Pattern (*compose)(bool pre);
    bool pre;
};

ClipInfo Info(MusicClip clip) {
    // There is no default case, so a compiler can warn when a clip added to the enum is not listed
    // here. A value outside the enum falls through to the home theme.
    switch (clip) {
        case MusicClip::StorehousePreTheme: return {"StorehousePreTheme", StorehouseTheme, true};
        case MusicClip::StorehouseTheme: return {"StorehouseTheme", StorehouseTheme, false};
        case MusicClip::HallPreTheme: return {"HallPreTheme", HallTheme, true};
        case MusicClip::HallTheme: return {"HallTheme", HallTheme, false};
        case MusicClip::GardenPreTheme: return {"GardenPreTheme", GardenTheme, true};
        case MusicClip::GardenTheme: return {"GardenTheme", GardenTheme, false};
        case MusicClip::BossPreTheme: return {"BossPreTheme", BossTheme, true};
        case MusicClip::BossTheme: return {"BossTheme", BossTheme, false};
        case MusicClip::BasePreTheme: return {"BasePreTheme", BaseTheme, true};
        case MusicClip::BaseTheme: return {"BaseTheme", BaseTheme, false};
        case MusicClip::FinalBossDungeonPreTheme: return {"FinalBossDungeonPreTheme", FinalBossDungeonTheme, true};
        case MusicClip::FinalBossDungeonTheme: return {"FinalBossDungeonTheme", FinalBossDungeonTheme, false};
        case MusicClip::FinalBossFightPreTheme: return {"FinalBossFightPreTheme", FinalBossFightTheme, true};
        case MusicClip::FinalBossFightTheme: return {"FinalBossFightTheme", FinalBossFightTheme, false};
    }
    return {"BaseTheme", BaseTheme, false};
}

// Tempo counts beats a minute: at 88 with 4 steps a beat, a step lasts 60 / 352 = 0.17 seconds.
double StepSeconds(const Pattern& p) { return 60.0 / (static_cast<double>(p.Tempo) * p.StepsPerBeat); }

size_t Frames(const Pattern& p) {
    // Depends on tempo and step counts only, never on the notes. At 64 beats a minute, the two
    // bars of a pre-theme are 32 steps, or 7.5 seconds.
    return static_cast<size_t>(std::llround(StepSeconds(p) * p.Steps * AudioClip::SampleRate));
}

// A pre-theme plays once: notes that ring past its end are cut there (with a short fade)
// instead of wrapping round to its start, so the loop that follows begins clean.
Buffer RenderOnce(const Pattern& p) {
    Buffer out(Frames(p), 0.0f);
    const double step = StepSeconds(p);
    for (const Note& note : p.Notes) {
        // A copy, since pitch, length and volume are changed for this one note and the instrument
        // serves others.
        Tone tone = p.Instruments[static_cast<size_t>(note.Instrument)];
        const float frequency = Synth::NoteFrequency(note.Pitch);
        // Has to run before Frequency is overwritten, as it needs the instrument's own ratio. The
        // kick on pitch 50, about 146.8 Hz, ends at 45 * 146.8 / 150 = 44 Hz. Tones without an end
        // frequency are passed over.
        if (tone.EndFrequency > 0 && tone.Frequency > 0) tone.EndFrequency *= frequency / tone.Frequency;
        tone.Frequency = frequency;
        tone.Duration = static_cast<float>(step * std::max(note.Length, 1));
        tone.Volume *= std::clamp(note.Velocity, 0.0f, 1.0f);
        const Buffer sound = Synth::Render(tone);
        // Each start is worked out from the step number and rounded once, so rounding errors don't
        // add up along the piece.
        const size_t at = static_cast<size_t>(std::llround(note.Step * step * AudioClip::SampleRate));
        // Sounds are summed where they overlap, so the total may pass 1 until Limit is applied. A
        // note that starts at or after the end adds nothing.
        for (size_t i = 0; i < sound.size() && at + i < out.size(); ++i) out[at + i] += sound[i];
    }
    // A hundredth of a second, or the whole buffer if that is shorter. Counting from the back, the
    // last sample is multiplied by 0, so the cut makes no click.
    const size_t fade = std::min<size_t>(out.size(), AudioClip::SampleRate / 100);
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

// Peaks above 0.8 are bent down smoothly, never past 0.98: the mix never clips.
float Limit(float x) {
    constexpr float Knee = 0.8f, Room = 0.18f;
    const float a = std::fabs(x);
    if (a <= Knee) return x;
    // The curve leaves the knee with slope 1, so there is no corner at 0.8. A peak of 1.0 becomes
    // 0.8 + 0.18 * tanh(1.11), about 0.945, and copysign gives negative peaks the same shape.
    return std::copysign(Knee + Room * std::tanh((a - Knee) / Room), x);
}

}  // namespace

const char* MusicClipName(MusicClip clip) { return Info(clip).name; }

// Composes the pattern just to measure it, without rendering any sound, so it is cheap enough to
// call while a clip is being set up.
size_t MusicClipFrames(MusicClip clip) {
    const ClipInfo info = Info(clip);
    return Frames(info.compose(info.pre));
}

Synth::Buffer RenderMusicClip(MusicClip clip) {
    const ClipInfo info = Info(clip);
    const Pattern pattern = info.compose(info.pre);
    // A loop is rendered so that notes ringing past the end carry on at its start, which hides the
    // seam; a pre-theme is heard once and needs its end cut instead.
    Buffer samples = info.pre ? RenderOnce(pattern) : Synth::RenderPattern(pattern);
    // Holds the result to exactly the count MusicClipFrames gives, which MakeMusicClip has already
    // announced for the clip.
    samples.resize(Frames(pattern), 0.0f);
    // Applied to the finished mix, not to single notes, because the peaks come from notes adding
    // up.
    for (float& s : samples) s = Limit(s);
    return samples;
}

// Stereo (both sides alike), the sound card's own format, so a long clip starts playing from
// its samples without being copied first.
AudioClipPtr MakeMusicClip(MusicClip clip) {
    // Name, channel count and length are given now, while the function that makes the samples is
    // handed over to run later. It captures the clip's enum value by copy, so it depends on
    // nothing that may be gone by then.
    return AudioClip::CreateDeferred(MusicClipName(clip), 2, MusicClipFrames(clip), [clip] {
        const Buffer samples = RenderMusicClip(clip);
        // Two interleaved values for each frame, left and right, which is why one sample is
        // written to 2 * i and 2 * i + 1.
        std::vector<int16_t> pcm(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        return pcm;
    });
}

}  // namespace hw

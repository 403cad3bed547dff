/*
 * Renders tones and patterns to float buffers and measures the samples instead of comparing them
 * with stored audio. Zero crossings stand for pitch, RMS for loudness and buffer size for length.
 * The helpers build an unshaped tone, whose raw waveform can be measured, and richer presets for
 * the determinism and error checks. The last tests cover note-name parsing and the step from float
 * buffers to 16-bit clips and a WAV image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace hw;

namespace {
constexpr int Rate = AudioClip::SampleRate;

// A tone with no envelope shaping, so the raw oscillator shows.
Tone Flat(Waveform wave, float frequency, float seconds) {
    Tone t;
    t.Wave = wave;
    t.Frequency = frequency;
    t.Duration = seconds;
    t.Volume = 1.0f;
    // No attack or decay, full sustain and no release: the level stays constant and the buffer is
    // exactly as long as the duration.
    t.Env = {0, 0, 1, 0};
    return t;
}

// Counts sign changes between neighbours inside [from, to), with zero taken as positive. The
// default end is cut to the buffer size, so leaving it out means the whole buffer.
int ZeroCrossings(const Synth::Buffer& b, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, b.size());
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((b[i - 1] < 0) != (b[i] < 0)) ++n;
    return n;
}

// Sums in double so that a second of small squares keeps its precision. An empty buffer would give
// 0/0, a NaN, which fails any greater or less check.
double Rms(const Synth::Buffer& b) {
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return std::sqrt(sum / double(b.size()));
}

// Presets of the kind the game's content builds from this API.
Tone CoinPreset() {
    Tone t;
    t.Wave = Waveform::Square;
    t.Frequency = 988;
    t.EndFrequency = 1976;
    t.Duration = 0.08f;
    t.Env = {0.002f, 0.03f, 0.6f, 0.12f};
    return t;
}
Tone ExplosionPreset() {
    Tone t;
    t.Wave = Waveform::Noise;
    t.Frequency = 0;
    t.Duration = 0.3f;
    t.Env = {0.001f, 0.2f, 0.3f, 0.4f};
    t.Filter = {FilterKind::LowPass, 3000, 200};
    t.Seed = 7;
    return t;
}
// 16 steps at 4 per beat are 4 beats, 2 s at tempo 120. A note lists its first step, length in
// steps, MIDI number and instrument index before its last value. The instruments have zero
// duration because the notes bring their own length.
Pattern TunePreset() {
    Pattern p;
    p.Tempo = 120;
    p.StepsPerBeat = 4;
    p.Steps = 16;
    Tone lead = Flat(Waveform::Triangle, 440, 0);
    lead.Env = {0.01f, 0.05f, 0.6f, 0.2f};
    lead.Volume = 0.5f;
    Tone bass = Flat(Waveform::Saw, 110, 0);
    bass.Filter = {FilterKind::LowPass, 800, 0};
    p.Instruments = {lead, bass};
    // Lead notes start on steps 0, 4, 8 and 12 and climb by whole tones from E4: 64, 66, 68, 70.
    for (int i = 0; i < 4; ++i) p.Notes.push_back({i * 4, 2, Synth::ParseNote("E4") + i * 2, 0, 1.0f});
    p.Notes.push_back({0, 8, Synth::ParseNote("A2"), 1, 0.8f});
    p.Notes.push_back({8, 8, Synth::ParseNote("E2"), 1, 0.8f});
    return p;
}
}  // namespace

TEST(Synth, OscillatorsCrossZeroAtTheirFrequency) {
    struct Case {
        Waveform wave;
        float frequency;
    } cases[] = {{Waveform::Sine, 440}, {Waveform::Sine, 1000}, {Waveform::Square, 220},
                 {Waveform::Saw, 330},  {Waveform::Triangle, 550}};
    for (const Case& c : cases) {
        Synth::Buffer b = Synth::Render(Flat(c.wave, c.frequency, 1.0f));
        ASSERT_EQ(b.size(), size_t(Rate));
        // Two sign changes per period, over one second.
        EXPECT_NEAR(ZeroCrossings(b), 2 * c.frequency, 2) << "wave " << int(c.wave) << " at " << c.frequency;
    }
}

TEST(Synth, LengthIsDurationPlusReleaseAndEnvelopeShapesIt) {
    Tone t = Flat(Waveform::Square, 100, 0.25f);
    t.Env = {0.05f, 0.05f, 0.5f, 0.1f};
    Synth::Buffer b = Synth::Render(t);
    ASSERT_EQ(b.size(), size_t(std::lround(0.35 * Rate)));
    // A square wave sits at plus or minus its level, so the largest absolute sample in a short
    // window reads the envelope at that time.
    auto peakAround = [&](double seconds) {
        size_t at = size_t(seconds * Rate);
        float peak = 0;
        for (size_t i = at; i < at + 441; ++i) peak = std::max(peak, std::fabs(b[i]));
        return peak;
    };
    EXPECT_LT(peakAround(0.0), 0.25f);          // rising
    EXPECT_NEAR(peakAround(0.045), 1.0f, 0.1f);  // top of the attack
    EXPECT_NEAR(peakAround(0.15), 0.5f, 0.02f);  // sustain
    // The note ends at 0.25 s, so 0.3 s is 0.05 s into the 0.1 s release: half of the 0.5 sustain
    // is left.
    EXPECT_NEAR(peakAround(0.3), 0.25f, 0.05f);  // half-way through the release
    EXPECT_LT(std::fabs(b.back()), 0.01f);
}

TEST(Synth, RenderingIsDeterministicAndSeeded) {
    EXPECT_EQ(Synth::Render(CoinPreset()), Synth::Render(CoinPreset()));
    EXPECT_EQ(Synth::Render(ExplosionPreset()), Synth::Render(ExplosionPreset()));
    Tone other = ExplosionPreset();
    other.Seed = 8;
    EXPECT_NE(Synth::Render(other), Synth::Render(ExplosionPreset()));
    EXPECT_EQ(Synth::RenderPattern(TunePreset()), Synth::RenderPattern(TunePreset()));
    // Two silent buffers would also compare equal, so this makes sure the noise can be heard.
    EXPECT_GT(Rms(Synth::Render(ExplosionPreset())), 0.01);
}

TEST(Synth, PitchSlideRisesOverTheNote) {
    Tone t = Flat(Waveform::Sine, 220, 1.0f);
    t.EndFrequency = 880;
    Synth::Buffer b = Synth::Render(t);
    // Short windows keep the pitch nearly steady. Fixed pitches would give 44 and 176 crossings;
    // the slide already under way lifts the first count and lowers the last.
    const size_t tenth = Rate / 10;
    int first = ZeroCrossings(b, 0, tenth);
    int last = ZeroCrossings(b, b.size() - tenth, b.size());
    // 220 Hz at the start, 880 Hz at the end: about 46 and 168 crossings per tenth.
    EXPECT_NEAR(first, 46, 4);
    EXPECT_NEAR(last, 168, 6);
}

TEST(Synth, FiltersPassTheirBandAndCutTheOther) {
    auto rmsThrough = [](float frequency, FilterKind kind, float cutoff) {
        Tone t = Flat(Waveform::Sine, frequency, 0.5f);
        t.Filter = {kind, cutoff, 0};
        return Rms(Synth::Render(t));
    };
    // A sine's RMS does not depend on its frequency, so one unfiltered tone serves as the
    // reference for every case. Each tone lies far from the cutoff, at least a factor of 20, so
    // the filter's exact slope hardly matters.
    const double open = Rms(Synth::Render(Flat(Waveform::Sine, 100, 0.5f)));
    EXPECT_GT(rmsThrough(100, FilterKind::LowPass, 2000), 0.9 * open);
    EXPECT_LT(rmsThrough(8000, FilterKind::LowPass, 200), 0.1 * open);
    EXPECT_GT(rmsThrough(8000, FilterKind::HighPass, 200), 0.9 * open);
    EXPECT_LT(rmsThrough(50, FilterKind::HighPass, 4000), 0.1 * open);
}

TEST(Synth, MixAddsAtAnOffsetAndGrows) {
    Synth::Buffer into(10, 0.25f);
    // The offset is in seconds, here 5 samples. Samples 0 to 4 keep 0.25, 5 to 9 become 0.25 + 0.5
    // * 0.5 = 0.5, and 10 to 14 hold only the added 0.25, so the buffer grows to 15.
    Synth::Mix(into, Synth::Buffer(10, 0.5f), 5.0f / Rate, 0.5f);
    ASSERT_EQ(into.size(), 15u);
    EXPECT_FLOAT_EQ(into[4], 0.25f);
    EXPECT_FLOAT_EQ(into[5], 0.5f);
    EXPECT_FLOAT_EQ(into[14], 0.25f);
}

TEST(Synth, PatternLoopsSeamlesslyAtItsExactLength) {
    Pattern p;
    p.Tempo = 120;
    p.Steps = 16;  // 16 steps of 0.125 s
    Tone pluck = Flat(Waveform::Sine, 440, 0);
    pluck.Env = {0, 0, 1, 0.5f};
    p.Instruments = {pluck};
    // The note starts at 1.875 s and is released at 2 s, the pattern's end, so its 0.5 s tail
    // lands on the first half second. The span from 1 s to 1.5 s stays exactly silent.
    p.Notes = {{15, 1, 69, 0, 1.0f}};  // the last step, ringing 0.5 s past the end
    Synth::Buffer b = Synth::RenderPattern(p);
    ASSERT_EQ(b.size(), size_t(2 * Rate));
    // The tail wraps to the start instead of being cut.
    EXPECT_GT(Rms(Synth::Buffer(b.begin(), b.begin() + Rate / 4)), 0.1);
    EXPECT_EQ(Rms(Synth::Buffer(b.begin() + Rate, b.begin() + Rate + Rate / 2)), 0.0);
    // The note's pitch comes from the note, not the instrument's own frequency.
    p.Notes = {{0, 16, 81, 0, 1.0f}};
    // Note 81 is an octave above 69, so 880 Hz, though the instrument says 440.
    EXPECT_NEAR(ZeroCrossings(Synth::RenderPattern(p), 0, Rate), 2 * 880, 3);
}

TEST(Synth, BrokenPatternsAreLoggedNotFatal) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Pattern p = TunePreset();
    p.Notes.push_back({3, 1, 60, 5, 1.0f});  // no instrument 5
    Synth::Buffer withBad = Synth::RenderPattern(p);
    p.Notes.pop_back();
    // The bad note is skipped and the rest still plays, so the buffer matches the pattern without
    // it.
    EXPECT_EQ(withBad, Synth::RenderPattern(p));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("instrument 5"), std::string::npos);

    Pattern noTempo = TunePreset();
    noTempo.Tempo = 0;
    EXPECT_TRUE(Synth::RenderPattern(noTempo).empty());
    Tone huge = Flat(Waveform::Sine, 440, 1e9f);
    EXPECT_EQ(Synth::Render(huge).size(), size_t(Synth::MaxSeconds * Rate));
    // One error each for the missing instrument, the zero tempo and the overlong tone, which is
    // cut to MaxSeconds.
    EXPECT_EQ(errors.size(), 3u);
    Log::RemoveSink(sink);
}

TEST(Synth, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    } cases[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Eb5", 75}, {"c3", 48}, {"C-1", 0}, {"G9", 127},
                 {"G#9", -1}, {"H4", -1}, {"A", -1}, {"A44", -1}, {"", -1}, {"A#", -1}};
    // The number is 12 * (octave + 1) plus the semitone, so C4 is 60 and Eb5 is 72 + 3. Letters
    // may be lower case. G9 is the top at 127; G#9 would be 128 and is refused, as are a missing
    // or two-digit octave and unknown letters.
    for (const Case& c : cases) EXPECT_EQ(Synth::ParseNote(c.name), c.midi) << c.name;
    EXPECT_FLOAT_EQ(Synth::NoteFrequency(69), 440.0f);
    EXPECT_NEAR(Synth::NoteFrequency(60), 261.63f, 0.01f);
}

TEST(Synth, ClipsAreClampedPcmAndWriteAWavImage) {
    auto mono = Synth::ToClip("m", {0.0f, 0.5f, 2.0f, -2.0f, std::nanf("")});
    // Samples are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, stored as
    // 16384. The negative limit is therefore -32767, and NaN becomes silence.
    EXPECT_EQ(mono->Samples(), (std::vector<int16_t>{0, 16384, 32767, -32767, 0}));
    EXPECT_EQ(mono->Channels(), 1);

    auto stereo = Synth::ToClip("s", Synth::Buffer(Rate, 0.1f), Synth::Buffer(Rate / 2, -0.1f));
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Frames(), size_t(Rate));
    EXPECT_FLOAT_EQ(stereo->Length(), 1.0f);
    // Stereo samples alternate left and right, so index 1 is the first right one: -0.1 * 32767
    // rounds to -3277.
    EXPECT_EQ(stereo->Samples()[1], -3277);
    EXPECT_EQ(stereo->Samples().back(), 0);  // the short right channel is padded

    std::vector<uint8_t> wav = stereo->ToWav();
    ASSERT_EQ(wav.size(), 44 + stereo->Samples().size() * 2);
    EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
    // WAV fields are little-endian, so the low byte comes first. The value comes back unsigned,
    // which is why the sample check below casts to int16_t to get its sign back.
    auto u16 = [&](size_t at) { return wav[at] | (wav[at + 1] << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | (uint32_t(u16(at + 2)) << 16); };
    EXPECT_EQ(u16(22), 2);               // channels
    EXPECT_EQ(u32(24), uint32_t(Rate));  // sample rate
    EXPECT_EQ(u16(34), 16);              // bits
    EXPECT_EQ(u32(40), stereo->Samples().size() * 2);
    // The header takes 44 bytes and the first left sample two more, so the right one starts at
    // byte 46.
    EXPECT_EQ(int16_t(u16(46)), -3277);  // first right sample
}

// Cost of making the game's sound: one effect, a loop of music, and starting music on a card.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Runtime.h"

using namespace hw;

namespace {
Pattern EightBars() {
    Pattern p;
    p.Tempo = 120;
    p.StepsPerBeat = 4;
    p.Steps = 128;  // 8 bars of 4/4, 16 s
    Tone lead;
    lead.Wave = Waveform::Square;
    lead.Duty = 0.25f;
    lead.Volume = 0.3f;
    lead.Env = {0.01f, 0.1f, 0.5f, 0.2f};
    Tone bass;
    bass.Wave = Waveform::Saw;
    bass.Volume = 0.4f;
    bass.Filter = {FilterKind::LowPass, 600, 0};
    Tone hat;
    hat.Wave = Waveform::Noise;
    hat.Frequency = 0;
    hat.Volume = 0.2f;
    hat.Env = {0.001f, 0.03f, 0, 0.02f};
    hat.Filter = {FilterKind::HighPass, 6000, 0};
    p.Instruments = {lead, bass, hat};
    for (int step = 0; step < p.Steps; ++step) {
        if (step % 2 == 0) p.Notes.push_back({step, 1, 72 + (step * 5) % 12, 0, 1.0f});
        if (step % 8 == 0) p.Notes.push_back({step, 6, 36 + (step / 8) % 5, 1, 1.0f});
        p.Notes.push_back({step, 1, 60, 2, step % 4 == 0 ? 1.0f : 0.5f});
    }
    return p;
}
}  // namespace

static void BM_RenderEffect(benchmark::State& state) {
    Tone coin;
    coin.Wave = Waveform::Square;
    coin.Frequency = 988;
    coin.EndFrequency = 1976;
    coin.Duration = 0.1f;
    coin.Env.Release = 0.15f;
    for (auto _ : state) benchmark::DoNotOptimize(Synth::ToClip("Coin", Synth::Render(coin)));
}
BENCHMARK(BM_RenderEffect)->Unit(benchmark::kMicrosecond);

static void BM_RenderMusicLoop(benchmark::State& state) {
    const Pattern pattern = EightBars();
    for (auto _ : state) benchmark::DoNotOptimize(Synth::ToClip("Theme", Synth::RenderPattern(pattern)));
    state.counters["audio_seconds_per_second"] =
        benchmark::Counter(16.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

// The frame in which a long piece of music starts on a sound card (SDL's dummy driver), once
// its samples are made: stereo plays from the clip's own samples, mono is copied and
// converted first.
static void StartOnDevice(benchmark::State& state, int channels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::UseHeadless(false);
    {
        Runtime runtime;
        AudioSystem& audio = runtime.Service<AudioSystem>();
        if (audio.Headless()) {
            state.SkipWithError("no dummy sound device");
            return;
        }
        const size_t samples = 30 * AudioClip::SampleRate * size_t(channels);
        for (auto _ : state) {
            state.PauseTiming();
            // A clip the card has not seen yet, as a new theme is.
            AudioClipPtr clip = AudioClip::Create("Theme", channels, std::vector<int16_t>(samples, 100));
            state.ResumeTiming();
            VoiceId voice = audio.Play(clip, AudioGroup::Music, 1.0f, true);
            runtime.Tick(1.0f / 60);
            state.PauseTiming();
            audio.Stop(voice);
            clip.reset();
            runtime.Tick(1.0f / 60);  // frees the card's copy
            state.ResumeTiming();
        }
    }
    AudioSystem::UseHeadless();
    unsetenv("SDL_AUDIODRIVER");
}
static void BM_StartThirtySecondsOfStereoMusicOnDevice(benchmark::State& state) { StartOnDevice(state, 2); }
static void BM_StartThirtySecondsOfMonoMusicOnDevice(benchmark::State& state) { StartOnDevice(state, 1); }
BENCHMARK(BM_StartThirtySecondsOfStereoMusicOnDevice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartThirtySecondsOfMonoMusicOnDevice)->Unit(benchmark::kMicrosecond);

// Cost of making the game's sound at load time: one effect, and a loop of music.
#include <benchmark/benchmark.h>

#include "engine/audio/Synth.h"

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

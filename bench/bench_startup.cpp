// Start-up to the first frame of the main menu, windowed at 1280 x 720: the game executable
// started with --frames 1, beside a bare SDL2 program that opens an OpenGL 3.3 window, clears
// it, swaps and exits. Both are timed from the start of the process to its exit, so both
// include their exit. Needs a display (Xvfb with llvmpipe in CI).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"

extern char** environ;

namespace {

// Runs the program to its end; its wall time in seconds, or a negative number if it failed.
double Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);  // O_WRONLY
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(benchmark::State& state, const std::vector<std::string>& command) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a window: no $DISPLAY");
        return;
    }
    hw::bench::Samples samples;
    for (auto _ : state) {
        double seconds = Run(command);
        if (seconds < 0) {
            state.SkipWithError(("failed: " + command[0]).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        samples.Add(seconds * 1e6);
    }
    samples.Report(state);
}

void BM_StartupToMenu(benchmark::State& state) {
    hw::bench::ScratchFolder saves;
    Measure(state, {HATCHWORKS_GAME, "--scene", "MainMenuScene", "--frames", "1", "--resolution", "1280x720",
                    "--assets", HATCHWORKS_SOURCE_ASSETS, "--save-dir", saves.Path().string()});
}
BENCHMARK(BM_StartupToMenu)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_BareWindowStartup(benchmark::State& state) { Measure(state, {HATCHWORKS_BARE_WINDOW}); }
BENCHMARK(BM_BareWindowStartup)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

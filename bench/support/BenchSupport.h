#pragma once
// Shared by the benchmarks: a scratch folder, per-iteration samples reported as percentile
// counters, and options of our own taken off the command line before Google Benchmark reads it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace hw::bench {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Wall time of single iterations, for the tail that a mean hides.
class Samples {
public:
    using Clock = std::chrono::steady_clock;
    void Start() { _start = Clock::now(); }
    void Stop() { _us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - _start).count()); }
    void Add(double us) { _us.push_back(us); }
    double Percentile(double p) {
        if (_us.empty()) return 0;
        std::sort(_us.begin(), _us.end());
        auto index = static_cast<std::size_t>(p / 100.0 * static_cast<double>(_us.size() - 1) + 0.5);
        return _us[std::min(index, _us.size() - 1)];
    }
    // median_us, p99_us and max_us.
    void Report(benchmark::State& state) {
        state.counters["median_us"] = Percentile(50);
        state.counters["p99_us"] = Percentile(99);
        state.counters["max_us"] = Percentile(100);
    }

private:
    Clock::time_point _start;
    std::vector<double> _us;
};

// Removes "--name VALUE" or "--name=VALUE" from argv and returns VALUE (or `fallback`).
inline std::string TakeOption(int& argc, char** argv, const char* name, std::string fallback) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        int used = 0;
        std::string value;
        if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
            value = argv[i + 1];
            used = 2;
        } else if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') {
            value = argv[i] + length + 1;
            used = 1;
        }
        if (used == 0) continue;
        for (int j = i; j + used <= argc; ++j) argv[j] = argv[j + used];
        argc -= used;
        return value;
    }
    return fallback;
}

}  // namespace hw::bench

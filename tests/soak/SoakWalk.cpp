// The soak: the real game, headless, played for a long time and watched every half second of
// game time:
//   - every object's position is a number (no NaN, no infinity);
//   - no health holder's health is above its maximum or not a number, the maximum at least 1;
//   - the scene holds a bounded number of objects;
//   - every fighter (the hero and the enemies) stands inside the room it was built in;
//   - the heap grows by less than 1 MB per game hour once the first rooms are built.
// It plays for --minutes of game time (default 60) in one of two ways:
//   - the walk (the default): from room 88 to room 89 and back, striking and shooting on the
//     way, in one run. The same two rooms over and over: the heap must not grow by 1 MB or more
//     per game hour once they are built.
//   - --autoplay: the autoplay bot plays new games to the credits, seed after seed, each in a
//     process of its own (the game keeps its state in statics). A run goes through the whole
//     world and fills what the game keeps per look and per room as it goes, so its heap growth
//     is reported, not held to the walk's bound.
// It exits 0 only when every run ended well and nothing was broken.
//
//   soak_walk [--minutes M] [--autoplay] [--levels DIR] [--keep DIR]

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/MainLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/boot/GameBoot.h"
#include "game/builders/LevelBuilderGame.h"
#include "game/combat/DamageableObject.h"

#if defined(__SANITIZE_ADDRESS__)
#define HW_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HW_ASAN 1
#endif
#endif
#ifdef HW_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace hw {
namespace {

constexpr int MaxObjects = 4000;
constexpr double MaxGrowthPerHour = 1024.0 * 1024.0;
constexpr double WarmUpSeconds = 120;

std::size_t HeapInUse() {
#ifdef HW_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// What the soak has seen, over every run of the process.
struct SoakTotals {
    long frames = 0;
    double seconds = 0;
    double nextSample = WarmUpSeconds;
    int broken = 0;
    int maxObjects = 0;
    std::vector<std::pair<double, std::size_t>> samples;
};

// Watches the running game at the end of frames; reports each broken rule once per kind.
class SoakWatch : public RuntimeService {
public:
    void LateUpdate() override {
        Runtime& runtime = Runtime::Current();
        totals->seconds += static_cast<double>(runtime.GetClock().unscaledDeltaTime);
        if (++totals->frames % 30 != 0) return;
        Check(runtime.GetScene());
        if (totals->seconds >= totals->nextSample) {
            totals->samples.emplace_back(totals->seconds, HeapInUse());
            totals->nextSample += 60;
        }
    }

    void Check(Scene& scene) {
        int count = 0;
        Vec2 half{1e9f, 1e9f};
        if (auto* builder = scene.FindObjectOfType<LevelBuilderGame>(); builder && builder->Finished())
            half = {0.5f - builder->StartPosition.x + 1.0f, 0.5f - builder->StartPosition.y + 1.0f};
        for (auto& object : scene.Objects()) {
            ++count;
            Vec3 p = object->transform().Position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) Broken("position", object->Name());
            auto* health = object->GetComponent<DamageableObject>();
            if (!health) continue;
            float h = health->GetHealth();
            int max = health->GetMaxHealth();
            // The last blow may take a dying fighter below 0 (it is dead from then on).
            if (!std::isfinite(h) || h > static_cast<float>(max) || max < 1)
                Broken("health", object->Name() + " " + std::to_string(h) + " of " + std::to_string(max));
            bool fighter = object->CompareTag("Player") || object->CompareTag("Enemy");
            if (fighter && (std::fabs(p.x) > half.x || std::fabs(p.z) > half.y || p.y < -30))
                Broken("room", object->Name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                   std::to_string(p.z));
        }
        totals->maxObjects = std::max(totals->maxObjects, count);
        if (count > MaxObjects) Broken("objects", std::to_string(count) + " objects");
    }

    void Broken(const std::string& rule, const std::string& what) {
        if (totals->broken++ < 20)
            std::fprintf(stderr, "soak: broken at %.1f s (%s): %s\n", totals->seconds, rule.c_str(), what.c_str());
    }

    SoakTotals* totals = nullptr;
};

// Back and forth through the open doors of the fixture rooms 88 and 89, with a strike and a shot
// in each room; the timings leave every doorway the way a player would and keep off the holes.
nlohmann::json Walk(double minutes) {
    auto steps = nlohmann::json::array();
    steps.push_back({{"until", "Start building level #88"}, {"max", 5}});
    // A little less than a cycle takes, so the walk outlasts the run's --seconds.
    const double cycleSeconds = 6.0;
    for (int i = 0; i * cycleSeconds < minutes * 60; ++i) {
        steps.push_back({{"stick", {1, 0}}, {"for", 1.8}});
        steps.push_back({{"until", "Start building level #89"}, {"max", 3}});
        steps.push_back({{"stick", {1, 0}}, {"for", 0.6}});
        steps.push_back({{"press", "MeleeButton"}});
        steps.push_back({{"wait", 0.8}});  // a strike holds the hero while it lasts
        steps.push_back({{"stick", {-1, 0}}, {"for", 0.9}});
        steps.push_back({{"until", "Start building level #88"}, {"max", 3}});
        steps.push_back({{"stick", {-1, 0}}, {"for", 1.5}});
        steps.push_back({{"press", "ShootButton"}});
        steps.push_back({{"wait", 0.8}});
    }
    return steps;
}

}  // namespace
}  // namespace hw

int main(int argc, char** argv) {
    double minutes = 60;
    bool walk = true;
    std::string levels = HATCHWORKS_TEST_DATA "/levels";
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--autoplay") {
            walk = false;
        } else if (i + 1 < argc && option == "--minutes") {
            minutes = std::atof(argv[++i]);
        } else if (i + 1 < argc && option == "--levels") {
            levels = argv[++i];
        } else if (i + 1 < argc && option == "--keep") {
            keep = argv[++i];
        } else {
            std::fprintf(stderr, "usage: soak_walk [--minutes M] [--autoplay] [--levels DIR] [--keep DIR]\n");
            return 2;
        }
    }
    namespace fs = std::filesystem;
    fs::path folder = keep.empty() ? fs::temp_directory_path() / ("hatchworks-soak-" + std::to_string(::getpid())) : fs::path(keep);
    std::error_code ignored;
    fs::create_directories(folder);
    std::ofstream(folder / "walk.json") << hw::Walk(minutes).dump();
    // A hero with a sword and a pistol, so that the walk fights as it goes.
    std::ofstream(folder / "seed.json") << R"({"player-data": "{\"Health\":10,\"MaxHealth\":10,\"SwordType\":1,\"PistolType\":1,\"BombsType\":0,\"WeaponColor\":0}"})";

    // The autoplay plays the shipped world to the credits in about 20 game minutes: new games,
    // seed after seed, until the soak's time is up. The walk is one run of the whole time.
    double seconds = 0, worstGrowth = 0;
    long frames = 0;
    int maxObjects = 0, broken = 0, status = 0;
    for (int run = 1; status == 0 && seconds < minutes * 60; ++run) {
        fs::remove_all(folder / "save", ignored);  // every run starts a new game
        std::vector<std::string> args = {"--headless", "--save-dir", (folder / "save").string(), "--log",
                                         (folder / "log.txt").string(), "--seed", std::to_string(run)};
        if (walk) {
            for (std::string a : {"--scene", "GameScene", "--levels", levels.c_str(), "--prefs"}) args.push_back(a);
            args.push_back((folder / "seed.json").string());
            args.push_back("--script");
            args.push_back((folder / "walk.json").string());
            args.push_back("--seconds");
            args.push_back(std::to_string(minutes * 60));
        } else {
            args.push_back("--autoplay");
        }
        std::string error;
        auto options = hw::ParseOptions(args, error);
        if (!options) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return 2;
        }
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 2;
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            hw::SoakTotals totals;
            hw::GameSetup setup = hw::MakeGameSetup(hw::DefaultAssetsFolder(argv[0]));
            auto start = setup.start;
            setup.start = [&](hw::Runtime& runtime, const hw::Options& o) {
                hw::SetupStatus started = start(runtime, o);
                runtime.Service<hw::SoakWatch>().totals = &totals;
                return started;
            };
            const int runStatus = hw::RunMain(*options, setup);
            const auto& samples = totals.samples;
            double growth = 0;
            if (samples.size() >= 2) {
                double hours = (samples.back().first - samples.front().first) / 3600.0;
                growth = (static_cast<double>(samples.back().second) - static_cast<double>(samples.front().second)) / hours;
            }
            std::fprintf(stderr, "soak: run %d (%s): %ld frames, %.0f game seconds, %d objects at most, heap %zu -> %zu "
                         "bytes (%.0f bytes per game hour), %d broken, status %d\n",
                         run, walk ? "walk" : "autoplay", totals.frames, totals.seconds, totals.maxObjects,
                         samples.empty() ? 0 : samples.front().second, samples.empty() ? 0 : samples.back().second, growth,
                         totals.broken, runStatus);
            const std::string line = std::to_string(totals.frames) + " " + std::to_string(totals.seconds) + " " +
                                     std::to_string(totals.maxObjects) + " " + std::to_string(totals.broken) + " " +
                                     std::to_string(growth) + " " + std::to_string(runStatus) + "\n";
            if (::write(pipeFds[1], line.data(), line.size()) < 0) std::exit(2);
            // A normal exit, so that the leak checker looks at this run.
            std::exit(0);
        }
        ::close(pipeFds[1]);
        std::string report;
        char buffer[256];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) report.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int waited = 0;
        ::waitpid(child, &waited, 0);
        long runFrames = 0;
        double runSeconds = 0, growth = 0;
        int runObjects = 0, runBroken = 0, runStatus = 0;
        if (!WIFEXITED(waited) || WEXITSTATUS(waited) != 0 || std::sscanf(report.c_str(), "%ld %lf %d %d %lf %d", &runFrames, &runSeconds, &runObjects,
                                              &runBroken, &growth, &runStatus) != 6) {
            std::fprintf(stderr, "soak: run %d ended without a report (a crash or a sanitizer's report)\n", run);
            return 1;
        }
        frames += runFrames;
        seconds += runSeconds;
        maxObjects = std::max(maxObjects, runObjects);
        broken += runBroken;
        worstGrowth = std::max(worstGrowth, growth);
        status = runStatus;
        if (walk) break;
    }
    std::fprintf(stderr, "soak: %ld frames, %.0f game seconds, %d objects at most, heap growth at most %.0f bytes per game "
                 "hour in a run, %d broken, status %d\n",
                 frames, seconds, maxObjects, worstGrowth, broken, status);
    if (keep.empty()) fs::remove_all(folder, ignored);
    if (status != 0) return status;
    return broken > 0 || (walk && worstGrowth >= hw::MaxGrowthPerHour) ? 1 : 0;
}

// The soak: the real game, headless, for a long scripted walk between rooms (until an autoplay
// bot exists to play it properly), watched every half second of game time:
//   - every object's position is a number (no NaN, no infinity);
//   - every health holder's health lies within 0 and its maximum, the maximum at least 1;
//   - the scene holds a bounded number of objects;
//   - every fighter (the hero and the enemies) stands inside the room it was built in;
//   - the heap grows by less than 1 MB per game hour once the first rooms are built.
// It walks from room 88 to room 89 and back, striking and shooting on the way, for --minutes of
// game time (default 60), and exits 0 only when the run ends well and nothing was broken.
//
//   soak_walk [--minutes M] [--levels DIR] [--keep DIR]

#include <malloc.h>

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
#include "game/combat/DamageableObject.h"
#include "game/level/build/LevelBuilderGame.h"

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

// Watches the running game at the end of frames; reports each broken rule once per kind.
class SoakWatch : public RuntimeService {
public:
    void LateUpdate() override {
        Runtime& runtime = Runtime::Current();
        seconds += static_cast<double>(runtime.GetClock().unscaledDeltaTime);
        if (++frames % 30 != 0) return;
        Check(runtime.GetScene());
        if (seconds >= nextSample) {
            samples.emplace_back(seconds, HeapInUse());
            nextSample += 60;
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
            if (!std::isfinite(h) || h < 0 || h > static_cast<float>(max) || max < 1)
                Broken("health", object->Name() + " " + std::to_string(h) + " of " + std::to_string(max));
            bool fighter = object->CompareTag("Player") || object->CompareTag("Enemy");
            if (fighter && (std::fabs(p.x) > half.x || std::fabs(p.z) > half.y || p.y < -30))
                Broken("room", object->Name() + " at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                                   std::to_string(p.z));
        }
        maxObjects = std::max(maxObjects, count);
        if (count > MaxObjects) Broken("objects", std::to_string(count) + " objects");
    }

    void Broken(const std::string& rule, const std::string& what) {
        if (broken++ < 20) std::fprintf(stderr, "soak: broken at %.1f s (%s): %s\n", seconds, rule.c_str(), what.c_str());
    }

    long frames = 0;
    double seconds = 0;
    double nextSample = WarmUpSeconds;
    int broken = 0;
    int maxObjects = 0;
    std::vector<std::pair<double, std::size_t>> samples;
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
    std::string levels = HATCHWORKS_TEST_DATA "/levels";
    std::string keep;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--minutes") minutes = std::atof(argv[i + 1]);
        else if (option == "--levels") levels = argv[i + 1];
        else if (option == "--keep") keep = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: soak_walk [--minutes M] [--levels DIR] [--keep DIR]\n");
            return 2;
        }
    }
    namespace fs = std::filesystem;
    fs::path folder = keep.empty() ? fs::temp_directory_path() / ("hatchworks-soak-" + std::to_string(::getpid())) : fs::path(keep);
    std::error_code ignored;
    fs::remove_all(folder / "save", ignored);  // every soak starts a new game
    fs::create_directories(folder);
    std::ofstream(folder / "walk.json") << hw::Walk(minutes).dump();
    // A hero with a sword and a pistol, so that the walk fights as it goes.
    std::ofstream(folder / "seed.json") << R"({"player-data": "{\"Health\":10,\"MaxHealth\":10,\"SwordType\":1,\"PistolType\":1,\"BombsType\":0,\"WeaponColor\":0}"})";

    std::string error;
    auto options = hw::ParseOptions({"--headless", "--scene", "GameScene", "--levels", levels, "--save-dir",
                                     (folder / "save").string(), "--prefs", (folder / "seed.json").string(), "--script",
                                     (folder / "walk.json").string(), "--seconds", std::to_string(minutes * 60), "--log",
                                     (folder / "log.txt").string(), "--seed", "1"},
                                    error);
    if (!options) {
        std::fprintf(stderr, "soak: %s\n", error.c_str());
        return 2;
    }
    hw::GameSetup setup = hw::MakeGameSetup(hw::DefaultAssetsFolder(argv[0]));
    hw::SoakWatch* watch = nullptr;
    auto start = setup.start;
    setup.start = [&](hw::Runtime& runtime, const hw::Options& o) {
        hw::SetupStatus status = start(runtime, o);
        watch = &runtime.Service<hw::SoakWatch>();
        return status;
    };
    auto finish = setup.finish;
    hw::SetupStatus report;
    setup.finish = [&](hw::Runtime& runtime, const hw::Options& o) {
        hw::SetupStatus status = finish(runtime, o);
        const auto& samples = watch->samples;
        double growth = 0;
        if (samples.size() >= 2) {
            double hours = (samples.back().first - samples.front().first) / 3600.0;
            growth = (static_cast<double>(samples.back().second) - static_cast<double>(samples.front().second)) / hours;
        }
        std::fprintf(stderr, "soak: %ld frames, %.0f game seconds, %d objects at most, heap %zu -> %zu bytes (%.0f bytes per "
                    "game hour), %d broken\n",
                    watch->frames, watch->seconds, watch->maxObjects, samples.empty() ? 0 : samples.front().second,
                    samples.empty() ? 0 : samples.back().second, growth, watch->broken);
        if (watch->broken > 0 || growth >= hw::MaxGrowthPerHour) report = {1, "the soak broke a rule"};
        return status.status ? status : report;
    };
    int status = hw::RunMain(*options, setup);
    if (keep.empty()) fs::remove_all(folder, ignored);
    return status;
}

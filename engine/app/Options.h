#pragma once
// The command line of the game executable.
//
//   hatchworks [--headless] [--scene NAME] [--assets DIR] [--levels DIR] [--save-dir DIR]
//              [--prefs FILE] [--script FILE] [--frames N | --seconds S] [--dt S] [--seed N]
//              [--resolution WxH] [--dump-prefs FILE] [--dump-scene FILE] [--log FILE]
//              [--screenshot FILE] [--edit-room N] [--developer] [--hash-every N]
//              [--record FILE | --replay FILE] [--autoplay]
//   hatchworks --build-gamemap [--assets DIR] [--levels DIR]
//   hatchworks --check-world [--assets DIR] [--levels DIR]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hw {

// What a run may ask for: beyond these a number is refused rather than overflowing the frame
// count or rounding to nothing.
constexpr int64_t MaxRunFrames = 1'000'000'000;  // about 190 days at 60 frames a second
constexpr double MaxRunSeconds = 10'000'000;      // about 115 days
constexpr double MinFrameTime = 0.0001;
constexpr double MaxFrameTime = 1;
constexpr int MaxScreenSide = 16384;

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "MainMenuScene";
    std::string assets;  // empty: the default data folder
    std::string levels;
    std::string saveDir;
    std::string prefsFile;
    std::string scriptFile;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 60.0f;
    uint64_t seed = 0;
    bool seedGiven = false;
    int width = 1280;
    int height = 720;
    std::string dumpPrefs;
    std::string dumpScene;
    std::string logFile;
    std::string screenshot;
    int editRoom = 0;  // the room whose level file the level editor opens with; 0: none
    // A designer's or tester's run: the game's developer shortcuts work. Never stored.
    bool developer = false;
    // Derive the world map file from the level files, write it and stop (no window, no scene).
    bool buildGamemap = false;
    // Print the state hash to standard output after every N frames; 0: never.
    int hashEvery = 0;
    // Write every input of the run to a replay file, or play one back instead of any input.
    std::string recordFile;
    std::string replayFile;
    // The game plays itself from a new game to the credits.
    bool autoplay = false;
    // Check the world's level files and map file and stop.
    bool checkWorld = false;
};

// Parses argv; on a bad option or value returns nullopt and sets `error` to a one-line message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* OptionsUsage();

}  // namespace hw

#pragma once
// Runs the real game executable for integration tests and collects what it left behind.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hw::test {

struct GameRun {
    int status = -1;
    std::string output;  // stdout and stderr together
    std::filesystem::path dir;
    nlohmann::json Prefs() const;  // --dump-prefs
    nlohmann::json Scene() const;  // --dump-scene
    std::string Log() const;       // --log
    // Objects of the scene dump with that name.
    std::vector<nlohmann::json> Objects(const std::string& name) const;
};

// How the game's process is started.
struct SpawnLimits {
    // File permissions hold even when the tests run as root.
    bool honourPermissions = false;
    // Writes beyond this many bytes into any one file fail, as on a full disk (0: no limit).
    long maxFileBytes = 0;
};

// A game started in the background; its output goes to a file in the run folder.
struct RunningGame {
    int pid = -1;
    std::filesystem::path output;
    // Sends the signal and waits; the exit status, or 128 + the signal that ended it.
    int Kill(int signal);
    int Wait();
};

// The game executable: the one this build made, or $HATCHWORKS_GAME (to run these tests against
// another build).
std::string GameBinary();

// A fresh temporary folder per run: save dir, dumps and log live there.
class GameRunner {
public:
    SpawnLimits Limits;

    GameRunner();
    ~GameRunner();
    // Writes a file into the run folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Runs `hatchworks --headless --save-dir D --dump-prefs .. --dump-scene .. --log .. args...`
    // in the run folder.
    GameRun Run(const std::vector<std::string>& args, bool headless = true) const;
    // Runs with exactly these arguments and nothing added.
    GameRun RunRaw(const std::vector<std::string>& args) const;
    // Starts `hatchworks --headless` with the outputs of Run and returns at once.
    RunningGame Start(const std::vector<std::string>& args) const;
    // The arguments Run adds before the caller's.
    std::vector<std::string> StandardArguments(bool headless = true) const;
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

}  // namespace hw::test

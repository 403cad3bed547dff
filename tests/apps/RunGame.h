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

// A fresh temporary folder per run: save dir, dumps and log live there.
class GameRunner {
public:
    GameRunner();
    ~GameRunner();
    // Writes a file into the run folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // Runs `hatchworks --headless --save-dir D --dump-prefs .. --dump-scene .. --log .. args...`
    // in the run folder.
    GameRun Run(const std::vector<std::string>& args, bool headless = true) const;
    // Runs with exactly these arguments and nothing added.
    GameRun RunRaw(const std::vector<std::string>& args) const;
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};

}  // namespace hw::test

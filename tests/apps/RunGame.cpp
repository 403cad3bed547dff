#include "RunGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

namespace hw::test {

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json ReadJson(const fs::path& p) {
    auto j = nlohmann::json::parse(ReadFile(p), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

// Runs argv without a shell; returns the exit status and the combined output.
int Spawn(const std::vector<std::string>& argv, std::string& output, const std::string& cwd) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // The game speaks the system's language; the tests read its English texts.
        setenv("LC_ALL", "C.UTF-8", 1);
        // Whatever the game writes beside it (screenshots) stays in the run's folder.
        if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::array<char, 4096> buf;
    ssize_t n;
    while ((n = read(pipeFds[0], buf.data(), buf.size())) > 0) output.append(buf.data(), static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

nlohmann::json GameRun::Prefs() const { return ReadJson(dir / "prefs-dump.json"); }
nlohmann::json GameRun::Scene() const { return ReadJson(dir / "scene-dump.json"); }
std::string GameRun::Log() const { return ReadFile(dir / "log.txt"); }

std::vector<nlohmann::json> GameRun::Objects(const std::string& name) const {
    std::vector<nlohmann::json> out;
    auto scene = Scene();
    if (!scene.contains("objects")) return out;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) out.push_back(o);
    return out;
}

GameRunner::GameRunner() {
    std::random_device rd;
    _dir = fs::temp_directory_path() / ("hatchworks-run-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(_dir);
}

GameRunner::~GameRunner() {
    std::error_code ec;
    if (!getenv("HATCHWORKS_KEEP_RUNS")) fs::remove_all(_dir, ec);
}

std::string GameRunner::Write(const std::string& name, const std::string& text) const {
    fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
}

GameRun GameRunner::Run(const std::vector<std::string>& args, bool headless) const {
    std::vector<std::string> argv = {HATCHWORKS_BINARY};
    if (headless) argv.push_back("--headless");
    const std::pair<const char*, const char*> outputs[] = {{"--save-dir", "save"},
                                                           {"--dump-prefs", "prefs-dump.json"},
                                                           {"--dump-scene", "scene-dump.json"},
                                                           {"--log", "log.txt"}};
    for (auto& [option, file] : outputs) {
        argv.push_back(option);
        argv.push_back((_dir / file).string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run;
    run.dir = _dir;
    run.status = Spawn(argv, run.output, _dir.string());
    return run;
}

GameRun GameRunner::RunRaw(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {HATCHWORKS_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run;
    run.dir = _dir;
    run.status = Spawn(argv, run.output, "");
    return run;
}

}  // namespace hw::test

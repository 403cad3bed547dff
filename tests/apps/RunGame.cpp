/*
 * Launches the game binary as a child process, always with its output captured, and turns what it
 * leaves on disk into JSON and text the tests can check. A runner owns one temporary folder;
 * standard arguments point the game's save, dumps and log into it, and a finished run keeps only
 * the folder's path and reads the files on request. So results must be read while the runner lives
 * and before its next run overwrites them. Blocking runs collect output through a pipe, background
 * ones through a file, and both share the same child setup before exec.
 */
#include "RunGame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace hw::test {

namespace fs = std::filesystem;

namespace {
// A file that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parsing runs with exceptions off, so a missing, empty or malformed file comes back as a null
// value.
nlohmann::json ReadJson(const fs::path& p) {
    auto j = nlohmann::json::parse(ReadFile(p), nullptr, false);
    return j.is_discarded() ? nlohmann::json() : j;
}

// In the child, between fork and exec: output to `outputFd`, the limits, the locale, the game.
[[noreturn]] void ExecGame(const std::vector<std::string>& argv, int outputFd, const SpawnLimits& limits,
                           const std::string& cwd) {
    // Redirecting comes first so that the error messages below reach the captured output too.
    dup2(outputFd, 1);
    dup2(outputFd, 2);
    close(outputFd);
    if (limits.honourPermissions && !HonourFilePermissions()) {
        std::fprintf(stderr, "cannot drop the permission override: %s\n", std::strerror(errno));
        _exit(126);
    }
    if (limits.maxFileBytes > 0) {
        // Past the limit a write fails with EFBIG instead of killing the process.
        signal(SIGXFSZ, SIG_IGN);
        // An ignored signal stays ignored across exec, so the setting above still holds in the
        // game.
        rlimit limit{static_cast<rlim_t>(limits.maxFileBytes), static_cast<rlim_t>(limits.maxFileBytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // These pointers borrow argv's strings, and execv needs the closing null.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The game speaks the system's language; the tests read its English texts.
    setenv("LC_ALL", "C.UTF-8", 1);
    // Whatever the game writes beside it (screenshots) stays in the run's folder.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s: %s\n", cwd.c_str(), std::strerror(errno));
        _exit(126);
    }
    execv(args[0], args.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
}

// A normal exit gives its own code; death by a signal gives 128 plus its number, so SIGKILL (9)
// becomes 137.
int StatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Runs argv without a shell; returns the exit status and the combined output.
int Spawn(const std::vector<std::string>& argv, std::string& output, const SpawnLimits& limits, const std::string& cwd) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        ExecGame(argv, pipeFds[1], limits, cwd);
    }
    // While the parent held its write end open, the read loop would never see end of file.
    close(pipeFds[1]);
    std::array<char, 4096> buf;
    ssize_t n;
    while ((n = read(pipeFds[0], buf.data(), buf.size())) > 0) output.append(buf.data(), static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after draining: a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    return StatusOf(status);
}
}  // namespace

std::string GameBinary() {
    const char* other = getenv("HATCHWORKS_GAME");
    return other && *other ? other : HATCHWORKS_BINARY;
}

// The guard matters because kill treats 0 and negative pids as process groups or everything it may
// signal.
int RunningGame::Kill(int signal) {
    if (pid > 0) kill(pid, signal);
    return Wait();
}

int RunningGame::Wait() {
    if (pid <= 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // Once reaped, the pid may be reused by another process; -1 makes a later Wait or Kill return
    // -1 without touching it.
    pid = -1;
    return StatusOf(status);
}

nlohmann::json GameRun::Prefs() const { return ReadJson(dir / "prefs-dump.json"); }
nlohmann::json GameRun::Scene() const { return ReadJson(dir / "scene-dump.json"); }
std::string GameRun::Log() const { return ReadFile(dir / "log.txt"); }

std::vector<nlohmann::json> GameRun::Objects(const std::string& name) const {
    std::vector<nlohmann::json> out;
    auto scene = Scene();
    // False for a null scene as well, so a run without a dump yields an empty list.
    if (!scene.contains("objects")) return out;
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) out.push_back(o);
    return out;
}

GameRunner::GameRunner() {
    std::random_device rd;
    // Pid and random number keep parallel test processes and several runners in one test apart.
    _dir = fs::temp_directory_path() / ("hatchworks-run-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(_dir);
}

GameRunner::~GameRunner() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!getenv("HATCHWORKS_KEEP_RUNS")) fs::remove_all(_dir, ec);
}

std::string GameRunner::Write(const std::string& name, const std::string& text) const {
    fs::path p = _dir / name;
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(p) << text;
    return p.string();
}

std::vector<std::string> GameRunner::StandardArguments(bool headless) const {
    std::vector<std::string> argv;
    if (headless) argv.push_back("--headless");
    // The last three names must match those GameRun reads back.
    const std::pair<const char*, const char*> outputs[] = {{"--save-dir", "save"},
                                                           {"--dump-prefs", "prefs-dump.json"},
                                                           {"--dump-scene", "scene-dump.json"},
                                                           {"--log", "log.txt"}};
    for (auto& [option, file] : outputs) {
        argv.push_back(option);
        argv.push_back((_dir / file).string());
    }
    return argv;
}

GameRun GameRunner::Run(const std::vector<std::string>& args, bool headless) const {
    std::vector<std::string> argv = StandardArguments(headless);
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.begin(), GameBinary());
    GameRun run;
    run.dir = _dir;
    run.status = Spawn(argv, run.output, Limits, _dir.string());
    return run;
}

// Passes only the caller's arguments and keeps the current working directory. The result still
// points at the runner's folder, so its dumps are those of an earlier Run unless the arguments
// write new ones.
GameRun GameRunner::RunRaw(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {GameBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    GameRun run;
    run.dir = _dir;
    run.status = Spawn(argv, run.output, Limits, "");
    return run;
}

// Returns while the game is still running; Wait or Kill then reaps it. Output goes to a file
// because nobody drains a pipe meanwhile.
RunningGame GameRunner::Start(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {GameBinary()};
    for (auto& a : StandardArguments()) argv.push_back(a);
    argv.insert(argv.end(), args.begin(), args.end());
    RunningGame game;
    game.output = _dir / "background-output.txt";
    int fd = open(game.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return game;
    pid_t pid = fork();
    if (pid == 0) ExecGame(argv, fd, Limits, _dir.string());
    close(fd);
    game.pid = pid;
    return game;
}

}  // namespace hw::test

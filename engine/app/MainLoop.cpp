#include "engine/app/MainLoop.h"

#include <SDL.h>

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/app/OutputFile.h"
#include "engine/app/Replay.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptInput.h"
#include "engine/app/StateHash.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiAtlas.h"

namespace hw {

namespace {
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "hatchworks: %s\n", message.c_str());
    return status;
}

// The whole file, or none and why; a file beyond the limit is refused rather than read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            why = "is larger than " + std::to_string(limit >> 20) + " MB";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

// Writes every log line to a file, errors prefixed "ERROR: ".
class LogFile {
public:
    bool Open(const std::string& path, std::string& error) {
        if (!_out.Open(path, error)) return false;
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) {
            std::string text = level == LogLevel::Error ? "ERROR: " : "";
            text.append(line);
            text += '\n';
            std::string ignored;
            _out.Write(text, ignored);
        });
        return true;
    }
    ~LogFile() {
        if (_sink) Log::RemoveSink(_sink);
    }

private:
    OutputFile _out;
    int _sink = 0;
};

// How many frames the run lasts at least (--frames / --seconds), or -1 for no count.
int64_t FrameBudget(const Options& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<int64_t>(std::llround(*o.seconds / static_cast<double>(o.dt)));
    return -1;
}

// A replay, and the game playing itself, use a save folder of their own unless one is named.
class ScratchFolder {
public:
    bool Make(std::string& path) {
        std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-replay-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return false;
        _path = path = pattern;
        return true;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }

private:
    std::string _path;
};

nlohmann::json SettingsOf(const Options& o) {
    return {{"scene", o.scene}, {"seed", o.seedGiven ? nlohmann::json(o.seed) : nlohmann::json()},
            {"dt", o.dt},       {"width", o.width},
            {"height", o.height}, {"developer", o.developer},
            {"levels", o.levels}, {"editRoom", o.editRoom}};
}

// The recorded run's settings win over the command line's: they made the run.
void ApplySettings(const nlohmann::json& s, Options& o) {
    if (s.contains("scene") && s["scene"].is_string()) o.scene = s["scene"].get<std::string>();
    o.seedGiven = s.contains("seed") && s["seed"].is_number_unsigned();
    if (o.seedGiven) o.seed = s["seed"].get<uint64_t>();
    if (s.contains("dt") && s["dt"].is_number()) o.dt = s["dt"].get<float>();
    if (s.contains("width") && s["width"].is_number_integer() && s["width"].get<int>() > 0) o.width = s["width"].get<int>();
    if (s.contains("height") && s["height"].is_number_integer() && s["height"].get<int>() > 0) o.height = s["height"].get<int>();
    if (s.contains("developer") && s["developer"].is_boolean()) o.developer = s["developer"].get<bool>();
    if (s.contains("levels") && s["levels"].is_string()) o.levels = s["levels"].get<std::string>();
    if (s.contains("editRoom") && s["editRoom"].is_number_integer()) o.editRoom = s["editRoom"].get<int>();
}

// Recordings keep a hash once a second of a 60 Hz run unless asked for more.
constexpr int c_RecordHashEvery = 60;
// A replay holds a few megabytes an hour of play; one far beyond that is not one, and would
// take many times its size in memory once read.
constexpr std::size_t c_MaxReplayBytes = 256u << 20;
}  // namespace

int RunMain(const Options& given, const GameSetup& setup) {
    Options options = given;
    // Everything the command line names is checked before the game starts.
    std::optional<Replay> replay;
    ScratchFolder scratch;
    if (!options.replayFile.empty()) {
        std::string why;
        auto text = ReadWholeFile(options.replayFile, c_MaxReplayBytes, why);
        if (!text) return Fail(2, "replay file '" + options.replayFile + "' " + why);
        std::string error;
        replay = ReadReplay(*text, error);
        if (!replay) return Fail(2, "replay '" + options.replayFile + "': " + error);
        ApplySettings(replay->settings, options);
        if (options.saveDir.empty() && !scratch.Make(options.saveDir))
            return Fail(2, "cannot make a save folder for the replay");
    }
    // The game playing itself starts a new game: on a save folder of its own unless one is named.
    if (options.autoplay && options.saveDir.empty() && !scratch.Make(options.saveDir))
        return Fail(2, "cannot make a save folder for the autoplay");
    std::unique_ptr<FrameDriver> driver;
    if (!options.scriptFile.empty()) {
        std::string why;
        auto text = ReadWholeFile(options.scriptFile, MaxScriptBytes, why);
        if (!text) return Fail(2, "script file '" + options.scriptFile + "' " + why);
        std::string error;
        auto steps = ParseScript(*text, error);
        if (!steps) return Fail(2, "script '" + options.scriptFile + "': " + error);
        driver = std::make_unique<ScriptPlayer>(std::move(*steps), options.dt);
    }
    if (options.autoplay && !setup.autoplay) return Fail(2, "this game cannot play itself (--autoplay)");
    const bool driven = driver || replay || options.autoplay;
    int64_t budget = FrameBudget(options);
    if (options.headless && !driven && budget < 0)
        return Fail(2, "a headless run needs --script, --replay, --autoplay, --frames or --seconds");
    if (options.headless && !options.screenshot.empty())
        return Fail(2, "--screenshot needs a window; leave out --headless");

    std::string error;
    LogFile logFile;
    if (!options.logFile.empty() && !logFile.Open(options.logFile, error))
        return Fail(2, "cannot write log file '" + options.logFile + "': " + error);
    OutputFile sceneDump;
    if (!options.dumpScene.empty() && !sceneDump.Open(options.dumpScene, error))
        return Fail(2, "cannot write scene dump '" + options.dumpScene + "': " + error);
    if (!options.screenshot.empty()) {
        // The renderer writes it at the end; made here, owner-only, to find a bad path now.
        OutputFile screenshot;
        if (!screenshot.Open(options.screenshot, error))
            return Fail(2, "cannot write screenshot '" + options.screenshot + "': " + error);
    }
    if (options.seedGiven) Random::Seed(options.seed);

    AudioSystem::UseHeadless(options.headless);
    AudioSystem::OpenDeviceAfterFirstFrame(!options.headless);
    Runtime runtime;
    Input& input = runtime.Service<Input>();
    AudioSystem& audio = runtime.Service<AudioSystem>();  // its sound device (if any) opens once the first frame is shown
    Renderer& renderer = runtime.Service<Renderer>();
    std::unique_ptr<Window> window;
    if (!options.headless) {
        // The interface's atlas is made while the window opens.
        UiAtlas::BakeAhead();
        WindowOptions wo;
        wo.Width = options.width;
        wo.Height = options.height;
        window = Window::Create(wo, &error);
        if (!window) return Fail(1, "cannot open a window: " + error + " (try --headless)");
        renderer.AttachWindow(window.get());
        // Pads are optional: without the subsystem the game still plays by keys and mouse.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Info(std::string("No gamepad support: ") + SDL_GetError());
        PixelSize size = window->Size();
        // A replay keeps the screen it was recorded on, whatever the window came out as.
        if (replay)
            input.SetScreenSize(options.width, options.height);
        else
            input.SetScreenSize(size.Width, size.Height);
    } else {
        input.SetScreenSize(options.width, options.height);
    }

    if (replay && setup.replayState) {
        const std::string refused = setup.replayState(replay->game);
        if (!refused.empty()) return Fail(2, "replay '" + options.replayFile + "': " + refused);
    }
    if (setup.start) {
        SetupStatus started = setup.start(runtime, options);
        if (started.status != 0) return Fail(started.status, started.message);
    }
    if (!runtime.HasScene(options.scene)) {
        std::string known;
        for (auto& name : runtime.SceneNames()) known += (known.empty() ? "" : ", ") + name;
        return Fail(2, "unknown scene '" + options.scene + "'; known scenes: " + known);
    }

    ReplayWriter writer;
    ReplayFrame recorded;
    const int recordHashEvery = options.hashEvery > 0 ? options.hashEvery : c_RecordHashEvery;
    if (!options.recordFile.empty()) {
        Replay header;
        header.build = ThisBuildId();
        header.settings = SettingsOf(options);
        if (setup.recordState) header.game = setup.recordState();
        header.hashEvery = recordHashEvery;
        if (!writer.Open(options.recordFile, header, error)) return Fail(2, error);
        audio.SetVoiceWaitObserver([&recorded](VoiceId voice, bool started) {
            (started ? recorded.voicesStarted : recorded.voicesWaiting).push_back(voice);
        });
    }
    runtime.LoadSceneNow(options.scene);

    ReplayPlayer* player = nullptr;
    if (replay) {
        auto owned = std::make_unique<ReplayPlayer>(std::move(*replay), runtime, ThisBuildId());
        player = owned.get();
        audio.SetVoiceWaits(player);
        driver = std::move(owned);
    } else if (options.autoplay) {
        driver = setup.autoplay(runtime, options);
        if (!driver) return Fail(2, "the game's player did not start");
    }

    // A person playing: real time. A recording is of such a run even when it is given a length.
    const bool realTime = window && !driven && (budget < 0 || writer.IsOpen());
    ScriptInput scriptInput(runtime);
    bool quit = false;
    int status = 0;
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    for (;;) {
        if (window) {
            window->PollEvents([&](const SDL_Event& e) {
                if (e.type == SDL_QUIT) quit = true;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window->ToggleFullscreen();
                // A replay takes its input from the recording only.
                if (player) return;
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    PixelSize size = window->Size();
                    input.SetScreenSize(size.Width, size.Height);
                }
                input.HandleEvent(e);
            });
        }
        if (driver) driver->BeforeFrame(scriptInput);
        if (driver && driver->Failed()) {
            status = Fail(1, driver->Failure());
            break;
        }
        bool driverDone = !driver || driver->Finished();
        bool countDone = budget < 0 ? driven : frame >= budget;
        // A real-time run given seconds lasts those seconds.
        if (realTime && options.seconds) countDone = runtime.GetClock().unscaledTime >= *options.seconds;
        if (quit || (driverDone && countDone && (driven || budget >= 0))) break;

        float dt = player ? player->FrameDt() : options.dt;
        auto now = std::chrono::steady_clock::now();
        if (realTime) {
            // Capped, so a stall does not fast-forward the game.
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        } else if (window && player) {
            // A replay in a window shows the run at the pace it was played.
            auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(dt));
            if (due > now) std::this_thread::sleep_until(due);
            last = std::max(due, now - std::chrono::milliseconds(100));
        }
        runtime.Tick(dt);
        ++frame;
        if (driver) driver->AfterFrame();

        const bool printHash = options.hashEvery > 0 && frame % options.hashEvery == 0;
        const bool recordHash = writer.IsOpen() && frame % recordHashEvery == 0;
        if (printHash || recordHash) {
            const uint64_t hash = HashState(runtime);
            if (printHash) std::printf("frame %lld hash %s\n", static_cast<long long>(frame), HashText(hash).c_str());
            if (recordHash) recorded.hash = hash;
        }
        if (writer.IsOpen()) {
            recorded.dt = dt;
            recorded.events = input.AppliedEvents();
            recorded.stick = input.ScriptedStick();
            recorded.screenWidth = input.ScreenWidth();
            recorded.screenHeight = input.ScreenHeight();
            writer.Write(recorded);
            recorded = ReplayFrame{};
        }
        if (driver && driver->Failed()) {
            status = Fail(1, driver->Failure());
            break;
        }
        if (window) window->Swap();
    }
    std::fflush(stdout);

    if (player && status == 0) {
        player->CheckEnd();
        if (player->Failed())
            status = Fail(1, player->Failure());
        else
            std::printf("%s\n", player->Summary().c_str());
    }
    if (writer.IsOpen()) writer.Finish(frame, runtime.ActiveSceneName(), HashState(runtime));
    if (!options.screenshot.empty() && !renderer.CaptureScreenshot(options.screenshot))
        status = std::max(status, Fail(2, "cannot write screenshot '" + options.screenshot + "'"));
    if (sceneDump.IsOpen() && !sceneDump.Write(DumpScene(runtime).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", error))
        status = std::max(status, Fail(2, "cannot write scene dump '" + options.dumpScene + "': " + error));
    if (setup.finish) {
        SetupStatus finished = setup.finish(runtime, options);
        if (finished.status != 0) status = std::max(status, Fail(finished.status, finished.message));
    }
    audio.SetVoiceWaits(nullptr);
    audio.SetVoiceWaitObserver(nullptr);
    renderer.AttachWindow(nullptr);
    return status;
}

}  // namespace hw

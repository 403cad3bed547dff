#include "engine/app/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/app/OutputFile.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptInput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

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
}  // namespace

int RunMain(const Options& options, const GameSetup& setup) {
    // Everything the command line names is checked before the game starts.
    std::unique_ptr<ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        std::string why;
        auto text = ReadWholeFile(options.scriptFile, MaxScriptBytes, why);
        if (!text) return Fail(2, "script file '" + options.scriptFile + "' " + why);
        std::string error;
        auto steps = ParseScript(*text, error);
        if (!steps) return Fail(2, "script '" + options.scriptFile + "': " + error);
        script = std::make_unique<ScriptPlayer>(std::move(*steps), options.dt);
    }
    int64_t budget = FrameBudget(options);
    if (options.headless && !script && budget < 0)
        return Fail(2, "a headless run needs --script, --frames or --seconds");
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
    runtime.Service<AudioSystem>();  // its sound device (if any) opens once the first frame is shown
    Renderer& renderer = runtime.Service<Renderer>();
    std::unique_ptr<Window> window;
    if (!options.headless) {
        std::string error;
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
        input.SetScreenSize(size.Width, size.Height);
    } else {
        input.SetScreenSize(options.width, options.height);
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
    runtime.LoadSceneNow(options.scene);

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
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    PixelSize size = window->Size();
                    input.SetScreenSize(size.Width, size.Height);
                }
                input.HandleEvent(e);
            });
        }
        if (script) script->BeforeFrame(scriptInput);
        if (script && script->Failed()) {
            status = Fail(1, script->Failure());
            break;
        }
        bool scriptDone = !script || script->Finished();
        bool countDone = budget < 0 ? (script != nullptr) : frame >= budget;
        if (quit || (scriptDone && countDone && (script || budget >= 0))) break;

        float dt = options.dt;
        if (window && !script && budget < 0) {
            // A person playing: real time, capped so a stall does not fast-forward the game.
            auto now = std::chrono::steady_clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
            last = now;
        }
        runtime.Tick(dt);
        ++frame;
        if (window) window->Swap();
    }

    if (!options.screenshot.empty() && !renderer.CaptureScreenshot(options.screenshot))
        status = std::max(status, Fail(2, "cannot write screenshot '" + options.screenshot + "'"));
    if (sceneDump.IsOpen() && !sceneDump.Write(DumpScene(runtime).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", error))
        status = std::max(status, Fail(2, "cannot write scene dump '" + options.dumpScene + "': " + error));
    if (setup.finish) {
        SetupStatus finished = setup.finish(runtime, options);
        if (finished.status != 0) status = std::max(status, Fail(finished.status, finished.message));
    }
    renderer.AttachWindow(nullptr);
    return status;
}

}  // namespace hw

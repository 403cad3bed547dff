// Any text as a replay file: read with its checks, and when it reads, played for a few hundred
// frames into a bare runtime's input, as --replay plays it before the game's own start.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace {
struct NullTarget : hw::ScriptTarget {
    void KeyDown(const std::string&) override {}
    void KeyUp(const std::string&) override {}
    void Pointer(bool, hw::Vec2) override {}
    void Stick(std::optional<hw::Vec2> stick) override {
        // The reader keeps the stick a deflection.
        if (stick && !(std::fabs(stick->x) <= 1.01f && std::fabs(stick->y) <= 1.01f)) std::abort();
    }
    std::optional<hw::Vec2> FindPressTarget(const std::string&) override { return std::nullopt; }
    hw::Vec2 ScreenSize() override { return {1280, 720}; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<hw::Replay> replay = hw::ReadReplay(text, error);
    if (!replay) return 0;
    hw::Runtime runtime;
    runtime.Service<hw::Input>();
    hw::ReplayPlayer player(std::move(*replay), runtime, "fuzz");
    NullTarget target;
    for (int frame = 0; frame < 300 && !player.Finished(); ++frame) {
        const float dt = player.FrameDt();
        // Every frame's time step is a real one, within what a run may take.
        if (!(dt > 0 && dt <= 1)) std::abort();
        player.BeforeFrame(target);
        runtime.Tick(dt);
        player.AfterFrame();
    }
    if (!player.Failed()) player.CheckEnd();
    return 0;
}

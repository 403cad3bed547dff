// Any text as a headless-run script: parsed, and when valid played against a recording target.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/Script.h"
#include "engine/core/Log.h"

namespace {
// Takes input without acting on it; only the press lookup has two answers.
struct NullTarget : hw::ScriptTarget {
    void KeyDown(const std::string&) override {}
    void KeyUp(const std::string&) override {}
    void Pointer(bool, hw::Vec2) override {}
    void Stick(std::optional<hw::Vec2>) override {}
    std::optional<hw::Vec2> FindPressTarget(const std::string& name) override {
        // An odd length is found and an even one is not, so scripts can reach both outcomes:
        // "Start" lies at (10, 10), "Menu" is missing.
        if (name.size() % 2) return hw::Vec2{10, 10};
        return std::nullopt;
    }
    hw::Vec2 ScreenSize() override { return {1280, 720}; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto steps = hw::ParseScript(text, error);
    if (!steps) return 0;
    hw::ScriptPlayer player(*steps, 0.05f);
    NullTarget target;
    // Capped, so a script that does not finish cannot hold up the run.
    for (int frame = 0; frame < 2000 && !player.Finished(); ++frame) player.BeforeFrame(target);
    return 0;
}

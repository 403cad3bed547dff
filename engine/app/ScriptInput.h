/*
 * Forwards key, pointer, stick and pad calls to the Input service, looked up again on each call,
 * and searches the current scene for press targets.
 */
#pragma once
// Binds a ScriptPlayer to the runtime's input layer and interface.

#include "engine/app/Script.h"
#include "engine/core/Runtime.h"

namespace hw {

class ScriptInput : public ScriptTarget {
public:
    explicit ScriptInput(Runtime& runtime) : _runtime(runtime) {}
    void KeyDown(const std::string& name) override;
    void KeyUp(const std::string& name) override;
    void Pointer(bool down, Vec2 pixels) override;
    void Stick(std::optional<Vec2> deflection) override;
    void PadButton(const std::string& name, bool down) override;
    std::optional<Vec2> FindPressTarget(const std::string& name) override;
    Vec2 ScreenSize() override;

private:
    // Only a reference, so the runtime must outlive this object.
    Runtime& _runtime;
};

}  // namespace hw

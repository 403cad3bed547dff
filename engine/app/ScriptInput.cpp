#include "engine/app/ScriptInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/ui/UI.h"

namespace hw {

namespace {
// Far from the ids SDL gives the pads it opens.
constexpr int ScriptedPadId = 1000;
}  // namespace

void ScriptInput::KeyDown(const std::string& name) { _runtime.Service<Input>().ScriptKeyDown(name); }
void ScriptInput::KeyUp(const std::string& name) { _runtime.Service<Input>().ScriptKeyUp(name); }
void ScriptInput::Pointer(bool down, Vec2 pixels) { _runtime.Service<Input>().ScriptPointer(down, pixels); }

void ScriptInput::Stick(std::optional<Vec2> deflection) {
    Input& input = _runtime.Service<Input>();
    if (deflection)
        input.ScriptStick(*deflection);
    else
        input.ClearScriptStick();
}

void ScriptInput::PadButton(const std::string& name, bool down) {
    InputEvent event;
    event.kind = down ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp;
    event.pad = ScriptedPadId;
    event.code = SDL_GameControllerGetButtonFromString(name.c_str());
    _runtime.Service<Input>().Inject(event);
}

std::optional<Vec2> ScriptInput::FindPressTarget(const std::string& name) {
    // Several objects may share a name (an inactive copy, a 3D object); the first visible
    // interface object counts.
    for (auto& object : _runtime.GetScene().Objects())
        if (object->Name() == name && UI::IsVisible(*object)) return UI::ScreenCenter(*object);
    return std::nullopt;
}

Vec2 ScriptInput::ScreenSize() {
    Input& input = _runtime.Service<Input>();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

}  // namespace hw

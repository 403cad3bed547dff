#pragma once
// The scene as JSON, for tests and bug reports:
//   {"scene": NAME, "timeScale": T, "screen": [w, h], "objects": [...]}
// Every active object of the scene, children included (the hierarchy flattened, parents first),
// each {"name", "tag", "position": [x, y, z], "yaw": degrees, "components": [enabled ones]}
// plus "text" on objects with a text widget (as the player reads it), "textRect" [x, y, w, h]
// where its letters lie in screen pixels (origin bottom-left), "rect" the same for what takes
// the pointer (buttons, sliders, the joystick), "fieldOfView" on cameras, and whatever fields the
// registered extensions add (health, ...).

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace hw {

using SceneDumpExtension = std::function<void(const GameObject&, nlohmann::ordered_json&)>;

void AddSceneDumpExtension(SceneDumpExtension extension);
void ClearSceneDumpExtensions();
nlohmann::ordered_json DumpScene(Runtime& runtime);

}  // namespace hw

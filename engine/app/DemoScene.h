#pragma once
// "DemoScene": the engine's pieces together in one small scene, for looking at the renderer,
// the interface and the input by eye and in tests: a lit floor with boxes casting shadows, an
// animated object, a panel with Latin and Cyrillic text, a button and the joystick.
//
// It logs "Demo: key E" when E goes down, "Demo: button" when its button is pressed, and
// "Demo: stick H V" when the joystick's deflection changes.

namespace hw {

class Runtime;

void RegisterDemoScene(Runtime& runtime);

}  // namespace hw

#pragma once
// Shows a button's touches: while a pointer holds it, its face sinks a little and brightens; a
// press that goes through (a tap, a key, a script) makes it pop. Runs on real time, so it
// answers under a paused game too.
//
// Expects of its object: a Button. The face is a child widget (so that an animation of the
// button's own scale, such as a pulse, and the feedback never fight); its UiImage brightens.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class Button;
class UiImage;

class PressFeedback : public Component {
public:
    void SetFace(GameObject* face);

    // The face's scale now, 1 at rest (for tests).
    float FaceScale() const { return _scale; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _face;
    Ref<UiImage> _image;
    Ref<Button> _button;
    Color _rest;
    int _presses = 0;
    float _pop = 0;
    float _scale = 1;
};

}  // namespace hw

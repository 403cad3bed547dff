#pragma once
// A status bar drawn in the room, over an enemy or a breakable object: a fill box that shrinks
// towards its left end with the health fraction, in front of a dark back, turned to face the
// camera every frame so it reads flat on the screen.
//
// Expects: a child "Fill" (the box that shrinks, `Width` long at full health). The bar stays
// hidden while the holder is unhurt, so a room full of fresh enemies shows no bars.

#include "game/display/StatusBar.h"

namespace hw {

class StatusBarMesh : public StatusBar {
public:
    float Width = 0.9f;

    void SetValue(float currentValue, int maxValue) override;
    void SetInitialValue(float currentValue, int maxValue) override;
    float ShownFraction() const { return _fraction; }

protected:
    void LateUpdate() override;

private:
    void Show(float fraction);
    void FaceCamera();
    float _fraction = 1.0f;
};

}  // namespace hw

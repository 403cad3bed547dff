#pragma once
// The developers' time-scale keys: while A is held the game runs slower by `difference` per
// frame, while S is held faster, and D sets normal speed again; D wins over both, and A with S
// together changes nothing. The scale goes through the pause owner's running scale (which
// stops at 0), so a pause still stops the game. Only runs started with --developer get it,
// since A, S and D also walk the hero.

#include "engine/core/Component.h"

namespace hw {

class TimeController : public Component {
public:
    float difference = 0.01f;

protected:
    void Update() override;
};

}  // namespace hw

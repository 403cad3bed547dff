#pragma once
// The moment the game holds still when a strike lands: it holds the game's pause (GamePause)
// as itself for a few hundredths of a second of real time and lets go. A hit during a hit
// pause lengthens it to the later end, never adds up.
//
// One per run, beside the pause it holds (it survives loads with it).

#include "engine/core/Component.h"

namespace hw {

class HitPause : public Component {
public:
    static HitPause& Instance();
    // Holds the game still for `seconds` of real time from now (0 or less does nothing).
    static void Trigger(float seconds);

    bool Holding() const { return _left > 0; }

protected:
    void Update() override;

private:
    float _left = 0;
};

}  // namespace hw

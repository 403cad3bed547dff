#pragma once
// The base of everything a switch can activate (floors, bridges, lifts, the generator, ...).
// A switch looks up one of these in the scene and passes its logic number; most targets ignore
// the number.

#include "engine/core/Component.h"

namespace hw {

class ActivatableObjectController : public Component {
public:
    virtual void Activate(int logicNumber) {}
};

}  // namespace hw

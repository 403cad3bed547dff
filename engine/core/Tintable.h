#pragma once
// A component with a main colour that animations may set without knowing its kind (the
// interface's images and texts); the animation layer looks for it where an object has no
// mesh renderer.

#include "engine/core/Color.h"

namespace hw {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual void SetTint(const Color& color) = 0;
};

}  // namespace hw

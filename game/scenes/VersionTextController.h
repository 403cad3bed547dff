#pragma once
// Shows the application's version on its object's text widget.

#include "engine/core/Component.h"

namespace hw {

class VersionTextController : public Component {
protected:
    void Start() override;
};

}  // namespace hw

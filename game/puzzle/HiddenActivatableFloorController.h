#pragma once
// An activatable floor that opens only for its own logic number (the support room's two hidden
// floors answer 1 and 2, never the 0 of floor buttons).

#include "game/puzzle/ActivatableFloorController.h"

namespace hw {

class HiddenActivatableFloorController : public ActivatableFloorController {
public:
    int Number = 1;

    void Activate(int logicNumber) override {
        if (logicNumber == Number) Open();
    }
};

}  // namespace hw

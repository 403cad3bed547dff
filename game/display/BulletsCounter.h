#pragma once
// The shooting range's shots left: one icon per shot, in display order; SetValue(n) shows the
// first n and hides the rest.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class BulletsCounter : public Component {
public:
    // Set by the overlay.
    void SetBullets(const std::vector<GameObject*>& bullets);

    void SetValue(int value);
    int Shown() const;

private:
    std::vector<Ref<GameObject>> _bullets;
};

}  // namespace hw

#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace hw {

float Graphic::ScreenRotation() const {
    float degrees = 0;
    for (const Transform* t = &transform(); t && t->gameObject().GetComponent<RectTransform>(); t = t->Parent())
        degrees += Mathf::DeltaAngle(0.0f, t->LocalEulerAngles().z);
    return degrees;
}

}  // namespace hw

/*
 * Picks at most one loot row per call and throws its copies. Drop makes the draw and hands the
 * chosen row to DropItem, which can also be called directly to skip the draw.
 */
#include "game/room/DropAbility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

void DropAbility::Drop() {
    if (_items.empty()) return;
    const float r = Random::Value();
    float sum = 0.0f;
    for (const DropInfo& row : _items) {
        sum += row.Chance;
        // With chances 0.3 and 0.5, a draw of 0.6 passes the first row (sum 0.3) and takes the
        // second (sum 0.8); a draw of 0.9 drops nothing.
        if (r <= sum) {
            DropItem(row);
            return;
        }
    }
}

void DropAbility::DropItem(const DropInfo& item) {
    const Vec3 at = transform().Position() + Vec3::Up() * DropHeight;
    for (int i = 0; i < item.Count; ++i) {
        GameObject* copy = Instantiate(item.Template, at, Quat::Identity());
        // The remaining copies use the same template, so the loop stops instead of trying again.
        if (!copy) return;
        const float a = Random::Value();
        const float b = Random::Value();
        const float c = Random::Value();
        auto* body = copy->GetComponent<Rigidbody>();
        if (!body) {
            Log::Error("Drop template '" + item.Template + "' has no Rigidbody; it is not thrown");
            continue;
        }
        const float power = item.ForcePower;
        // A negative power from a careless table throws sideways only, instead of NaN upwards.
        const float up = 2.5f * std::sqrt(std::max(power, 0.0f)) * b;
        // Subtracting 0.5 centres the sideways push on zero. Power 4 gives -4 to 4 sideways and 0
        // to 5 upwards; power 16 gives up to 16 sideways but only 10 upwards, because height grows
        // with the square root.
        body->AddForce({2.0f * power * (a - 0.5f), up, 2.0f * power * (c - 0.5f)}, ForceMode::Impulse);
    }
}

}  // namespace hw

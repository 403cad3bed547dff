/*
 * Wraps the base damage handling in a flash, sound and camera shake, and uses named timers to end
 * the flash and the immunity.
 */
#include "game/combat/DamageableObjectHighlighted.h"

#include "game/platform/EffectsSetting.h"
#include "game/presentation/CameraFollowTo.h"
#include "game/presentation/SoundController.h"

namespace hw {

void DamageableObjectHighlighted::SetDamage(int damage) {
    // A hit during immunity is dropped whole, so it extends nothing: after hits at 0 s and 0.2 s,
    // immunity still ends at 0.25 s.
    if (immune) return;
    ShowMaterial(_calmHighlightedMaterial && EffectsSetting::Calm() ? _calmHighlightedMaterial : _highlightedMaterial);
    DamageableObject::SetDamage(damage);
    if (_ohSound) SoundController::Instance().Ooh();
    if (_shakeOnHit > 0) CameraFollowTo::ShakeCamera(_shakeOnHit);
    if (_immuneAfterHit) {
        immune = true;
        // Since the flag can be changed from outside, an older timer may still be pending and
        // would cut the new immunity short.
        CancelInvoke("ResetImmune");
        Invoke("ResetImmune", HighlightTime, [this] { immune = false; });
    }
    // Each hit restarts the flash, so it ends a quarter second after the last one.
    CancelInvoke("ResetMaterial");
    Invoke("ResetMaterial", HighlightTime, [this] { ShowMaterial(_defaultMaterial); });
}

void DamageableObjectHighlighted::ShowMaterial(const std::shared_ptr<Material>& material) {
    for (auto& renderer : _rendersToChange)
        if (renderer) renderer->SetMaterial(material);
}

}  // namespace hw

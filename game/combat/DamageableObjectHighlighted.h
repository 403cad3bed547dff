#pragma once
// A health holder that flashes its visible parts for a quarter second after each hit and,
// when set so, ignores further hits for that long.
//
// Expects of its object: the renderers to flash (usually its own model's parts) and the two
// materials (three with a calm one), set by its template. A hit on an object that is already dead still flashes.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DamageableObject.h"

namespace hw {

class DamageableObjectHighlighted : public DamageableObject {
public:
    static constexpr float HighlightTime = 0.25f;

    // Tuning of the object's template.
    void SetDefaultMaterial(std::shared_ptr<Material> material) { _defaultMaterial = std::move(material); }
    void SetHighlightedMaterial(std::shared_ptr<Material> material) { _highlightedMaterial = std::move(material); }
    // Shown instead while the player has chosen calm effects (none: the highlighted one); the
    // choice is read at the hit, so a change in the settings counts from the next hit on.
    void SetCalmHighlightedMaterial(std::shared_ptr<Material> material) { _calmHighlightedMaterial = std::move(material); }
    void AddRendererToChange(MeshRenderer* renderer) { _rendersToChange.emplace_back(renderer); }
    void SetImmuneAfterHit(bool immuneAfterHit) { _immuneAfterHit = immuneAfterHit; }
    // Grunts ("Ooh") on every accepted hit.
    void SetOhSound(bool ohSound) { _ohSound = ohSound; }
    // Shakes the follow camera this hard (0..1) on every accepted hit: bosses, the hero.
    void SetShakeOnHit(float strength) { _shakeOnHit = strength; }

    void SetDamage(int damage) override;

    // True for a quarter second after an accepted hit, when immune after hits.
    bool immune = false;

private:
    void ShowMaterial(const std::shared_ptr<Material>& material);

    std::shared_ptr<Material> _defaultMaterial;
    std::shared_ptr<Material> _highlightedMaterial;
    std::shared_ptr<Material> _calmHighlightedMaterial;
    std::vector<Ref<MeshRenderer>> _rendersToChange;
    bool _immuneAfterHit = false;
    bool _ohSound = false;
    float _shakeOnHit = 0.0f;
};

}  // namespace hw

#pragma once
// What a hit looks like on what it hits: every part of its look flashes white for a moment
// (DamageableObjectHighlighted), or, with calm effects, takes a soft warm tint instead.

#include <memory>
#include <vector>

namespace hw {

class DamageableObjectHighlighted;
class Material;
class MeshRenderer;

// The renderers share one material, which they return to after each flash.
void SetUpHitFlash(DamageableObjectHighlighted& health, const std::vector<MeshRenderer*>& renderers);
std::shared_ptr<Material> HitFlashMaterial(bool calm);

}  // namespace hw

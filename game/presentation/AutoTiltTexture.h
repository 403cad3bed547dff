#pragma once
// Tiles an object's texture in proportion to its scale: when the component starts, its
// renderer's main texture scale is multiplied by (local scale x, local scale z), on the
// object's own copy of the material, so a stretched slab repeats its texture instead of
// smearing it and the shared material is left alone.
//
// Expects of its object: a MeshRenderer. Used on scenery that templates stretch by scale.

#include "engine/core/Component.h"

namespace hw {

class AutoTiltTexture : public Component {
protected:
    void Start() override;
};

}  // namespace hw

#pragma once
// Scene-wide lighting settings held by the renderer.

#include "engine/core/Color.h"

namespace hw {

struct RenderSettings {
    Color AmbientColor{0.45f, 0.47f, 0.52f, 1.0f};
    float AmbientIntensity = 1.0f;
    // Scales the specular (reflection) term of lit materials; 0 turns it off.
    float ReflectionIntensity = 1.0f;
    int ShadowMapSize = 2048;
    // The shadow map covers the scene's renderers, but never more than this far from the camera's focus.
    float ShadowDistance = 40.0f;
};

}  // namespace hw

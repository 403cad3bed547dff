#pragma once
// A light source. The scene's first active directional light lights everything and casts
// the shadows; point lights (up to Renderer::MaxPointLights, nearest to the camera first)
// add light within their range. Disabling the component switches the light off.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hw {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    using IndexedAs = Light;  // looked up every frame
    LightType Type = LightType::Directional;
    hw::Color Color = hw::Color::White();
    float Intensity = 1.0f;
    float Range = 10.0f;          // point lights: no light beyond it
    bool Shadows = true;          // directional lights
    float ShadowStrength = 0.8f;  // 0: no darkening, 1: shadowed areas get ambient only
};

}  // namespace hw

#pragma once
// Scene-wide lighting and picture settings held by the renderer. Colours are as seen (sRGB).

#include "engine/core/Color.h"

namespace hw {

struct RenderSettings {
    Color AmbientColor{0.45f, 0.47f, 0.52f, 1.0f};
    float AmbientIntensity = 1.0f;
    // Scales the specular (reflection) term of lit materials; 0 turns it off.
    float ReflectionIntensity = 1.0f;
    // Texels along each side of the shadow map. Shadow edges soften over the same share of the
    // map whatever its size (1.6 texels of 2048), plus one texel of its own: a coarser map gives
    // softer, blockier edges, a finer one harder edges at more cost.
    int ShadowMapSize = 1024;
    // The shadow map covers the scene's renderers, but never more than this far from the camera's focus.
    float ShadowDistance = 40.0f;
    // Light is multiplied by this before it is tone-mapped to the display.
    float Exposure = 1.0f;
    // Samples per pixel for smooth 3D edges where the context has them; below 2 (or where it
    // has none) a post-pass filter smooths the edges instead. A software rasterizer (llvmpipe)
    // shades every sample, which costs several times the frame, so there the filter smooths
    // the edges unless MultisampleInSoftware asks for the samples all the same.
    int Samples = 4;
    bool MultisampleInSoftware = false;
    // How strongly glowing surfaces and particles spill a halo round them.
    float GlowStrength = 1.0f;
    // 0..1: how much the frame darkens towards its corners.
    float Vignette = 0.0f;
    // Below FogTop surfaces fade into FogColor over FogDepth (0: no fog), so what lies under a
    // room sinks into the backdrop.
    Color FogColor = Color::Black();
    float FogTop = 0.0f;
    float FogDepth = 0.0f;
};

}  // namespace hw

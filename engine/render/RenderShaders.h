#pragma once
// GLSL sources of the renderer. They stay at "#version 330 core" and within what GLSL ES 3.00
// also has, so that a GLES 3 port is a change of the version line.
//
// Surfaces light in linear space and tone-map to the display themselves (colours arrive as
// seen, sRGB); the alpha they write is their glow, which the post pass spreads into a halo.

namespace hw::RenderShaders {

// Built with defines per kind of draw; POINT_COUNT must be defined (0 and up).
extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
// The post pass: one triangle over the frame, then glow extraction, blur and the composite.
extern const char* const FullScreenVertex;
extern const char* const GlowDownsampleFragment;
extern const char* const BlurFragment;
extern const char* const CompositeFragment;
// Copies the final frame into the window, texel for texel.
extern const char* const PresentFragment;

}  // namespace hw::RenderShaders

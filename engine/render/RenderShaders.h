#pragma once
// GLSL sources of the renderer. They stay at "#version 330 core" and within what GLSL ES 3.00
// also has, so that a GLES 3 port is a change of the version line.

namespace hw::RenderShaders {

extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;

}  // namespace hw::RenderShaders

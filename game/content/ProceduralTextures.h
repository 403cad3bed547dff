#pragma once
// Texture painting in code: tileable noise and a painter that turns a colour function of the
// texture's (u, v) into a texture, painted the first time it is drawn.
//
// (u, v) run 0..1 across the texture with v up: on a wall painted with world coordinates, v
// grows with the height.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace hw::ProceduralTextures {

// 0..1, the same for the same seed and lattice point.
float Hash(uint32_t seed, int x, int y);
// Smooth value noise in 0..1 over a lattice of `period` x `period` cells across (0..1, 0..1),
// repeating seamlessly at the texture's edges; the second form has a period per axis.
float Noise(uint32_t seed, float u, float v, int period);
float Noise(uint32_t seed, float u, float v, int periodU, int periodV);
// Octaves of Noise, each at twice the period and half the weight.
float Fbm(uint32_t seed, float u, float v, int period, int octaves);

Color Mix(const Color& a, const Color& b, float t);
Color Shade(const Color& c, float factor);

// A size x size texture; `colour(u, v)` is asked once per texel, at its centre, from up to
// MaxPaintThreads threads at once when it is painted (on first use): it must not keep state.
// With a cache folder (AppServices::CacheFolder) the picture is kept there across starts:
// then only a few texels are asked for, to find it, and all of them when it is not there yet
// or what is there does not read back whole.
constexpr int MaxPaintThreads = 4;
std::shared_ptr<Texture> Paint(int size, std::function<Color(float u, float v)> colour);

}  // namespace hw::ProceduralTextures

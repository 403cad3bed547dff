#pragma once
// Seeded uniform random numbers: the same seed gives the same run.

#include <cstdint>

namespace hw::Random {
void Seed(uint64_t seed);
// Uniform in [0, 1].
float Value();
// Uniform float in [min, max] (inclusive).
float Range(float min, float max);
// Uniform int in [min, max) (max exclusive); returns min when max <= min.
int Range(int min, int max);
// How many numbers were drawn since the last seed: two runs that drew differently part here.
uint64_t Draws();
}  // namespace hw::Random

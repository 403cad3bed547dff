/*
 * Feeds every draw from one shared 64-bit Mersenne Twister and counts it, so reseeding restarts
 * both the sequence and the count.
 */
#include "engine/core/Random.h"

#include <random>

namespace hw::Random {
namespace {
uint64_t s_draws = 0;

std::mt19937_64& Engine() {
    static std::mt19937_64 engine(12345);
    return engine;
}

uint64_t Draw() {
    ++s_draws;
    return Engine()();
}
}  // namespace

void Seed(uint64_t seed) {
    Engine().seed(seed);
    s_draws = 0;
}

uint64_t Draws() { return s_draws; }

float Value() {
    // 24 random bits map exactly onto [0, 1].
    return static_cast<float>(Draw() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) { return min + (max - min) * Value(); }

int Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits keeps the subtraction from overflowing: -2000000000 to 2000000000 spans
    // 4000000000, more than an int holds.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Draw() % span));
}

}  // namespace hw::Random

#include "game/content/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace hw::ProceduralTextures {

float Hash(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA6Bu;
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float Noise(uint32_t seed, float u, float v, int period) { return Noise(seed, u, v, period, period); }

float Noise(uint32_t seed, float u, float v, int periodU, int periodV) {
    periodU = std::max(periodU, 1);
    periodV = std::max(periodV, 1);
    float fx = u * static_cast<float>(periodU), fy = v * static_cast<float>(periodV);
    float flx = std::floor(fx), fly = std::floor(fy);
    int ix = static_cast<int>(flx), iy = static_cast<int>(fly);
    float tx = fx - flx, ty = fy - fly;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int x, int y) {
        return Hash(seed, ((x % periodU) + periodU) % periodU, ((y % periodV) + periodV) % periodV);
    };
    float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float Fbm(uint32_t seed, float u, float v, int period, int octaves) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(seed + static_cast<uint32_t>(i) * 101u, u, v, period << i) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return total > 0 ? sum / total : 0;
}

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Shade(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

std::shared_ptr<Texture> Paint(int size, std::function<Color(float u, float v)> colour) {
    return Texture::Painted(size, size, [size, colour = std::move(colour)](Image& image) {
        auto byte = [](float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
        const float n = static_cast<float>(size);
        auto paintRows = [&](int from, int to) {
            for (int row = from; row < to; ++row)
                for (int col = 0; col < size; ++col) {
                    Color c = colour((static_cast<float>(col) + 0.5f) / n, (static_cast<float>(row) + 0.5f) / n);
                    size_t i = (static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4;
                    image.Pixels[i] = byte(c.r);
                    image.Pixels[i + 1] = byte(c.g);
                    image.Pixels[i + 2] = byte(c.b);
                    image.Pixels[i + 3] = byte(c.a);
                }
        };
        // The room textures are painted on the way to the first frame: their rows are shared
        // out between a few threads (the painters are pure functions of u and v).
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxPaintThreads);
        if (threads == 1 || size < 64) {
            paintRows(0, size);
            return;
        }
        std::vector<std::thread> helpers;
        const int band = (size + threads - 1) / threads;
        for (int t = 1; t < threads; ++t) {
            const int from = std::min(size, t * band), to = std::min(size, (t + 1) * band);
            if (from < to) helpers.emplace_back(paintRows, from, to);
        }
        paintRows(0, std::min(size, band));
        for (std::thread& helper : helpers) helper.join();
    });
}

}  // namespace hw::ProceduralTextures

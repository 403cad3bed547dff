#pragma once
// RGBA8 pixels, top row first.

#include <array>
#include <cstdint>
#include <vector>

namespace hw {

struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;  // Width * Height * 4

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // Out-of-range coordinates read as transparent black.
    std::array<uint8_t, 4> At(int x, int y) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return {0, 0, 0, 0};
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2], Pixels[i + 3]};
    }
};

}  // namespace hw

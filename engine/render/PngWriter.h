#pragma once
// Writes an image as a PNG file.

#include <string>

#include "engine/render/Image.h"

namespace hw {

class PngWriter {
public:
    // False (and logged) for an empty image or a file that cannot be written.
    static bool Write(const std::string& path, const Image& image);
};

}  // namespace hw

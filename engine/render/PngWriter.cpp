/*
 * Turns an RGBA image with tightly packed rows into a PNG through stb_image_write, first checking
 * that the pixel buffer matches the stated size.
 */
#include "engine/render/PngWriter.h"

// The one translation unit that holds stb_image_write's implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace hw {

bool PngWriter::Write(const std::string& path, const Image& image) {
    // The library reads Height rows of Width * 4 bytes, so a 2 by 2 image must hold exactly 16.
    if (image.Empty() || image.Pixels.size() != static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4) {
        Log::Error("PNG not written to \"" + path + "\": there is no image");
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Pixels.data(), image.Width * 4)) {
        Log::Error("PNG not written: cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

}  // namespace hw

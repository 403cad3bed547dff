/*
 * Keeps an RGBA8 image in main memory and copies it to the GL when a context first binds it. The
 * pattern makers fill their pixels at once through Paint, while a painted texture has none until
 * Pixels() runs its painter, so code here goes through Pixels() before it reads them. Mipmap
 * levels are computed on the CPU from that image, uploaded with it and then dropped; the image
 * stays for sampling and later uploads. GL ids are stored beside the context that made them, and a
 * mismatch means uploading again. These caches are mutable, so const calls change them.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace hw {

namespace {

// Rounds to the nearest step rather than down: 0.5 gives 127.5 and so 128. Values outside 0..1 are
// clamped first, since they would not fit a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Builds a size x size texture from a colour per texel.
template <class F>
std::shared_ptr<Texture> Paint(int size, F colourAt) {
    // The clamped size is what colourAt receives as its third argument. The patterns divide by
    // that argument, never by the size their caller asked for, so a size of 0 cannot divide by
    // zero.
    size = std::clamp(size, 1, 4096);
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = colourAt(x, y, size);
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            px[i] = ToByte(c.r);
            px[i + 1] = ToByte(c.g);
            px[i + 2] = ToByte(c.b);
            px[i + 3] = ToByte(c.a);
        }
    return std::make_shared<Texture>(size, size, std::move(px));
}

// Lattice value in 0..1 that repeats every `period` cells.
float LatticeValue(uint32_t seed, int x, int y, int period) {
    // The hash depends on nothing but the seed and the wrapped cell, which makes a pattern
    // repeatable from run to run.
    uint32_t h = seed * 0x9E3779B9u;
    // The double modulo also brings negative cells into 0..period-1: with a period of 8, cell 8
    // becomes 0 and cell -1 becomes 7. The period must not be 0; Noise passes at least 1.
    h ^= static_cast<uint32_t>((x % period + period) % period) * 0x85EBCA6Bu;
    h ^= static_cast<uint32_t>((y % period + period) % period) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // A float holds 24-bit integers exactly, so the result reaches both 0 and 1 and never passes
    // them.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) {
    // The product is taken in size_t, so large sizes do not overflow int before the comparison.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture: " + std::to_string(rgba.size()) + " bytes do not make " + std::to_string(width) + "x" +
                   std::to_string(height) + " RGBA pixels; using one white pixel");
        _image = {1, 1, {255, 255, 255, 255}};
        return;
    }
    _image = {width, height, std::move(rgba)};
}

// A GL id means something only in the context that made it. Deleting it while another context is
// current could remove an unrelated texture with the same number, so such ids are left alone.
Texture::~Texture() {
    if (_id != 0 && _gpuContext == GlContext::Current()) glDeleteTextures(1, &_id);
    if (_layeredId != 0 && _layeredContext == GlContext::Current()) glDeleteTextures(1, &_layeredId);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, std::function<void(Image&)> paint) {
    // The default constructor is private, which rules out make_shared here. Width and height are
    // set at once and can be read before the painter has run.
    std::shared_ptr<Texture> texture(new Texture());
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    texture->_image.Width = width;
    texture->_image.Height = height;
    texture->_paint = std::move(paint);
    return texture;
}

const Image& Texture::Pixels() const {
    if (_paint) {
        // The painter is taken out of the member before it runs, so it runs once, and a painter
        // that asks for this texture's pixels gets the unfinished image instead of starting itself
        // again. A moved-from std::function may still hold something, hence the explicit null.
        auto paint = std::move(_paint);
        _paint = nullptr;
        _image.Pixels.assign(static_cast<size_t>(_image.Width) * static_cast<size_t>(_image.Height) * 4, 0);
        paint(_image);
        // Uploads and sampling compute offsets from width and height, so a buffer of another
        // length must not get past this point.
        if (_image.Pixels.size() != static_cast<size_t>(_image.Width) * static_cast<size_t>(_image.Height) * 4) {
            Log::Error("Texture: a painter changed the size of its image; using one white pixel");
            _image = {1, 1, {255, 255, 255, 255}};
        }
    }
    return _image;
}

std::shared_ptr<Texture> Texture::Checker(int cells, Color a, Color b, int size) {
    cells = std::max(cells, 1);
    // Multiplying before dividing spreads a remainder over the cells: 3 cells in 10 texels become
    // 4, 3 and 3 wide. With 8 cells in 256 texels, x = 31 is still in cell 0 and x = 32 starts
    // cell 1.
    return Paint(size, [&](int x, int y, int n) { return ((x * cells / n) + (y * cells / n)) % 2 == 0 ? a : b; });
}

std::shared_ptr<Texture> Texture::Stripes(int stripes, Color a, Color b, int size) {
    stripes = std::max(stripes, 1);
    // An even count keeps the bands alternating across the repeat. With 3 stripes, bands 0 and 2
    // both have colour a and meet at the edge.
    return Paint(size, [&](int x, int, int n) { return (x * stripes / n) % 2 == 0 ? a : b; });
}

std::shared_ptr<Texture> Texture::Noise(uint32_t seed, Color a, Color b, int size, int cells) {
    cells = std::max(cells, 1);
    return Paint(size, [&](int x, int y, int n) {
        // Texel position in lattice cells: with 8 cells in 256 texels, x = 8 gives 0.25, which is
        // cell 0 and a quarter of the way across it.
        float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(n);
        float fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(n);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        // Smoothstep flattens the blend at both ends of a cell, so no creases show along the
        // lattice lines; 0.25 becomes about 0.156.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        // In the last cell ix + 1 equals cells, which LatticeValue wraps to 0. The right edge thus
        // blends towards the values the left edge starts with, and the same holds for rows.
        float v00 = LatticeValue(seed, ix, iy, cells), v10 = LatticeValue(seed, ix + 1, iy, cells);
        float v01 = LatticeValue(seed, ix, iy + 1, cells), v11 = LatticeValue(seed, ix + 1, iy + 1, cells);
        float v = (v00 + (v10 - v00) * tx) * (1 - ty) + (v01 + (v11 - v01) * tx) * ty;
        return Color::Lerp(a, b, v);
    });
}

std::shared_ptr<Texture> Texture::Grid(int cells, Color line, Color fill, int lineWidth, int size) {
    cells = std::max(cells, 1);
    lineWidth = std::max(lineWidth, 1);
    return Paint(size, [&](int x, int y, int n) {
        // Half the line on each side of a cell border, so that tiles join seamlessly.
        auto onLine = [&](int p) {
            // With 256 texels, 8 cells and a width of 2, a cell is 32 texels and its texels 0 and
            // 31 are line, so neighbouring cells together draw 2. An odd width puts the extra
            // texel at the start of the cell. More cells than texels gives a cell of 0, and
            // everything is line.
            int cell = n / cells;
            int local = cell > 0 ? p % cell : 0;
            return local < (lineWidth + 1) / 2 || local >= cell - lineWidth / 2;
        };
        return onLine(x) || onLine(y) ? line : fill;
    });
}

Color Texture::Sample(Vec2 uv) const {
    auto wrap = [](float v, int n) {
        // Floor, not truncation, keeps negative coordinates in step: at 8 texels, -0.01 gives -1
        // and wraps to texel 7, where truncation would give texel 0 a second time.
        int i = static_cast<int>(std::floor(v * static_cast<float>(n)));
        return ((i % n) + n) % n;
    };
    const Image& image = Pixels();
    auto px = image.At(wrap(uv.x, image.Width), wrap(uv.y, image.Height));
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

namespace {
// The next mipmap level: each texel the average of the (up to) four beneath it.
Image HalfSize(const Image& source) {
    Image half;
    // Halving rounds down and stops at 1, the sizes GL itself expects for a mipmap chain; other
    // sizes would not fit the storage made for it.
    half.Width = std::max(source.Width / 2, 1);
    half.Height = std::max(source.Height / 2, 1);
    half.Pixels.resize(static_cast<size_t>(half.Width) * static_cast<size_t>(half.Height) * 4);
    // Byte offset of a texel, clamped to the last row and column. The clamp matters once a side is
    // down to 1: the same texel is then read twice and the average stays right.
    const auto at = [&](int x, int y) {
        return (static_cast<size_t>(std::min(y, source.Height - 1)) * static_cast<size_t>(source.Width) +
                static_cast<size_t>(std::min(x, source.Width - 1))) * 4;
    };
    uint8_t* out = half.Pixels.data();
    for (int y = 0; y < half.Height; ++y) {
        for (int x = 0; x < half.Width; ++x) {
            const size_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y), c = at(2 * x, 2 * y + 1), d = at(2 * x + 1, 2 * y + 1);
            for (size_t k = 0; k < 4; ++k, ++out) {
                // Four bytes add up to at most 1020. Adding 2 before dividing by 4 rounds to
                // nearest: 1, 1, 2 and 2 sum to 6 and give 2.
                const unsigned sum = source.Pixels[a + k] + source.Pixels[b + k] + source.Pixels[c + k] + source.Pixels[d + k];
                *out = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

// Levels 1 and down of an image's mipmap chain.
std::vector<Image> MipmapsOf(const Image& image) {
    std::vector<Image> levels;
    // The pointer is taken again after each push, because growing the vector moves its images. A
    // 256x64 image yields 8 levels, from 128x32 down to 1x1, and a 1x1 image yields none.
    for (const Image* above = &image; above->Width > 1 || above->Height > 1; above = &levels.back())
        levels.push_back(HalfSize(*above));
    return levels;
}

// Storage for a whole mipmap chain made at once (GLES 3 and GL 4.2 have it).
bool HasTextureStorage() {
    // Asked once and remembered for the rest of the process, so the first call needs a current GL
    // context.
    static const bool has = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    return has;
}

// Every mipmap level made here rather than by glGenerateMipmap: a software GL renders those
// with shaders it must first compile, which held up the first frame by a tenth of a second.
// Storage for the whole chain is made at once where the GL can (GLES 3 and GL 4.2 have it):
// level by level, the GL makes a texture of one level and copies it into a new one once the
// others arrive.
void UploadWithMipmaps(const Image& image, const std::vector<Image>& mipmaps) {
    // Works on whatever texture is bound to GL_TEXTURE_2D, and expects the caller to have set the
    // unpack alignment. Storage made by glTexStorage2D is immutable, so its levels can only be
    // filled with glTexSubImage2D.
    const bool storage = HasTextureStorage();
    const auto levels = static_cast<GLsizei>(mipmaps.size() + 1);
    if (storage) {
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, image.Width, image.Height);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    }
    for (GLsizei n = 1; n < levels; ++n) {
        // The list starts at level 1, so level n sits at index n - 1.
        const Image& level = mipmaps[static_cast<size_t>(n - 1)];
        if (storage)
            glTexSubImage2D(GL_TEXTURE_2D, n, 0, 0, level.Width, level.Height, GL_RGBA, GL_UNSIGNED_BYTE, level.Pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, level.Width, level.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.Pixels.data());
    }
}
}  // namespace

void Texture::MakeMipmaps() const {
    // Levels already made imply that the painter has run, so after this call _image can be read
    // directly, as Bind does.
    if (_mipmaps.empty()) _mipmaps = MipmapsOf(Pixels());
}

void Texture::Bind(int unit) const {
    uint64_t context = GlContext::Current();
    if (context == 0) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    // An id from another context is of no use here, so a change of context makes a new texture
    // from the image kept in memory.
    if (_gpuContext != context) {
        _gpuContext = context;
        glGenTextures(1, &_id);
        glBindTexture(GL_TEXTURE_2D, _id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        MakeMipmaps();
        UploadWithMipmaps(_image, _mipmaps);
        _mipmaps = {};
        // The nearer mip level, filtered: nearly as smooth as blending two levels at half the reads.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _id);
}

namespace {
// The image at another size, each texel the nearest of the source.
Image Stretched(const Image& source, int width, int height) {
    Image out;
    out.Width = width;
    out.Height = height;
    out.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scaling by integer division stays inside the source, as x is below width: from 2
            // texels to 4, the columns read are 0, 0, 1 and 1.
            const auto texel = source.At(x * source.Width / width, y * source.Height / height);
            std::copy(texel.begin(), texel.end(), out.Pixels.begin() + (static_cast<std::ptrdiff_t>(y) * width + x) * 4);
        }
    return out;
}

// One layer of an array texture: its image and levels 1 and down.
struct Layer {
    Image Pixels;
    std::vector<Image> Mipmaps;
};

// Both layers, every level, stored as UploadWithMipmaps stores one texture's.
void UploadLayersWithMipmaps(const Layer& first, const Layer& second) {
    // Both layers must have the same size, and so the same number of levels; the sizes are read
    // from the first.
    const bool storage = HasTextureStorage();
    const auto levels = static_cast<GLsizei>(first.Mipmaps.size() + 1);
    if (storage) glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, first.Pixels.Width, first.Pixels.Height, 2);
    for (GLsizei n = 0; n < levels; ++n) {
        const auto level = [&](const Layer& layer) -> const Image& {
            return n == 0 ? layer.Pixels : layer.Mipmaps[static_cast<size_t>(n - 1)];
        };
        const Image& size = level(first);
        // Without immutable storage, a level is first allocated empty for both layers, and the
        // loop below fills them one at a time.
        if (!storage)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, n, GL_RGBA8, size.Width, size.Height, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        int z = 0;
        for (const Layer* layer : {&first, &second})
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, n, 0, 0, z++, size.Width, size.Height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            level(*layer).Pixels.data());
    }
}
}  // namespace

void Texture::BindWithSide(const std::shared_ptr<Texture>& side, int unit) const {
    uint64_t context = GlContext::Current();
    if (context == 0 || !side) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    // The weak pointer does not keep the side alive. Once the side is gone it locks to null, so a
    // new texture at the same address is not taken for the old one.
    if (_layeredContext == context && _layeredSide.lock() == side) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, _layeredId);
        return;
    }
    // A single side is remembered, so the array made for the previous one is released before its
    // id is overwritten.
    if (_layeredId != 0 && _layeredContext == context) glDeleteTextures(1, &_layeredId);
    _layeredContext = context;
    _layeredSide = side;
    glGenTextures(1, &_layeredId);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _layeredId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixels() runs a waiting painter first, since a failed one shrinks its image to 1x1. The axes
    // are taken separately: 256x64 with 128x128 gives 256x128, and then both are stretched.
    const int width = std::max(Pixels().Width, side->Pixels().Width);
    const int height = std::max(Pixels().Height, side->Pixels().Height);
    // A texture of the full size brings its own levels (made ahead, perhaps); a smaller one is
    // stretched and its levels made from that.
    const auto layerOf = [&](const Texture& texture) {
        if (texture.Pixels().Width == width && texture.Pixels().Height == height) {
            texture.MakeMipmaps();
            // The pixels are copied because the texture keeps them, but its levels are moved out.
            // A later Bind makes them again if it has to upload.
            return Layer{texture._image, std::exchange(texture._mipmaps, {})};
        }
        Layer layer{Stretched(texture.Pixels(), width, height), {}};
        layer.Mipmaps = MipmapsOf(layer.Pixels);
        return layer;
    };
    UploadLayersWithMipmaps(layerOf(*this), layerOf(*side));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace hw

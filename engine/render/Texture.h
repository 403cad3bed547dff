#pragma once
// A 2D RGBA8 texture made in code (procedural patterns, or pixels such as a font atlas).
// Like meshes, the GPU copy is made on first use, so textures can be built headless.
// Textures repeat (uv wrap) and are filtered with mipmaps.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace hw {

class Texture {
public:
    // Pixels that do not match the size are logged and replaced by one white pixel.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // Pixels made by `paint` the first time anything needs them (a draw, Pixels, Sample): a
    // headless run that never draws never pays for them. `paint` gets an image of the size,
    // all zero, to fill.
    static std::shared_ptr<Texture> Painted(int width, int height, std::function<void(Image&)> paint);
    // `cells` x `cells` squares alternating a and b.
    static std::shared_ptr<Texture> Checker(int cells = 8, Color a = Color::White(), Color b = Color::Gray(),
                                            int size = 256);
    // `stripes` bands across u, alternating a and b.
    static std::shared_ptr<Texture> Stripes(int stripes = 8, Color a = Color::White(), Color b = Color::Gray(),
                                            int size = 256);
    // Smooth value noise between a and b that tiles seamlessly; the same seed gives the same texture.
    static std::shared_ptr<Texture> Noise(uint32_t seed = 1, Color a = Color::Black(), Color b = Color::White(),
                                          int size = 256, int cells = 8);
    // `cells` x `cells` cells of `fill` outlined by `line`, `lineWidth` pixels wide.
    static std::shared_ptr<Texture> Grid(int cells = 8, Color line = Color::Black(), Color fill = Color::White(),
                                         int lineWidth = 2, int size = 256);

    int Width() const { return _image.Width; }
    int Height() const { return _image.Height; }
    const Image& Pixels() const;
    // Nearest texel with repeat wrapping; uv (0, 0) is the first texel of the first row.
    Color Sample(Vec2 uv) const;

    // Binds to a texture unit, uploading first if needed. Needs a current GL context.
    void Bind(int unit) const;
    // Binds this texture and `side` as the two layers of one array texture (a sampler2DArray:
    // layer 0 this, layer 1 the side), so that a surface showing either reads one texture. The
    // smaller of the two is stretched to the larger's size. Uploaded on first use and again
    // when the side changes.
    void BindWithSide(const std::shared_ptr<Texture>& side, int unit) const;
    // Makes the smaller mipmap levels now (painting first, if still to paint), so that the first
    // Bind only uploads: for a thread that gets a texture ready while the GL is busy elsewhere,
    // before anything else uses the texture. They are let go once uploaded.
    void MakeMipmaps() const;

private:
    Texture() = default;

    mutable Image _image;
    mutable std::vector<Image> _mipmaps;  // levels 1 and down, made ahead of the upload
    mutable std::function<void(Image&)> _paint;
    mutable uint64_t _gpuContext = 0;
    mutable unsigned _id = 0;
    mutable std::weak_ptr<Texture> _layeredSide;
    mutable uint64_t _layeredContext = 0;
    mutable unsigned _layeredId = 0;
};

}  // namespace hw

#include "game/content/ProceduralTextures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KeptFiles.h"
#include "engine/core/Log.h"
#include "game/platform/AppServices.h"

namespace hw::ProceduralTextures {

namespace {

using KeptFiles::Checksum;
using KeptFiles::Fnv;
using KeptFiles::Hex;
using KeptFiles::ReadAll;
using KeptFiles::WriteAll;

// Painted textures are kept across starts in the cache folder, so that a start does not paint
// them again. A file is named by its format and by what makes its picture: the game's version,
// the size, and a few texels painted afresh (a painter that changed misses its old picture); it
// holds a header, the pixels and their checksum. One that does not read back whole is painted
// over.
constexpr char CacheMagic[8] = {'H', 'W', 'T', 'E', 'X', '0', '0', '2'};
constexpr int Probes = 16;

// Straight into the image's pixels; whatever stops the read, the texture is painted over them
// (a cache that is not there is no fault).
bool ReadCached(const std::string& path, Image& image) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char header[sizeof CacheMagic + 8];
    uint64_t sum = 0;
    char beyond = 0;
    const bool read = ReadAll(fd, header, sizeof header) && std::memcmp(header, CacheMagic, sizeof CacheMagic) == 0 &&
                      ReadAll(fd, image.Pixels.data(), image.Pixels.size()) && ReadAll(fd, &sum, sizeof sum) &&
                      !ReadAll(fd, &beyond, 1);
    ::close(fd);
    if (!read) return false;
    uint32_t width = 0, height = 0;
    std::memcpy(&width, header + 8, 4);
    std::memcpy(&height, header + 12, 4);
    return static_cast<int>(width) == image.Width && static_cast<int>(height) == image.Height &&
           Checksum(image.Pixels.data(), image.Pixels.size()) == sum;
}

// Written beside its place and renamed over it, so a reader never sees half a file; a cache
// that cannot be written is said once and left alone.
void WriteCached(const std::string& path, const Image& image) {
    static std::atomic<bool> s_failed{false};
    static std::atomic<unsigned> s_counter{0};
    if (s_failed) return;
    // Folders made here are the owner's alone, as is all the game keeps.
    KeptFiles::MakePrivateFolder(std::filesystem::path(path).parent_path());
    std::string text(CacheMagic, sizeof CacheMagic);
    const auto width = static_cast<uint32_t>(image.Width), height = static_cast<uint32_t>(image.Height);
    text.append(reinterpret_cast<const char*>(&width), 4).append(reinterpret_cast<const char*>(&height), 4);
    text.append(reinterpret_cast<const char*>(image.Pixels.data()), image.Pixels.size());
    uint64_t sum = Checksum(image.Pixels.data(), image.Pixels.size());
    text.append(reinterpret_cast<const char*>(&sum), 8);
    std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(s_counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, text.data(), text.size());
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (written && ::rename(temp.c_str(), path.c_str()) == 0) return;
    if (fd >= 0) ::unlink(temp.c_str());
    if (!s_failed.exchange(true))
        Log::Info("Painted textures are not kept: can't write " + path + ": " + std::strerror(errno));
}

}  // namespace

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
        std::optional<std::string> cached;
        if (auto folder = AppServices::CacheFolder()) {
            // A few texels in a spread that no tiling repeats name the picture in the cache; the
            // format is in the name too, so that builds of two formats each keep their own files.
            const std::string version = AppServices::Version();
            uint64_t key = Fnv(KeptFiles::FnvStart, CacheMagic, sizeof CacheMagic);
            key = Fnv(key, version.data(), version.size());
            key = Fnv(key, &size, sizeof size);
            for (int i = 0; i < Probes; ++i) {
                const int col = (i * 97 + 13) % size, row = (i * 61 + 29) % size;
                Color c = colour((static_cast<float>(col) + 0.5f) / n, (static_cast<float>(row) + 0.5f) / n);
                const uint8_t texel[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
                key = Fnv(key, texel, sizeof texel);
            }
            cached = *folder + "/textures/" + Hex(key) + ".rgba";
        }
        if (cached && ReadCached(*cached, image)) return;
        // The room textures are painted on the way to the first frame: their rows are shared
        // out between a few threads (the painters are pure functions of u and v).
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxPaintThreads);
        if (threads == 1 || size < 64) {
            paintRows(0, size);
        } else {
            std::vector<std::thread> helpers;
            const int band = (size + threads - 1) / threads;
            for (int t = 1; t < threads; ++t) {
                const int from = std::min(size, t * band), to = std::min(size, (t + 1) * band);
                if (from < to) helpers.emplace_back(paintRows, from, to);
            }
            paintRows(0, std::min(size, band));
            for (std::thread& helper : helpers) helper.join();
        }
        if (cached) WriteCached(*cached, image);
    });
}

}  // namespace hw::ProceduralTextures

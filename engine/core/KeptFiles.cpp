/*
 * Helpers for cache files: hashing bytes, writing a hash as text, moving whole buffers through a
 * file descriptor and making folders. Hashes chain, since Fnv takes the value to go on from;
 * Checksum uses that for its tail.
 */
#include "engine/core/KeptFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace hw::KeptFiles {

uint64_t Fnv(uint64_t h, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}

// For 20 bytes this mixes in two words, then hands the last 4 bytes to Fnv. From eight bytes up
// the result differs from Fnv's, so the two can't be swapped for one another.
uint64_t Checksum(const uint8_t* data, size_t size) {
    uint64_t h = FnvStart;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 0x100000001B3ull;
    }
    return Fnv(h, data + i, size - i);
}

std::string Hex(uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first; 255 gives fourteen zeros and "ff".
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = digits[value & 15];
    return text;
}

bool ReadAll(int fd, void* into, size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early. The buffer may be partly filled by then.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* from, size_t size) {
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    // The parent comes first, so that it is created, and restricted, in its own right. Folders
    // that already exist keep their permissions.
    for (const auto& made : {folder.parent_path(), folder})
        if (std::filesystem::create_directories(made, ignored))
            std::filesystem::permissions(made, std::filesystem::perms::owner_all, ignored);
}

}  // namespace hw::KeptFiles

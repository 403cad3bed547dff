/*
 * Load and Store both reduce the two sources and the driver's strings to one Key, which names the
 * file and is checked again inside it, so the two must be given identical sources to meet. Load
 * lets Read verify the file before the bytes reach GL; Store fetches the bytes from a linked
 * program and puts them in place with a rename. SetFolder comes first, as without a folder nothing
 * is read or written. The state is shared without locks.
 */
#include "engine/render/ProgramBinaryCache.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/KeptFiles.h"
#include "engine/core/Log.h"

namespace hw::ProgramBinaryCache {

namespace {

using KeptFiles::Checksum;
using KeptFiles::Fnv;
using KeptFiles::Hex;
using KeptFiles::ReadAll;
using KeptFiles::WriteAll;

// Compared before anything else in the file is believed. A change to the layout needs another
// value here, or files of the old layout would be parsed as the new one.
constexpr char Magic[8] = {'H', 'W', 'P', 'R', 'G', '0', '0', '1'};
// Magic, the second hash, the binary's format and length; then the binary and its checksum.
constexpr size_t HeaderSize = sizeof Magic + 8 + 4 + 4;
// A binary beyond this is no program of ours.
constexpr uint32_t MaxBinary = 16u << 20;

std::optional<std::string> s_folder;
// Set by the first failed write, it stops later Stores, so the log gets one line and not one for
// each program. SetFolder clears it.
bool s_writeFailed = false;
unsigned s_counter = 0;

std::string GlText(GLenum name) {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// The two hashes of what makes a binary: the sources and the driver. The first names the file,
// the second, with another start, is checked inside it.
struct Key {
    uint64_t name = 0, check = 0;
};

Key KeyOf(const char* vertexSource, const char* fragmentSource) {
    std::string material = vertexSource;
    // The zero byte keeps the parts apart: without it the sources "ab" and "c" would hash like "a"
    // and "bc".
    material += '\0';
    material += fragmentSource;
    for (GLenum part : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        material += '\0';
        material += GlText(part);
    }
    return {Fnv(KeptFiles::FnvStart, material.data(), material.size()),
            Fnv(0x84222325CBF29CE4ull, material.data(), material.size())};
}

std::string PathOf(const Key& key) { return *s_folder + "/" + Hex(key.name) + ".glprog"; }

// The kept binary and its format, if the file holds one whole for this key.
bool Read(const Key& key, GLenum& format, std::vector<uint8_t>& binary) {
    // A missing file is the ordinary miss of a first start, so it is not logged.
    int fd = ::open(PathOf(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char header[HeaderSize];
    uint64_t check = 0, sum = 0;
    uint32_t storedFormat = 0, length = 0;
    char beyond = 0;
    bool read = ReadAll(fd, header, sizeof header) && std::memcmp(header, Magic, sizeof Magic) == 0;
    if (read) {
        // The fields follow the 8 bytes of Magic at offsets 8, 16 and 20, 24 bytes in all, in the
        // machine's own byte order. Store writes the same offsets.
        std::memcpy(&check, header + 8, 8);
        std::memcpy(&storedFormat, header + 16, 4);
        std::memcpy(&length, header + 20, 4);
        // The length is checked before the resize below, so a damaged header cannot ask for
        // gigabytes.
        read = check == key.check && length > 0 && length <= MaxBinary;
    }
    if (read) {
        binary.resize(length);
        // The one-byte read has to fail: the file must end right after the checksum, and a longer
        // one is refused.
        read = ReadAll(fd, binary.data(), length) && ReadAll(fd, &sum, sizeof sum) && !ReadAll(fd, &beyond, 1) &&
               Checksum(binary.data(), binary.size()) == sum;
    }
    ::close(fd);
    format = storedFormat;
    return read;
}

}  // namespace

void SetFolder(std::optional<std::string> folder) {
    s_folder = std::move(folder);
    s_writeFailed = false;
}

bool Keeping() {
    if (!s_folder) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

unsigned Load(const char* vertexSource, const char* fragmentSource) {
    if (!s_folder) return 0;
    GLenum format = 0;
    std::vector<uint8_t> binary;
    if (!Read(KeyOf(vertexSource, fragmentSource), format, binary)) return 0;
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    // GL reports a binary it does not accept through the link status, as for a failed link. The
    // empty program is then deleted, so that 0 is all the caller gets.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return 0;
}

void Store(unsigned program, const char* vertexSource, const char* fragmentSource) {
    if (!s_folder || s_writeFailed) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > MaxBinary) return;
    std::vector<uint8_t> binary(static_cast<size_t>(length));
    GLsizei got = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &got, &format, binary.data());
    if (got <= 0) return;
    // The driver may write fewer bytes than it announced; only those written are stored and
    // summed.
    binary.resize(static_cast<size_t>(got));

    // Folders made here are the owner's alone, as is all the game keeps.
    KeptFiles::MakePrivateFolder(*s_folder);
    const Key key = KeyOf(vertexSource, fragmentSource);
    char header[HeaderSize];
    const auto storedFormat = static_cast<uint32_t>(format), storedLength = static_cast<uint32_t>(binary.size());
    std::memcpy(header, Magic, sizeof Magic);
    std::memcpy(header + 8, &key.check, 8);
    std::memcpy(header + 16, &storedFormat, 4);
    std::memcpy(header + 20, &storedLength, 4);
    const uint64_t sum = Checksum(binary.data(), binary.size());
    const std::string path = PathOf(key);
    // The process id and the counter keep two running games, or two stores in one, from sharing a
    // temporary file. It lies in the same folder because rename cannot cross file systems.
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(s_counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, header, sizeof header) && WriteAll(fd, binary.data(), binary.size()) &&
                   WriteAll(fd, &sum, sizeof sum);
    // Closing can be the first to report a failed write, so it counts before the rename.
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (written && ::rename(temp.c_str(), path.c_str()) == 0) return;
    // Taken before unlink, which may change errno.
    const std::string why = std::strerror(errno);
    if (fd >= 0) ::unlink(temp.c_str());
    s_writeFailed = true;
    Log::Info("Linked programs are not kept: can't write " + path + ": " + why);
}

}  // namespace hw::ProgramBinaryCache

/*
 * Wraps one POSIX file descriptor for text that must reach the file whole: Open replaces whatever
 * was held before, Write needs an Open that succeeded, and a descriptor of -1 marks the closed
 * state.
 */
#include "engine/app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hw {

bool OutputFile::Open(const std::string& path, std::string& error) {
    Close();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // A file that existed keeps its mode through O_CREAT; an ordinary one is made owner-only.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) ::fchmod(fd, 0600);
    _fd = fd;
    _path = path;
    return true;
}

bool OutputFile::Write(std::string_view text, std::string& error) {
    if (_fd < 0) {
        error = "not open";
        return false;
    }
    // write() may take only part of the text: of 100 bytes with 60 written, the last 40 go round
    // again, and EINTR merely retries.
    while (!text.empty()) {
        ssize_t written = ::write(_fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? std::strerror(errno) : "nothing written";
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void OutputFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

}  // namespace hw

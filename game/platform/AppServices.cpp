/*
 * Connects the game to the desktop system: language, folders, text files and links. The static
 * overrides take precedence over the environment, which is read again on each call, so a setter
 * affects later calls only and paths already handed out stay as they were. File and link functions
 * report failure through their result and write the reason to the log. The statics have no lock,
 * so they should be set before other threads read them.
 */
#include "game/platform/AppServices.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "game/platform/Resources.h"

extern char** environ;

namespace hw {

std::string AppServices::s_persistentFolder;
// Has three states: none follows the environment, an empty string turns the cache off, and other
// text is the folder itself.
std::optional<std::string> AppServices::s_cacheFolder;
std::string AppServices::s_languageOverride;
bool AppServices::s_headless = false;

namespace {
// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Reads errno at the moment of the call, so it has to run before clean-up such as close or unlink
// can change it.
std::string ErrorText() { return std::strerror(errno); }

// "ru_RU.UTF-8" -> "ru"; "C" and "POSIX" carry no language.
std::string LanguageCode(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

// A write may take only part of the data, so the loop goes on from where it stopped: if 4 of 10
// bytes are taken, the next call starts at byte 4 with 6 left. A call interrupted by a signal is
// simply repeated.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Launched browsers are reaped on later calls so they do not linger as zombies.
std::vector<pid_t>& Launched() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapLaunched() {
    auto& pids = Launched();
    // With WNOHANG, waitpid gives 0 while the child still runs. Its pid means the child is now
    // reaped and -1 that it can't be waited for; either way the entry goes.
    std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool IsOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool http = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    std::size_t schemeLength = lower.rfind("https://", 0) == 0 ? 8 : 7;
    if (!http || url.size() <= schemeLength) return false;
    // No spaces or control characters: the link goes to another program as one argument.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would be
        // taken for control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}
}  // namespace

std::string AppServices::Version() {
#ifdef HATCHWORKS_VERSION
    return HATCHWORKS_VERSION;
#else
    return "0.1.0";
#endif
}

std::string AppServices::SystemLanguage() {
    static const std::map<std::string, std::string> names = {
        {"ar", "Arabic"},  {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},    {"el", "Greek"},
        {"en", "English"}, {"es", "Spanish"},   {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"},  {"ko", "Korean"},
        {"nb", "Norwegian"}, {"nl", "Dutch"},   {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
        {"ro", "Romanian"}, {"ru", "Russian"},  {"sk", "Slovak"},     {"sv", "Swedish"},   {"th", "Thai"},
        {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},   {"be", "Belarusian"},
    };
    if (!s_languageOverride.empty()) return s_languageOverride;
    // The first variable that is set decides, as the C library does for messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Env(variable);
        if (value.empty()) continue;
        auto it = names.find(LanguageCode(value));
        // A variable that is set but has no entry in the table ends the search too: with LC_ALL=C
        // the code is "c" and the answer is English, whatever LANG says.
        return it != names.end() ? it->second : "English";
    }
    return "English";
}

void AppServices::SetSystemLanguageOverride(const std::string& language) { s_languageOverride = language; }

std::string AppServices::DataFolder() { return Resources::AssetsRoot(); }

// Tries the override, then XDG_DATA_HOME, then the home folder, and only builds the path; it does
// not create the folder. An XDG_DATA_HOME of /data gives /data/hatchworks, while the override is
// used as it stands, with nothing appended.
std::string AppServices::PersistentFolder() {
    if (!s_persistentFolder.empty()) return s_persistentFolder;
    // A relative XDG_DATA_HOME is invalid and ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/hatchworks";
    std::string home = Env("HOME");
    if (home.empty()) {
        // The user database stands in when HOME is missing. The entry belongs to the C library and
        // a later call may overwrite it, so the path is copied at once.
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    // The last resort is relative, so it depends on the working directory.
    if (home.empty()) return ".hatchworks";
    return home + "/.local/share/hatchworks";
}

void AppServices::SetPersistentFolder(const std::string& folder) { s_persistentFolder = folder; }

std::optional<std::string> AppServices::CacheFolder() {
    if (s_cacheFolder) {
        if (s_cacheFolder->empty()) return std::nullopt;
        return s_cacheFolder;
    }
    std::string xdg = Env("XDG_CACHE_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/hatchworks";
    std::string home = Env("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
    }
    // Unlike PersistentFolder, this has no relative fallback, so callers must be ready to work
    // without a cache.
    if (home.empty()) return std::nullopt;
    return home + "/.cache/hatchworks";
}

void AppServices::SetCacheFolder(std::optional<std::string> folder) { s_cacheFolder = std::move(folder); }

// Returns the whole file or none, never a part. A file of exactly maxBytes is accepted; the limit
// is tested after each block, so up to 65536 bytes beyond it may be held for a moment.
std::optional<std::string> AppServices::ReadTextFile(const std::string& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an answer, not a fault; the caller decides what it means.
        if (errno != ENOENT) Log::Error("Can't read " + path + ": " + ErrorText());
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            Log::Error("Can't read " + path + ": " + ErrorText());
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > maxBytes) {
            // Also what ends an endless file (a device, a pipe that never closes).
            Log::Error("Can't read " + path + ": it holds more than " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// Writes a temporary file beside the target and renames it over the target. The rename is atomic
// within one file system, so a reader finds either the old text or the new one whole, and a
// failure before the rename leaves the old file untouched.
bool AppServices::WriteTextFile(const std::string& path, const std::string& text) {
    static std::atomic<unsigned> s_counter{0};
    // The process id keeps two running games apart and the atomic counter two threads of one game.
    std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(s_counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("Can't write " + path + ": " + ErrorText());
        return false;
    }
    // The data must reach the disk before the rename; otherwise a power loss could leave the final
    // name on an empty or partial file.
    bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string error = written ? "" : ErrorText();
    // Some file systems report a failed write only at close, so its result counts too. An earlier
    // error is kept, being nearer the cause.
    if (::close(fd) != 0 && written) {
        written = false;
        error = ErrorText();
    }
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) {
        written = false;
        error = ErrorText();
    }
    if (!written) {
        ::unlink(temp.c_str());
        Log::Error("Can't write " + path + ": " + error);
        return false;
    }
    // Sync the folder too, so the rename itself survives a power loss.
    std::string folder = std::filesystem::path(path).parent_path().string();
    // The new file is already in place here, so a failure to open or sync the folder does not
    // change the result.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AppServices::CreateFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    std::error_code ignored;
    // The folder's presence decides, not the result of create_directories, which is also false
    // when the folder already existed.
    if (std::filesystem::is_directory(path, ignored)) return true;
    Log::Error("Can't create folder " + path + ": " + (error ? error.message() : "a file is in the way"));
    return false;
}

bool AppServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    // The link check comes first, so a headless run refuses the same links as a normal one.
    if (s_headless) {
        Log::Info("Open URL: " + url);
        return true;
    }
    ReapLaunched();
    // An argument vector and no shell: the link can never be read as a command.
    std::string program = "xdg-open";
    std::string argument = url;
    // The call takes non-const char pointers, hence the local string copies; the null marks the
    // end of the list.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int result = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so the text comes from result and not from
    // errno. Success means only that the program was started, not that the link was opened.
    if (result != 0) {
        Log::Error("Can't open " + url + ": " + std::strerror(result));
        return false;
    }
    Launched().push_back(pid);
    return true;
}

void AppServices::SetHeadless(bool headless) { s_headless = headless; }
bool AppServices::Headless() { return s_headless; }

}  // namespace hw

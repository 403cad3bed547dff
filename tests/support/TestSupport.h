#pragma once
// Shared by the tests: a scratch folder that removes itself, a log recorder, and counting the
// objects of a scene by name.

#include <linux/capability.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hw::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hatchworks-test-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

// Makes file permissions hold for this process and what it runs, even as root (tests often run
// as root in containers, where a read-only file is writable anyway): drops the capabilities that
// override them. For a forked child only; it cannot be undone.
inline bool HonourFilePermissions() {
    if (::geteuid() != 0) return true;
    const int caps[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
    for (int cap : caps) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);  // also for programs it runs
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : caps)
        for (auto* set : {&data[cap / 32].effective, &data[cap / 32].permitted, &data[cap / 32].inheritable})
            *set &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

class LogRecorder {
public:
    LogRecorder() {
        _sink = Log::AddSink([this](LogLevel level, std::string_view line) { Lines.emplace_back(level, line); });
    }
    ~LogRecorder() { Log::RemoveSink(_sink); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::string> Errors() const { return Of(LogLevel::Error); }
    std::vector<std::string> Infos() const { return Of(LogLevel::Info); }
    // An info line exactly so; an error line containing `part`.
    bool Logged(const std::string& line) const { return Count(line) > 0; }
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& [level, text] : Lines)
            if (level == LogLevel::Info && text == line) ++count;
        return count;
    }
    bool LoggedError(const std::string& part) const {
        for (const auto& [level, text] : Lines)
            if (level == LogLevel::Error && text.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { Lines.clear(); }

    std::vector<std::pair<LogLevel, std::string>> Lines;

private:
    std::vector<std::string> Of(LogLevel level) const {
        std::vector<std::string> result;
        for (const auto& [lineLevel, text] : Lines)
            if (lineLevel == level) result.push_back(text);
        return result;
    }
    int _sink;
};

// The scene's objects of that name, the destroyed-but-not-yet-gone ones included.
inline std::vector<GameObject*> Named(const Scene& scene, const std::string& name) {
    std::vector<GameObject*> out;
    for (const auto& object : scene.Objects())
        if (object->Name() == name) out.push_back(object.get());
    return out;
}
inline int CountNamed(const Scene& scene, const std::string& name) {
    return static_cast<int>(Named(scene, name).size());
}

}  // namespace hw::test

#pragma once
// Shared by the platform tests: a scratch folder that removes itself, and a log recorder.

#include <linux/capability.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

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

}  // namespace hw::test

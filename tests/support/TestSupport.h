#pragma once
// Shared by the platform tests: a scratch folder that removes itself, and a log recorder.

#include <stdlib.h>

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

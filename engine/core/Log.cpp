/*
 * Sends each line to the console, if that is on, and then to every registered sink in order of id.
 * The sinks and the console switch are shared by the whole process and have no lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace hw::Log {
namespace {
// Built on first use, so even code running during static initialisation can log or add a sink.
std::map<int, LogSink>& Sinks() {
    static std::map<int, LogSink> sinks;
    return sinks;
}
int g_nextSink = 1;
bool g_console = true;

void Write(LogLevel level, std::string_view line) {
    if (g_console) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        // The explicit length is needed because a string_view need not end in a null.
        std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "ERROR: " : "", static_cast<int>(line.size()),
                     line.data());
    }
    // A sink may add or remove sinks; walk a copy.
    auto sinks = Sinks();
    for (auto& [id, sink] : sinks) sink(level, line);
}
}  // namespace

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }
int AddSink(LogSink sink) {
    int id = g_nextSink++;
    Sinks().emplace(id, std::move(sink));
    return id;
}
void RemoveSink(int id) { Sinks().erase(id); }
void SetConsole(bool enabled) { g_console = enabled; }

}  // namespace hw::Log

#pragma once
// The log: info and error lines. Sinks receive every line; by default info goes to stdout
// and errors to stderr. Diagnostic lines that tests and tools look for are written verbatim.

#include <functional>
#include <string>
#include <string_view>

namespace hw {

enum class LogLevel { Info, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {
void Info(std::string_view line);
void Error(std::string_view line);
// Adds a sink and returns its id; RemoveSink(id) takes it away.
int AddSink(LogSink sink);
void RemoveSink(int id);
// Turns the default console output on or off (headless runs with a log file keep it on).
void SetConsole(bool enabled);
}  // namespace Log

}  // namespace hw

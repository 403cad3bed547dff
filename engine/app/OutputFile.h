#pragma once
// A file a run writes: a dump at its end, the log all along, a screenshot. It is opened when the
// run starts, so that a path that cannot be written is refused before any work is done, and it
// is created owner-only, since dumps and logs hold the whole save.

#include <string>
#include <string_view>

namespace hw {

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile() { Close(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties the file; false and the reason when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _fd >= 0; }
    const std::string& Path() const { return _path; }
    // Appends all of the text; false and the reason when it did not all go.
    bool Write(std::string_view text, std::string& error);
    void Close();

private:
    int _fd = -1;
    std::string _path;
};

}  // namespace hw

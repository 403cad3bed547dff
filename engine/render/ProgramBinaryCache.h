#pragma once
// Linked GL programs kept across starts as the driver's own binaries, so that a start links no
// program an earlier start linked: a software GL sets its compiler up for the first program
// it compiles, which took longer than loading every program of the first frame.
//
// A file is named by a hash of both sources and of the driver (vendor, renderer and versions);
// it holds a header with a second hash of the same, the driver's binary and its checksum, and
// is written beside its place and renamed over it. A file that does not read back whole, that
// belongs to other sources or that the driver refuses (a driver of another build) gives no
// program: the caller builds it from source, and the file is written anew.
// Made and used on the thread whose GL context is current.

#include <optional>
#include <string>

namespace hw::ProgramBinaryCache {

// Where the binaries are kept; none (the default) keeps none.
void SetFolder(std::optional<std::string> folder);
// Whether programs are to be linked retrievable and stored: a folder is set and the GL gives
// binaries (a GL with its own shader cache switched off may give none).
bool Keeping();
// A program made from the kept binary of these sources, or 0.
unsigned Load(const char* vertexSource, const char* fragmentSource);
// Keeps the binary of a program linked from these sources with the retrievable hint set.
void Store(unsigned program, const char* vertexSource, const char* fragmentSource);

}  // namespace hw::ProgramBinaryCache

#pragma once
// What the caches kept across starts share: FNV hashes to name and check their files, reads and
// writes that go on until every byte is through, and folders that are the owner's alone.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace hw::KeptFiles {

constexpr uint64_t FnvStart = 0xCBF29CE484222325ull;

// FNV-1a over `size` bytes, from `h`.
uint64_t Fnv(uint64_t h, const void* data, size_t size);
// FNV's step over eight bytes at a time (a megabyte in an eighth of the time), the bytes beyond
// the last whole word one at a time.
uint64_t Checksum(const uint8_t* data, size_t size);
// Sixteen lower-case hex digits.
std::string Hex(uint64_t value);

// All `size` bytes from or to the file, unless it ends first or fails.
bool ReadAll(int fd, void* into, size_t size);
bool WriteAll(int fd, const void* from, size_t size);

// Makes `folder` and its parent where missing, each made here readable by its owner alone.
void MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace hw::KeptFiles

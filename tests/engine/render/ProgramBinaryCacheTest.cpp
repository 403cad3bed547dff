// Linked programs kept across starts: a restart links from the kept binaries and shows the same
// picture; a damaged file, another program's file under the name, or a binary the driver
// refuses is built from source again, shows the same picture and is written anew.

#include <sys/stat.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "RenderFixture.h"
#include "engine/render/ProgramBinaryCache.h"
#include "tests/support/TestSupport.h"

using namespace hw;
using hw::test::WindowTest;

using ProgramBinaries = WindowTest;

namespace {
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

ino_t Inode(const std::filesystem::path& file) {
    struct stat s {};
    return ::stat(file.c_str(), &s) == 0 ? s.st_ino : 0;
}

// Every kept file by name, with what it holds.
std::map<std::filesystem::path, std::string> Kept(const std::filesystem::path& folder) {
    std::map<std::filesystem::path, std::string> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) files[entry.path()] = Contents(entry.path());
    return files;
}
}  // namespace

TEST_F(ProgramBinaries, ARestartLinksFromTheKeptBinariesAndADamagedOneIsBuiltAgain) {
    test::TempFolder cache;
    const std::filesystem::path folder = cache.Path() / "programs";
    ProgramBinaryCache::SetFolder(folder.string());
    if (!ProgramBinaryCache::Keeping()) {
        ProgramBinaryCache::SetFolder(std::nullopt);
        GTEST_SKIP() << "this GL gives no program binaries";
    }
    // A lit floor in the sun's shadow of a box, and an unlit square: several programs.
    AddCamera({0, 4, -6}, {0, 0, 0}, Color(0.2f, 0.3f, 0.5f));
    AddMesh("Floor", Mesh::Plane({8, 8}), Material::Create(ShaderKind::Lit, Color(0.8f, 0.7f, 0.5f)), {0, 0, 0});
    AddMesh("Box", Mesh::Box({1, 1, 1}), Material::Create(ShaderKind::Lit, Color(0.3f, 0.6f, 0.9f)), {0, 0.5f, 0});
    AddMesh("Sign", Mesh::Quad({0.5f, 0.5f}), Material::Create(ShaderKind::Unlit, Color(1, 0.2f, 0.2f)), {2, 1, 0});
    AddSun({0.4f, -1, 0.3f});
    const Image built = Frame();
    const auto kept = Kept(folder);
    ASSERT_GE(kept.size(), 4u);
    EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // Loaded, not built: the same picture, and no file written again.
    std::map<std::filesystem::path, ino_t> inodes;
    for (const auto& [file, contents] : kept) inodes[file] = Inode(file);
    RestartRenderer();
    EXPECT_TRUE(Frame().Pixels == built.Pixels) << "the picture changed";
    for (const auto& [file, inode] : inodes) EXPECT_EQ(Inode(file), inode) << file;

    const std::filesystem::path victim = kept.begin()->first, other = std::next(kept.begin())->first;
    const std::string whole = kept.begin()->second;
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a flipped byte", [&] { std::string c = whole; c[c.size() / 2] ^= 0x5a; Write(victim, c); }},
        {"cut short", [&] { Write(victim, whole.substr(0, whole.size() / 2)); }},
        {"empty", [&] { Write(victim, ""); }},
        {"one byte more", [&] { Write(victim, whole + "x"); }},
        {"another program's file", [&] { Write(victim, kept.at(other)); }},
        // Our checksum made right again over the damaged binary: the driver itself must refuse it.
        {"a binary the driver refuses", [&] {
             std::string c = whole;
             const size_t binaryAt = 24, binaryLength = c.size() - binaryAt - 8;
             c[binaryAt + binaryLength / 2] ^= 0x5a;
             uint64_t h = 0xCBF29CE484222325ull;
             size_t i = 0;
             for (; i + 8 <= binaryLength; i += 8) {
                 uint64_t word = 0;
                 std::memcpy(&word, c.data() + binaryAt + i, 8);
                 h = (h ^ word) * 0x100000001B3ull;
             }
             for (; i < binaryLength; ++i) h = (h ^ static_cast<uint8_t>(c[binaryAt + i])) * 0x100000001B3ull;
             std::memcpy(c.data() + binaryAt + binaryLength, &h, 8);
             Write(victim, c);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply();
        RestartRenderer();
        EXPECT_TRUE(Frame().Pixels == built.Pixels) << "the picture changed";
        EXPECT_TRUE(Contents(victim) == whole) << "not written anew";
    }
    ProgramBinaryCache::SetFolder(std::nullopt);
}

// A folder that cannot be made keeps nothing and says so once; the programs build all the same.
TEST_F(ProgramBinaries, AFolderThatCannotBeWrittenKeepsNothing) {
    test::TempFolder cache;
    std::ofstream(cache / "blocked") << "a file";
    ProgramBinaryCache::SetFolder(cache / "blocked");
    if (!ProgramBinaryCache::Keeping()) {
        ProgramBinaryCache::SetFolder(std::nullopt);
        GTEST_SKIP() << "this GL gives no program binaries";
    }
    test::LogRecorder log;
    AddCamera({0, 4, -6}, {0, 0, 0}, Color(0.2f, 0.3f, 0.5f));
    AddMesh("Floor", Mesh::Plane({8, 8}), Material::Create(ShaderKind::Lit, Color(0.8f, 0.7f, 0.5f)), {0, 0, 0});
    const Image frame = Frame();
    EXPECT_GT(Brightness(PixelAt(frame, {0, 0, 0})), 100);
    EXPECT_EQ(log.Infos().size(), 1u);
    ProgramBinaryCache::SetFolder(std::nullopt);
}

/*
 * Checks how Resources turns a name into file text: which extension wins, what the levels override
 * replaces and which paths are refused. Each test reads a temporary tree built by the fixture, and
 * teardown resets the root and the override because both outlast a single test.
 */
#include "game/platform/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using test::LogRecorder;
using test::TempFolder;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = Resources::AssetsRoot();
        std::filesystem::path resources = _assets.Path() / "Resources";
        Write(resources / "Levels/88.json", "level 88");
        // Shares its stem with 88.json, so loading "Levels/88" shows which extension is tried
        // first.
        Write(resources / "Levels/88.txt", "level 88 as text");
        Write(resources / "gamemap.json", "map");
        Write(resources / "Locale/notes.txt", "notes");
        Write(resources / "README", "bare");
        // Lies beside Resources, so an escaping path would find a real file and a refusal cannot
        // be mistaken for a missing one.
        Write(_assets.Path() / "outside.json", "secret");
        Resources::SetAssetsRoot(_assets.Path().string());
    }
    void TearDown() override {
        Resources::SetAssetsRoot(_oldRoot);
        // The override test leaves its setting in place, and its folder object is already out of
        // scope by now.
        Resources::SetLevelsOverride("");
    }
    TempFolder _assets;
    std::string _oldRoot;
};

TEST_F(ResourcesTest, FindsJsonThenTextThenTheBareName) {
    EXPECT_EQ(Resources::Load("Levels/88"), "level 88");
    EXPECT_EQ(Resources::Load("gamemap"), "map");
    EXPECT_EQ(Resources::Load("Locale/notes"), "notes");
    EXPECT_EQ(Resources::Load("README"), "bare");
    EXPECT_EQ(Resources::Load("Levels/89"), std::nullopt);
    EXPECT_EQ(Resources::Load("Levels"), std::nullopt) << "a folder is not a resource";
}

TEST_F(ResourcesTest, LevelsOverrideStandsInForTheLevelsFolderOnly) {
    TempFolder levels;
    Write(levels.Path() / "88.json", "override 88");
    Resources::SetLevelsOverride(levels.Path().string());
    EXPECT_EQ(Resources::Load("Levels/88"), "override 88");
    EXPECT_EQ(Resources::Load("Levels/5"), std::nullopt) << "no fall back to the shipped levels";
    EXPECT_EQ(Resources::Load("gamemap"), "map");
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithAnError) {
    // In "Levels/../../outside" the first ".." cancels Levels and the second leaves Resources,
    // landing on outside.json; the backslash form must be refused likewise.
    for (const char* path : {"../outside", "Levels/../../outside", "..", "/etc/passwd", "Levels\\..\\..\\outside", ""}) {
        // A new recorder for each path ties the single expected error to that path.
        LogRecorder log;
        EXPECT_EQ(Resources::Load(path), std::nullopt) << path;
        EXPECT_EQ(log.Errors().size(), 1u) << path;
    }
    // A name that merely contains dots is fine.
    Write(_assets.Path() / "Resources/a..b.json", "dots");
    EXPECT_EQ(Resources::Load("a..b"), "dots");
}

}  // namespace
}  // namespace hw

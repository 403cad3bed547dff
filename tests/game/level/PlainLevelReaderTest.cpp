/*
 * Holds the strict level reader to the tolerant record reader. Each text goes through one helper,
 * which checks whether the strict reader takes it and, if so, that both readers arrive at the same
 * level. Hand-written texts mark the border of the plain form, and the shipped levels must all lie
 * inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/level/PlainLevelReader.h"
#include "game/platform/JsonRecord.h"

namespace hw {
namespace {

// Whatever the plain reader takes, it reads as the tolerant record reader does, which finds
// nothing to put right in it; whatever else it gives up on.
void ExpectAgreesWithTheRecordReader(const std::string& text, bool plain) {
    std::optional<LevelData> fast = ReadPlainLevel(text);
    EXPECT_EQ(fast.has_value(), plain) << text;
    // A refusal ends the check, as it does not mean that the text is bad: {"name":"room"} merely
    // has a key the strict reader does not know.
    if (!fast) return;
    JsonRead<LevelData> tolerant = ReadJsonRecord<LevelData>(text, "level", true);
    ASSERT_TRUE(tolerant.record.has_value()) << text;
    // Equal results are not enough. A text in which the tolerant reader has to mend something must
    // be refused by the strict one, or the fault would go unreported.
    EXPECT_EQ(tolerant.faults, 0) << text;
    EXPECT_EQ(ToJsonText(*fast), ToJsonText(*tolerant.record)) << text;
}

TEST(PlainLevelReaderTest, TakesTheEditorsFormAndGivesUpOnAnyOther) {
    struct Case {
        const char* text;
        bool plain;
    };
    // Refusals cover wrong types, numbers beyond an int such as 3000000000, values out of range,
    // unknown keys, wrong nesting and broken text. A width of 4 with one cell is refused too,
    // since 1 / 4 leaves no full row. Rotations may be negative, like -270, but 720 is too much.
    const Case cases[] = {
        {R"({"cells":[{"type":3,"rotation":90},{"type":0,"rotation":-270}],"doors":[{"direction":1,"status":2}],)"
         R"("width":2,"hideActiveObjects":true,"theme":3,"SizeType":1})", true},
        {R"({})", true},
        {R"({"width":1,"cells":[{}],"doors":[]})", true},
        // The last of a repeated key counts, a repeated list too.
        {R"({"width":5,"width":1,"cells":[{"type":1}],"cells":[{"type":2,"type":4}]})", true},
        {R"({"width":1,"cells":[{"type":1,"rotation":90.0}]})", false},
        {R"({"width":1,"cells":[{"type":1,"rotation":"90"}]})", false},
        {R"({"width":1,"cells":[{"type":1,"rotation":null}]})", false},
        {R"({"width":1,"cells":[{"type":1,"rotation":99999999999}]})", false},
        {R"({"width":1,"cells":[{"type":1,"rotation":3000000000}]})", false},
        {R"({"width":1,"cells":[{"type":1,"rotation":720}]})", false},
        {R"({"width":1,"cells":[{"type":9999}]})", false},
        {R"({"width":1,"cells":[7]})", false},
        {R"({"width":1,"cells":[{"type":1,"extra":[1]}]})", false},
        {R"({"width":1,"cells":{"type":1}})", false},
        {R"({"doors":[{"direction":3,"status":0}]})", false},
        {R"({"doors":[{"direction":1,"status":77}]})", false},
        {R"({"width":4,"cells":[{}]})", false},
        {R"({"name":"room"})", false},
        {R"({"hideActiveObjects":1})", false},
        {R"({"width":true})", false},
        {R"([{"width":1}])", false},
        {R"({"width":1} trailing)", false},
        {R"({"width":1,"cells":[{"type":1})", false},
        {"", false},
    };
    for (const Case& c : cases) ExpectAgreesWithTheRecordReader(c.text, c.plain);
}

TEST(PlainLevelReaderTest, TakesEveryShippedLevel) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HATCHWORKS_SOURCE_ASSETS "/Resources/Levels")) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // Adds the file's path to failures raised inside the helper, which knows only the text.
        SCOPED_TRACE(entry.path().string());
        ExpectAgreesWithTheRecordReader(text.str(), true);
        ++levels;
    }
    // Without this count an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(levels, 90);
}

}  // namespace
}  // namespace hw

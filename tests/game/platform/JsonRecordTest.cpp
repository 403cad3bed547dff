/*
 * Checks the mapping between C++ records and JSON text. A record names its keys once, in its
 * Fields template, and that list serves both writing and reading, so its order is the order in the
 * text. Reading is tolerant of values but strict about the text: an ill-typed value leaves the
 * default and counts as a fault, while text that is broken, too deep or no object at the top
 * yields nothing. The logged messages are checked along with the results.
 */
#include "game/platform/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using test::LogRecorder;
using ::testing::HasSubstr;

// The values have gaps, so a writer that used positions would show: Sleepy must become 5, not 2.
enum class Mood { Calm = 0, Angry = 2, Sleepy = 5 };

struct Point {
    // A default of -1 differs from the 0 of a blank int, so a kept default can be told from a
    // cleared field.
    int x = -1;
    int y = -1;
    bool operator==(const Point&) const = default;
    // Self can be deduced as const, which lets one list serve a writer that only reads the record
    // and a reader that fills it.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("x", self.x);
        field("y", self.y);
    }
};

// Declared in an order that is not alphabetical, so a sorted writer would show.
struct Sample {
    std::string name = "none";
    int count = 7;
    bool open = true;
    float speed = 1.5f;
    Mood mood = Mood::Calm;
    std::vector<int> ids{1, 2};
    std::array<float, 3> weights{0.5f, 0.5f, 0.5f};
    Point at;
    std::vector<Point> path;
    // Narrower than an int: it must be written as a number, not a character, and 256 or -1 must be
    // refused instead of wrapping round.
    std::uint8_t level = 3;
    bool operator==(const Sample&) const = default;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("name", self.name);
        field("count", self.count);
        field("open", self.open);
        field("speed", self.speed);
        field("mood", self.mood);
        field("ids", self.ids);
        field("weights", self.weights);
        field("at", self.at);
        field("path", self.path);
        field("level", self.level);
    }
};

TEST(JsonRecordTest, WritesKeysInDeclaredOrderWithEnumsAsNumbersAndShortFloats) {
    Sample s;
    s.name = "Hero";
    // The float nearest to 0.1 is about 0.10000000149; the writer must give the shortest form that
    // reads back to the same float, which is 0.1.
    s.speed = 0.1f;
    s.mood = Mood::Sleepy;
    s.weights = {0.25f, 1e-7f, -3.0f};
    s.at = {4, 2};
    s.path = {{1, 1}};
    EXPECT_EQ(ToJsonText(s),
              R"({"name":"Hero","count":7,"open":true,"speed":0.1,"mood":5,"ids":[1,2],)"
              R"("weights":[0.25,1e-07,-3.0],"at":{"x":4,"y":2},"path":[{"x":1,"y":1}],"level":3})");
}

TEST(JsonRecordTest, RoundTripsEveryFieldExactly) {
    Sample s;
    s.name = "Привет \"quoted\"\n";
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // spelled directly.
    s.count = -2147483647 - 1;
    s.open = false;
    s.mood = Mood::Angry;
    s.ids = {};
    s.at = {11, 7};
    s.path = {{0, 0}, {3, -4}};
    s.level = 255;
    // Floats that a short decimal form must still reproduce bit for bit.
    for (float f : {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, -0.0f, 16777217.0f}) {
        // The values include the largest float, the smallest normal and the smallest denormal one;
        // half of the last rounds to zero in the weights.
        s.speed = f;
        s.weights = {f, -f, f * 0.5f};
        auto back = FromJsonText<Sample>(ToJsonText(s), "sample");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, s) << f;
        // -0.0 equals 0.0, so the comparison above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back->speed), std::signbit(f));
    }
}

TEST(JsonRecordTest, AbsentKeysKeepDefaultsAndExtraKeysAreIgnored) {
    auto s = FromJsonText<Sample>(R"({"count":3,"unknown":[1,2,3],"at":{"y":9}})", "sample");
    ASSERT_TRUE(s.has_value());
    Sample expected;
    expected.count = 3;
    expected.at.y = 9;  // the nested record keeps its own defaults for absent keys too
    EXPECT_EQ(*s, expected);
}

TEST(JsonRecordTest, WrongTypesKeepTheFieldsDefault) {
    const Sample defaults;
    // Each text carries one ill-typed value; every field must read as the default.
    const char* cases[] = {
        R"({"name":5})",         R"({"count":"7"})",     R"({"count":1.5})",       R"({"count":true})",
        R"({"count":4294967296})", R"({"open":1})",      R"({"speed":"fast"})",    R"({"speed":null})",     R"({"speed":1e300})",     R"({"speed":-3.5e38})",
        R"({"mood":"Angry"})",   R"({"mood":1.0})",      R"({"ids":{"a":1}})",     R"({"weights":3})",
        R"({"at":[1,2]})",       R"({"path":{"x":1}})",  R"({"level":256})",       R"({"level":-1})",
    };
    // Several numbers fail on the field's limits: 4294967296 is 2 to the power of 32, 1e300 and
    // -3.5e38 exceed a float, 256 and -1 a byte. Others fail on their kind alone: 1.0 is no enum
    // value though it is whole, 1 is no bool and true no number.
    for (const char* text : cases) {
        auto s = FromJsonText<Sample>(text, "sample");
        ASSERT_TRUE(s.has_value()) << text;
        // Comparing the whole record also shows that the bad value left the other fields alone.
        EXPECT_EQ(*s, defaults) << text;
    }
}

TEST(JsonRecordTest, ArraysTolerateBadElementsAndOtherLengths) {
    // The default used for a bad element is that of the element type, 0 for an int, and not taken
    // from the field's own default list {1, 2}.
    auto s = FromJsonText<Sample>(R"({"ids":[4,"x",6],"weights":[2.0],"path":[{"x":1},7,{"y":2}]})", "sample");
    ASSERT_TRUE(s.has_value());
    // A bad element becomes a default element, so positions stay aligned.
    EXPECT_EQ(s->ids, (std::vector<int>{4, 0, 6}));
    // A short array fills the front; the rest keeps its defaults.
    EXPECT_EQ(s->weights, (std::array<float, 3>{2.0f, 0.5f, 0.5f}));
    // The middle 7 is no object and becomes a whole default point, while the points around it only
    // lack one key each.
    EXPECT_EQ(s->path, (std::vector<Point>{{1, -1}, {-1, -1}, {-1, 2}}));

    // A fixed array takes as many values as it has room for and drops the rest, here 4 and 5.
    auto longer = FromJsonText<Sample>(R"({"weights":[1,2,3,4,5]})", "sample");
    ASSERT_TRUE(longer.has_value());
    EXPECT_EQ(longer->weights, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
}

TEST(JsonRecordTest, UnreadableTextIsLoggedNamingWhatAndYieldsNothing) {
    struct Case {
        const char* text;
        const char* expectedInError;
    };
    // The first three fail to parse. The last two are valid JSON with something other than an
    // object at the top, which has its own message.
    const Case cases[] = {
        {R"({"count":)", "Levels/88"},
        {"", "Levels/88"},
        {R"({"count":1} trailing)", "Levels/88"},
        {R"([1,2,3])", "not a JSON object"},
        {R"("text")", "not a JSON object"},
    };
    for (const auto& c : cases) {
        LogRecorder log;
        EXPECT_FALSE(FromJsonText<Sample>(c.text, "Levels/88").has_value()) << c.text;
        ASSERT_EQ(log.Errors().size(), 1u) << c.text;
        EXPECT_THAT(log.Errors()[0], HasSubstr(c.expectedInError));
        EXPECT_THAT(log.Errors()[0], HasSubstr("Levels/88"));
    }
}

// A record that puts right what is out of range, as the stored records do.
struct Checked {
    int level = 1;
    std::vector<Point> path;
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("level", self.level);
        field("path", self.path);
    }
    // Runs after the fields have been read, as the order of the messages below shows. A level
    // outside 1 to 9 is replaced by the last argument, so 12 becomes 1.
    void Check(RecordCheck& check) { check.Range("level", level, 1, 9, 1); }
};

TEST(JsonRecordTest, EveryFaultIsCountedAndLoggedByItsPathAndManyAreSummedUp) {
    LogRecorder log;
    auto read = ReadJsonRecord<Checked>(R"({"level":12,"path":[{"x":1},{"x":"one"},7]})", "stored route");
    ASSERT_TRUE(read.record.has_value());
    EXPECT_EQ(read.record->level, 1);
    // In the second point x alone falls back, the third falls back as a whole; both end as {-1,
    // -1}. With the level that makes three faults.
    EXPECT_EQ(read.record->path, (std::vector<Point>{{1, -1}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(read.faults, 3);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "Can't read stored route as it is: path[1].x is not a whole number that fits; keeping its default",
                                "Can't read stored route as it is: path[2] is not an object; keeping its default",
                                "Can't read stored route as it is: level 12 is outside 1 to 9; using 1"}));
    // What the reader made of it reads again without a fault.
    EXPECT_EQ(ReadJsonRecord<Checked>(ToJsonText(*read.record), "again").faults, 0);

    LogRecorder many;
    std::string path = "[";
    // Builds thirty points whose x is a bool, one fault each, with a comma before each but the
    // first.
    for (int i = 0; i < 30; ++i) path += std::string(i ? "," : "") + "{\"x\":true}";
    auto flood = ReadJsonRecord<Checked>("{\"path\":" + path + "]}", "stored route");
    EXPECT_EQ(flood.faults, 30);
    // The messages logged one by one are followed by a single summary. Of 30 faults 22 are summed
    // up, so 8 are logged in full.
    ASSERT_EQ(many.Errors().size(), static_cast<std::size_t>(RecordReport::LoggedFaults) + 1);
    EXPECT_THAT(many.Errors().back(), HasSubstr("22 more faults"));
}

TEST(JsonRecordTest, TextNestedTooDeeplyIsRefusedUnparsed) {
    LogRecorder log;
    // Nesting this deep could exhaust the stack of a recursive parser, so the depth must be
    // checked before any parsing starts.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(deep, "deep").has_value());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr("nests deeper than 64"));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ParseJson(R"({"a":")" + std::string(1000, '[') + R"("})", "text").has_value());
}

TEST(JsonRecordTest, ParseJsonKeepsKeyOrder) {
    // A map that sorts its keys would write a, m, z.
    auto j = ParseJson(R"({"z":1,"a":2,"m":3})", "ordered");
    ASSERT_TRUE(j.has_value());
    EXPECT_EQ(j->dump(), R"({"z":1,"a":2,"m":3})");
}

TEST(JsonRecordTest, ParseJsonReadsWhatTheLibraryReadsAndFailsAsItDoes) {
    const char* texts[] = {
        R"({"cells":[{"type":1,"rotation":90},{"type":0,"rotation":0}],"width":11,"theme":2,"doors":[]})",
        R"([[], {}, [[1, 2], {"a": {"b": [true, false, null]}}], -7, 18446744073709551615, 2.5e-3, "\u0416\n"])",
        R"({"a": 1, "b": 2, "a": 3})",  // a repeated key keeps its place and its last value
        R"("just text")",
        R"(  42  )",
        R"({"deep": [[[[[[[[[[{"x": []}]]]]]]]]]]})",
    };
    for (const char* text : texts) {
        auto read = ParseJson(text, "sample");
        ASSERT_TRUE(read.has_value()) << text;
        const Json expected = Json::parse(text);
        EXPECT_EQ(*read, expected) << text;
        // The dump is compared as well because 1 and 1.0 count as equal but are written
        // differently.
        EXPECT_EQ(read->dump(), expected.dump()) << text;
    }
    for (const char* broken : {R"({"a": 1,})", R"([1, 2)", R"({"a" 1})", "", R"({"a": 1} trailing)"}) {
        LogRecorder log;
        EXPECT_FALSE(ParseJson(broken, "broken.json").has_value()) << broken;
        std::string why;
        // Provokes the library's own exception to learn its message, so the test does not
        // hard-code wording that may differ between library versions. The log must carry that
        // message unchanged after the name of the text.
        try {
            const Json ignored = Json::parse(broken);
        } catch (const nlohmann::json::exception& e) {
            why = e.what();
        }
        ASSERT_EQ(log.Errors().size(), 1u) << broken;
        EXPECT_EQ(log.Errors()[0], "Can't parse broken.json: " + why);
    }
}

}  // namespace
}  // namespace hw

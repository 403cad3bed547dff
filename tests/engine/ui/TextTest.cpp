/*
 * Follows text from bytes to placed glyphs: UTF-8 decoding, the font's glyphs in the atlas, line
 * breaking, and finally the Text widget's alignment, scaling and shrinking. The first three parts
 * call the decoder and the shared atlas directly, with no runtime. The widget tests use the
 * fixture and read PlacedGlyphs, which gives screen rectangles for the current text, settings and
 * screen size without a tick. Sizes are compared with measurements from the same font, so no glyph
 * metrics are written down here.
 */
#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/Utf8.h"

namespace hw::test {
namespace {

// Each byte that cannot be part of a valid sequence becomes its own U+FFFD, and decoding resumes
// at the next byte. So E2 82 followed by A gives two replacements and then the A, instead of
// swallowing the letter.
TEST(Utf8, DecodesAndReplacesBrokenBytesOneByOne) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // Some literals are split in two because a hex escape takes every hex digit that follows:
    // without the split, the b or A after it would be read as part of the byte.
    const Case cases[] = {
        {"Hi", U"Hi"},
        {"\xD0\x9F\xD1\x80\xD0\xB8", U"При"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\x80" "b", U"a\uFFFDb"},             // stray continuation byte
        {"\xD0", U"\uFFFD"},                    // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xE2\x82" "A", U"\uFFFD\uFFFDA"},     // broken sequence, the next letter survives
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

// Having a glyph entry is not enough: its atlas region must also contain ink, or the text would
// lay out correctly and draw nothing.
TEST(FontAtlas, HasLatinAndCyrillicGlyphsWithInk) {
    const UiAtlas& atlas = UiAtlas::Get();
    const Font& font = atlas.DefaultFont();
    // An assertion rather than an expectation, so a machine without the font reports that one
    // cause instead of a failure for every letter.
    ASSERT_TRUE(font.Loaded()) << "DejaVu Sans missing (fonts-dejavu-core)";
    for (char32_t c : DecodeUtf8("AZaz09ÄéŁАЯаяЁёЇїЎў«»—…№")) {
        EXPECT_TRUE(font.HasGlyph(c)) << static_cast<uint32_t>(c);
        const Font::Glyph* g = font.Find(c);
        ASSERT_NE(g, nullptr);
        // The glyph's atlas region must hold coverage, not an empty box.
        int inked = 0;
        // Steps are half a texel in both directions, so one texel is counted about four times.
        // More than 4 hits therefore means ink in more than a single texel.
        for (float u = g->Uv.X; u < g->Uv.XMax(); u += 0.5f / UiAtlas::Width)
            for (float v = g->Uv.Y; v < g->Uv.YMax(); v += 0.5f / static_cast<float>(atlas.Height()))
                inked += atlas.CoverageAt({u, v}) > 128 ? 1 : 0;
        EXPECT_GT(inked, 4) << static_cast<uint32_t>(c);
    }
    // Distinct letters get distinct places.
    EXPECT_NE(font.Find(U'Я')->Uv, font.Find(U'R')->Uv);
    // A character outside the font reports no glyph, yet Find still returns the one for '?', the
    // same pointer, so such text shows a mark instead of vanishing.
    EXPECT_FALSE(font.HasGlyph(U'\u4E2D'));
    EXPECT_EQ(font.Find(U'\u4E2D'), font.Find(U'?')) << "missing glyphs show as '?'";
}

TEST(FontLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    const Font& font = UiAtlas::Get().DefaultFont();
    float size = 40;
    // Room for exactly two words, plus one unit so that rounding cannot push the second word out.
    // Four words then make two lines, and the space at the break belongs to neither.
    float width = font.MeasureWidth(U"Привет мир", size) + 1;
    auto lines = font.BreakLines(U"Привет мир Привет мир", size, width, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"Привет мир");
    EXPECT_EQ(lines[1], U"Привет мир");

    // Two newlines in a row keep an empty line between the words, so blank lines in a message
    // survive.
    lines = font.BreakLines(U"one\n\ntwo", size, 1000, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], U"");

    // Three letters fit on a line, so the eight W's with no space to break at split into 3, 3 and
    // 2.
    float narrow = font.MeasureWidth(U"WWW", size) + 1;
    lines = font.BreakLines(U"WWWWWWWW", size, narrow, true);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) EXPECT_LE(font.MeasureWidth(line, size), narrow);

    // A width of 10 is far too small for the text, so a single line shows that the width is
    // ignored when wrapping is off.
    EXPECT_EQ(font.BreakLines(U"a b c d e", size, 10, false).size(), 1u) << "no wrapping when off";
}

using TextWidgetTest = UiTest;

// Every alignment keeps the glyphs of a fitting text inside its rectangle, at the side it names.
TEST_F(TextWidgetTest, GlyphsStayInsideTheRectForEveryAlignment) {
    RectTransform& rect = Widget("MessageText", {0.5f, 0.5f}, {600, 300});
    auto* text = rect.gameObject().AddComponent<Text>();
    text->SetText("Сундук открыт! The chest is open.");
    text->FontSize = 40;
    const HorizontalAlignment hs[] = {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right};
    const VerticalAlignment vs[] = {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom};
    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1024, 768}}) {
        SetScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Rect box = rect.ScreenRect();
        for (auto h : hs)
            for (auto v : vs) {
                text->HorizontalAlign = h;
                text->VerticalAlign = v;
                auto glyphs = text->PlacedGlyphs();
                SCOPED_TRACE(testing::Message() << screen.x << " h" << int(h) << " v" << int(v));
                // The text has 28 characters besides its spaces, so more than 20 glyphs shows that
                // it was not cut short.
                ASSERT_GT(glyphs.size(), 20u);
                // Starts from inverted extremes so that the first glyph sets all four sides.
                float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
                for (auto& g : glyphs) {
                    left = std::min(left, g.Screen.X);
                    right = std::max(right, g.Screen.XMax());
                    bottom = std::min(bottom, g.Screen.Y);
                    top = std::max(top, g.Screen.YMax());
                }
                EXPECT_GE(left, box.X - 1);
                EXPECT_LE(right, box.XMax() + 1);
                EXPECT_GE(bottom, box.Y - 1);
                EXPECT_LE(top, box.YMax() + 1);
                // Slack is the room left over once the ink is placed. A centred text would leave
                // about half of it on each side, so less than a quarter on the named side tells
                // real alignment from centring. Center and Middle are only checked for staying
                // inside the box.
                float slackX = box.Width - (right - left), slackY = box.Height - (top - bottom);
                if (h == HorizontalAlignment::Left) {
                    EXPECT_LT(left - box.X, slackX * 0.25f);
                }
                if (h == HorizontalAlignment::Right) {
                    EXPECT_LT(box.XMax() - right, slackX * 0.25f);
                }
                if (v == VerticalAlignment::Top) {
                    EXPECT_LT(box.YMax() - top, slackY * 0.25f);
                }
                if (v == VerticalAlignment::Bottom) {
                    EXPECT_LT(bottom - box.Y, slackY * 0.25f);
                }
            }
    }
}

TEST_F(TextWidgetTest, FontSizeScalesWithTheCanvas) {
    RectTransform& rect = Widget("CoinsText", {0.5f, 0.5f}, {400, 100});
    auto* text = rect.gameObject().AddComponent<Text>();
    text->SetText("H");
    float tall = text->PlacedGlyphs().at(0).Screen.Height;
    SetScreen(960, 540);
    // 960x540 halves both sides of the 1920x1080 screen, so the scale is 0.5 under any blend of
    // width and height.
    EXPECT_NEAR(text->PlacedGlyphs().at(0).Screen.Height, tall * 0.5f, 0.01f);
    text->SetText("");
    EXPECT_TRUE(text->PlacedGlyphs().empty());
}

// A text that shrinks to fit keeps a word too long for its box whole, on one line and inside the
// box, and stops shrinking at its floor; a text that fits keeps its size.
TEST_F(TextWidgetTest, ShrinkToFitDrawsALongWordSmallerInsteadOfBreakingIt) {
    RectTransform& rect = Widget("UseLabel", {0.5f, 0.5f}, {200, 100});
    auto* text = rect.gameObject().AddComponent<Text>();
    text->FontSize = 44;
    text->ShrinkToFit = true;
    // Bounding box of the current glyphs in screen pixels. It only makes sense for text that has
    // glyphs: with none, the starting extremes would give a hugely negative size.
    auto extent = [&] {
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (auto& g : text->PlacedGlyphs()) {
            left = std::min(left, g.Screen.X);
            right = std::max(right, g.Screen.XMax());
            bottom = std::min(bottom, g.Screen.Y);
            top = std::max(top, g.Screen.YMax());
        }
        return Rect{left, bottom, right - left, top - bottom};
    };
    text->SetText("Use");
    // The height of a short word at full size serves as the measure of one line in the checks
    // below.
    const float fits = extent().Height;
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        text->Wrap = wrap;
        text->SetText("Использовать");
        const Rect box = rect.ScreenRect(), word = extent();
        EXPECT_GE(word.X, box.X - 1);
        EXPECT_LE(word.XMax(), box.XMax() + 1);
        // The 1.3 allows for letters of different heights but not for a second line, so a broken
        // word would fail here.
        EXPECT_LT(word.Height, fits * 1.3f) << "one line";
        text->SetText("Использовать Использовать");
        // Two words may take two lines when wrapping is on, hence 2.6, but must still shrink onto
        // one line when it is off.
        EXPECT_LT(extent().Height, fits * (wrap ? 2.6f : 1.3f));
    }
    text->Wrap = false;
    // The floor is a fraction of the font size: 44 may drop only to 39.6. That is still too wide
    // for the 200 unit box, so the word is expected to stick out.
    text->MinShrink = 0.9f;
    text->SetText("Использовать");
    EXPECT_GT(extent().Width, rect.ScreenRect().Width) << "no smaller than its floor";
    text->SetText("Use");
    // Back to the first height, so neither the floor nor the earlier shrinking affects a text that
    // fits.
    EXPECT_NEAR(extent().Height, fits, 0.01f);
}

}  // namespace
}  // namespace hw::test

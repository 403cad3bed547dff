/*
 * Bakes the glyphs of a TrueType file into a band of rows in a one-byte-per-pixel atlas, then uses
 * their measures to break text into lines and place it in a box. Bake fills _glyphs in ascending
 * code point order, which the binary searches in HasGlyph and Find depend on. Layout calls
 * BreakLines and then walks a pen along each line, and both take their widths from the same
 * advances. Measures are stored at BakeSize and scaled to the size asked for; y points up.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>


// Static linkage keeps these copies of stb private to this file.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace hw {

namespace {

// Both ends are included.
struct Range {
    char32_t first, last;
};
// Latin (with Latin-1 and Extended-A), Cyrillic, general punctuation, and a few signs.
constexpr Range BakedRanges[] = {{0x20, 0x7E},     {0xA0, 0x17F},   {0x400, 0x4FF},
                                 {0x2010, 0x2027}, {0x20AC, 0x20AC}, {0x2116, 0x2116},
                                 {0xFFFD, 0xFFFD}};

// A no-break space is not counted, so it stays inside its word and no line wraps there.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

}  // namespace

bool Font::Bake(const std::string& ttfPath, uint8_t* atlas, int atlasWidth, int atlasHeight, int rowOffset,
                int height, std::string& problem) {
    _glyphs.clear();
    // In one read: a character at a time made reading the font a noticeable part of start-up.
    std::ifstream file(ttfPath, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> ttf;
    // The file is opened at its end, so the position is its size. A missing or empty file leaves
    // ttf empty, which is checked before stb looks at the data.
    if (const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1; size > 0) {
        ttf.resize(static_cast<size_t>(size));
        file.seekg(0);
        if (!file.read(reinterpret_cast<char*>(ttf.data()), size)) ttf.clear();
    }
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        problem = "Font '" + ttfPath + "' could not be read; texts will not draw (install fonts-dejavu-core)";
        return false;
    }

    // Only code points the font really has; the rest fall back to "?" at layout.
    std::vector<int> codepoints;
    // Glyphs are stored in the order met here, so the ranges must stay ascending and must not
    // overlap, or the binary searches would miss entries.
    for (const Range& range : BakedRanges)
        for (char32_t c = range.first; c <= range.last; ++c)
            if (c == U' ' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) codepoints.push_back(static_cast<int>(c));
    // Runs parallel to codepoints and starts zeroed, so an entry that stb does not fill has an
    // empty box.
    std::vector<stbtt_packedchar> packed(codepoints.size());

    stbtt_pack_context context;
    uint8_t* region = atlas + static_cast<size_t>(rowOffset) * static_cast<size_t>(atlasWidth);
    // The region starts rowOffset rows down and has the atlas width as its stride, so rows above
    // it are not touched. The 2 pixels of padding keep filtered glyphs from picking up their
    // neighbours.
    if (!stbtt_PackBegin(&context, region, atlasWidth, height, atlasWidth, 2, nullptr)) {
        problem = "Font atlas could not be set up";
        return false;
    }
    stbtt_pack_range range{};
    range.font_size = BakeSize;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    int fitted = stbtt_PackFontRanges(&context, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&context);
    // Not fatal: the measures and the glyphs that did fit are still stored below, though the
    // result is false.
    if (!fitted) problem = "Font '" + ttfPath + "' does not fit its atlas region; some glyphs are missing";

    // The same scale stb uses to draw the packed glyphs, so line measures and glyph boxes agree.
    // The descent comes out negative for a font that reaches below the baseline.
    float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = static_cast<float>(ascent) * scale;
    _descent = static_cast<float>(descent) * scale;
    _lineGap = static_cast<float>(lineGap) * scale;

    auto w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g{};
        // Packed positions count from the top of the region, so rowOffset is added before dividing
        // by the full atlas height: row 10 of a region starting at 512 in a 1024-row atlas gives
        // 522 / 1024.
        g.Uv = {p.x0 / w, (static_cast<float>(rowOffset) + p.y0) / h, (p.x1 - p.x0) / w, (p.y1 - p.y0) / h};
        g.X0 = p.xoff;
        g.X1 = p.xoff2;
        // A glyph from 20 above the baseline to 5 below it has yoff -20 and yoff2 5, which become
        // Y1 = 20 and Y0 = -5.
        g.Y0 = -p.yoff2;  // stb measures down from the baseline
        g.Y1 = -p.yoff;
        g.Advance = p.xadvance;
        _glyphs.push_back({static_cast<char32_t>(codepoints[i]), g});
    }
    return fitted != 0;
}

// Unlike Find, this does not fall back to the question mark, so it tells whether the character
// itself was baked.
bool Font::HasGlyph(char32_t c) const {
    auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), c,
                               [](const Entry& e, char32_t value) { return e.codepoint < value; });
    return it != _glyphs.end() && it->codepoint == c;
}

// Null only when neither the character nor the question mark was baked. The pointer leads into
// _glyphs and does not outlive the next Bake.
const Font::Glyph* Font::Find(char32_t c) const {
    for (char32_t candidate : {c, U'?'}) {
        auto it = std::lower_bound(_glyphs.begin(), _glyphs.end(), candidate,
                                   [](const Entry& e, char32_t value) { return e.codepoint < value; });
        if (it != _glyphs.end() && it->codepoint == candidate) return &it->glyph;
    }
    return nullptr;
}

float Font::Advance(char32_t c, float size) const {
    const Glyph* g = Find(c);
    return g ? g->Advance * size / BakeSize : 0.0f;
}

// A plain sum without kerning, so the widths of parts add up to the width of the whole. BreakLines
// relies on this when it adds up tokens.
float Font::MeasureWidth(std::u32string_view text, float size) const {
    float width = 0;
    for (char32_t c : text) width += Advance(c, size);
    return width;
}

// Returns at least one line, even for empty text, and keeps empty paragraphs: a text ending in a
// newline gets an empty last line. A width of 0 or less turns wrapping off.
std::vector<std::u32string> Font::BreakLines(std::u32string_view text, float size, float width, bool wrap) const {
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string_view paragraph = text.substr(start, end == std::u32string_view::npos ? end : end - start);
        if (!wrap || width <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::u32string line;
            float lineWidth = 0;
            bool firstLine = true;
            // Trailing spaces are dropped so that they do not shift centred or right-aligned
            // lines.
            auto flush = [&] {
                while (!line.empty() && IsSpace(line.back())) line.pop_back();
                lines.push_back(std::move(line));
                line.clear();
                lineWidth = 0;
                firstLine = false;
            };
            size_t i = 0;
            while (i < paragraph.size()) {
                // A token is a run of spaces or a run of other characters. With every advance 20
                // and a width of 100, "aa bbb cc" breaks before "bbb" (60 + 60) and again before
                // "cc" (80 + 40), giving three lines.
                bool spaces = IsSpace(paragraph[i]);
                size_t j = i;
                while (j < paragraph.size() && IsSpace(paragraph[j]) == spaces) ++j;
                std::u32string_view token = paragraph.substr(i, j - i);
                i = j;
                float tokenWidth = MeasureWidth(token, size);
                if (spaces) {
                    // Spaces where a line wrapped would only indent the next line.
                    if (!line.empty() || firstLine) {
                        line += token;
                        lineWidth += tokenWidth;
                    }
                    continue;
                }
                if (lineWidth + tokenWidth > width && !line.empty()) flush();
                if (tokenWidth <= width) {
                    line += token;
                    lineWidth += tokenWidth;
                    continue;
                }
                // A word wider than a whole line is split between characters. The check for an
                // empty line puts at least one character on each line, so even a box narrower than
                // a glyph gets through the word.
                for (char32_t c : token) {
                    float advance = Advance(c, size);
                    if (lineWidth + advance > width && !line.empty()) flush();
                    line.push_back(c);
                    lineWidth += advance;
                }
            }
            flush();
        }
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<Font::PlacedGlyph> Font::Layout(std::u32string_view text, float size, const Rect& box, HorizontalAlignment h,
                                            VerticalAlignment v, bool wrap, float lineSpacing) const {
    std::vector<PlacedGlyph> placed;
    if (!Loaded() || size <= 0 || text.empty()) return placed;
    std::vector<std::u32string> lines = BreakLines(text, size, box.Width, wrap);
    float lineHeight = LineHeight(size) * lineSpacing;
    // The first line takes ascent minus descent, and each further one adds a line height: with
    // ascent 15, descent -5 and line height 24, three lines take 20 + 48 = 68. BreakLines never
    // returns an empty list, so the subtraction cannot wrap around.
    float blockHeight = Ascent(size) - Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
    float top = v == VerticalAlignment::Top      ? box.YMax()
                : v == VerticalAlignment::Middle ? box.Center().y + blockHeight * 0.5f
                                                 : box.Y + blockHeight;
    float k = size / BakeSize;
    for (size_t i = 0; i < lines.size(); ++i) {
        float baseline = top - Ascent(size) - lineHeight * static_cast<float>(i);
        float lineWidth = MeasureWidth(lines[i], size);
        // A line wider than the box is not cut: centred it sticks out equally on both sides,
        // right-aligned it sticks out on the left.
        float pen = h == HorizontalAlignment::Left     ? box.X
                    : h == HorizontalAlignment::Center ? box.Center().x - lineWidth * 0.5f
                                                       : box.XMax() - lineWidth;
        for (char32_t c : lines[i]) {
            const Glyph* g = Find(c);
            if (!g) continue;
            // A glyph without area, such as a space, gets no quad but still moves the pen.
            if (g->X1 > g->X0 && g->Y1 > g->Y0)
                placed.push_back({c, {pen + g->X0 * k, baseline + g->Y0 * k, (g->X1 - g->X0) * k, (g->Y1 - g->Y0) * k},
                                  g->Uv});
            pen += g->Advance * k;
        }
    }
    return placed;
}

}  // namespace hw

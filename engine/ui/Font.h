#pragma once
// Glyph metrics and layout of one TrueType font baked into a region of the interface atlas
// (stb_truetype), at BakeSize pixels; other sizes scale the baked glyphs. The baked set is
// Basic Latin, Latin-1, Latin Extended-A, Cyrillic and a few punctuation marks.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignment.h"

namespace hw {

class Font {
public:
    static constexpr float BakeSize = 48.0f;

    struct Glyph {
        Rect Uv;           // in the atlas, 0..1; Y is the glyph's top edge
        float X0, Y0, X1, Y1;  // quad relative to the pen on the baseline, y up, at BakeSize
        float Advance;
    };
    struct PlacedGlyph {
        char32_t Codepoint;
        Rect Screen;  // pixels
        Rect Uv;
    };

    // Bakes `ttfPath` into rows [rowOffset, rowOffset + height) of an 8-bit atlas `atlasWidth`
    // wide and `atlasHeight` high. False, with the reason in `problem`, when the font cannot be
    // read (the font then has no glyphs and texts draw nothing) or does not fit. It logs
    // nothing, so that it may run on any thread.
    bool Bake(const std::string& ttfPath, uint8_t* atlas, int atlasWidth, int atlasHeight, int rowOffset, int height,
              std::string& problem);

    bool Loaded() const { return !_glyphs.empty(); }
    bool HasGlyph(char32_t c) const;
    // The glyph for `c`, or the replacement glyph ("?") when the font lacks it.
    const Glyph* Find(char32_t c) const;

    float Ascent(float size) const { return _ascent * size / BakeSize; }
    float Descent(float size) const { return _descent * size / BakeSize; }  // negative
    float LineHeight(float size) const { return (_ascent - _descent + _lineGap) * size / BakeSize; }
    float Advance(char32_t c, float size) const;
    float MeasureWidth(std::u32string_view text, float size) const;

    // Splits text into lines at '\n' and, when wrapping, at spaces before a line would run
    // past `width` (a single word longer than the width is broken between letters).
    std::vector<std::u32string> BreakLines(std::u32string_view text, float size, float width, bool wrap) const;
    // Places the glyphs of `text` in `box` (pixels); lines that do not fit still draw,
    // overflowing the box as aligned.
    std::vector<PlacedGlyph> Layout(std::u32string_view text, float size, const Rect& box, HorizontalAlignment h,
                                    VerticalAlignment v, bool wrap, float lineSpacing = 1.0f) const;

private:
    struct Entry {
        char32_t codepoint;
        Glyph glyph;
    };
    std::vector<Entry> _glyphs;  // sorted by code point
    float _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace hw

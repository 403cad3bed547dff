/*
 * Turns a string into glyph quads. SetText keeps the text both as given and decoded; measuring and
 * layout use the decoded form. Populate asks PlacedGlyphs for the glyph rectangles, which first
 * settles the size through FittedSize, then rotates each one into the draw list.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace hw {

void Text::SetText(std::string text) {
    // Decoded before the move, which leaves the argument's content unspecified.
    _decoded = DecodeUtf8(text);
    _text = std::move(text);
}

float Text::FittedSize(float size, float width) const {
    if (!ShrinkToFit || width <= 0 || _decoded.empty()) return size;
    const Font& font = UiAtlas::Get().DefaultFont();
    float widest = 0;
    if (Wrap) {
        size_t start = 0;
        // Start may equal the length, which measures one last empty word; the next start then lies
        // past the end and stops the loop.
        while (start <= _decoded.size()) {
            size_t end = _decoded.find_first_of(U" \n", start);
            if (end == std::u32string::npos) end = _decoded.size();
            widest = std::max(widest, font.MeasureWidth(std::u32string_view(_decoded).substr(start, end - start), size));
            start = end + 1;
        }
    } else {
        widest = font.MeasureWidth(_decoded, size);
    }
    if (widest <= width) return size;
    // Takes width as proportional to size: at size 36 with 150 pixels of text in 100, the result
    // is 24. With MinShrink 0.5 it stops at 18, so very long text can still overflow.
    return std::max(size * std::clamp(MinShrink, 0.0f, 1.0f), size * width / widest);
}

std::vector<Font::PlacedGlyph> Text::PlacedGlyphs(const WidgetPlacement& placement) const {
    const float size = FittedSize(FontSize * placement.Scale, placement.Screen.Width);
    return UiAtlas::Get().DefaultFont().Layout(_decoded, size, placement.Screen, HorizontalAlign, VerticalAlign, Wrap,
                                               LineSpacing);
}

void Text::Populate(UiDrawList& list, const WidgetPlacement& placement) const {
    if (_decoded.empty()) return;
    Vec2 pivot = placement.Pivot;
    float angle = placement.Rotation * Deg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    // Layout is done unrotated, then each corner turns about the widget's pivot: at 90 degrees a
    // point 10 to the right of it ends 10 above.
    auto turn = [&](Vec2 p) {
        Vec2 d = p - pivot;
        return Vec2{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    };
    for (const Font::PlacedGlyph& glyph : PlacedGlyphs(placement)) {
        const Rect& r = glyph.Screen;
        Vec2 corners[4] = {turn({r.X, r.Y}), turn({r.XMax(), r.Y}), turn({r.XMax(), r.YMax()}), turn({r.X, r.YMax()})};
        list.AddQuad(corners, glyph.Uv, Color);
    }
}

}  // namespace hw

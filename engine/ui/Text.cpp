#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace hw {

void Text::SetText(std::string text) {
    _decoded = DecodeUtf8(text);
    _text = std::move(text);
}

std::vector<Font::PlacedGlyph> Text::PlacedGlyphs(const WidgetPlacement& placement) const {
    return UiAtlas::Get().DefaultFont().Layout(_decoded, FontSize * placement.Scale, placement.Screen, HorizontalAlign,
                                               VerticalAlign, Wrap, LineSpacing);
}

void Text::Populate(UiDrawList& list, const WidgetPlacement& placement) const {
    if (_decoded.empty()) return;
    Vec2 pivot = placement.Pivot;
    float angle = placement.Rotation * Deg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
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

#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/Utf8.h"

namespace hw {

void Text::SetText(std::string text) {
    _decoded = DecodeUtf8(text);
    _text = std::move(text);
}

std::vector<Font::PlacedGlyph> Text::PlacedGlyphs() const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return {};
    float size = FontSize * rt->ScaleFactor();
    return UiAtlas::Get().DefaultFont().Layout(_decoded, size, rt->ScreenRect(), HorizontalAlign, VerticalAlign, Wrap,
                                               LineSpacing);
}

void Text::Populate(UiDrawList& list) const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt || _decoded.empty()) return;
    Rect rect = rt->ScreenRect();
    Vec2 pivot{rect.X + rect.Width * rt->Pivot.x, rect.Y + rect.Height * rt->Pivot.y};
    float angle = ScreenRotation() * Deg2Rad;
    float c = std::cos(angle), s = std::sin(angle);
    auto turn = [&](Vec2 p) {
        Vec2 d = p - pivot;
        return Vec2{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    };
    for (const Font::PlacedGlyph& glyph : PlacedGlyphs()) {
        const Rect& r = glyph.Screen;
        Vec2 corners[4] = {turn({r.X, r.Y}), turn({r.XMax(), r.Y}), turn({r.XMax(), r.YMax()}), turn({r.X, r.YMax()})};
        list.AddQuad(corners, glyph.Uv, Color);
    }
}

}  // namespace hw

#pragma once
// A text widget: UTF-8 text in the default font, FontSize in canvas reference units, aligned
// in its rectangle and wrapped at its width. Texts are not raycast targets by default, so a
// label never blocks the button under it.

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace hw {

class Text : public Graphic {
public:
    Text() { RaycastTarget = false; }

    float FontSize = 36.0f;
    HorizontalAlignment HorizontalAlign = HorizontalAlignment::Left;
    VerticalAlignment VerticalAlign = VerticalAlignment::Top;
    bool Wrap = true;
    float LineSpacing = 1.0f;
    // The font shrinks, down to MinShrink of FontSize, until the text fits its rectangle's width:
    // the whole text on one line without Wrap, its longest word with it (so that no word breaks
    // where a longer language makes it too wide).
    bool ShrinkToFit = false;
    float MinShrink = 0.5f;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // The glyphs as they draw now, in screen pixels.
    std::vector<Font::PlacedGlyph> PlacedGlyphs() const { return PlacedGlyphs(Placement()); }
    std::vector<Font::PlacedGlyph> PlacedGlyphs(const WidgetPlacement& placement) const;
    void Populate(UiDrawList& list, const WidgetPlacement& placement) const override;
    // The font size the text is drawn at in a box `width` pixels wide, at `size` pixels.
    float FittedSize(float size, float width) const;

private:
    std::string _text;
    std::u32string _decoded;
};

}  // namespace hw

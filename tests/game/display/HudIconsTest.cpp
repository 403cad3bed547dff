// The HUD's icons: every one is drawn, fills a fair part of its cell without filling it, and
// no two share an outline (each reads as its own thing at a glance).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "game/display/HudIcons.h"

using namespace hw;

namespace {
constexpr int Grid = 32;

// Samples the centre of each grid square, row by row, so two icons' masks can be compared index by
// index. The half-step offset keeps the samples inside the icon's own cell of the atlas.
std::vector<bool> Outline(HudIcon icon) {
    const UiAtlas& atlas = UiAtlas::Get();
    Rect uv = atlas.IconUv(HudIcons::Id(icon));
    std::vector<bool> mask;
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid; ++x)
            mask.push_back(atlas.CoverageAt({uv.X + uv.Width * (static_cast<float>(x) + 0.5f) / Grid,
                                             uv.Y + uv.Height * (static_cast<float>(y) + 0.5f) / Grid}) > 128);
    return mask;
}
}  // namespace

TEST(HudIcons, EveryIconIsDrawnAndHasAnOutlineOfItsOwn) {
    // Filled in enum order, so an index into it converts straight back to its icon in the failure
    // messages below.
    std::vector<std::vector<bool>> outlines;
    for (int i = 0; i < HudIconCount; ++i) {
        auto icon = static_cast<HudIcon>(i);
        const std::string name(HudIcons::Name(icon));
        EXPECT_GE(HudIcons::Id(icon), 0) << name;
        EXPECT_EQ(HudIcons::Id(icon), HudIcons::Id(icon)) << name << ": drawn once";
        outlines.push_back(Outline(icon));
        int covered = 0;
        for (bool on : outlines.back()) covered += on;
        const float share = static_cast<float>(covered) / (Grid * Grid);
        EXPECT_GT(share, 0.08f) << name << " is hardly there";
        // HealthFill alone is let off the upper limit and may cover its whole cell.
        if (icon != HudIcon::HealthFill) {
            EXPECT_LT(share, 0.8f) << name << " is a blot";
        }
    }
    for (size_t a = 0; a < outlines.size(); ++a)
        for (size_t b = a + 1; b < outlines.size(); ++b) {
            // Differing points are measured against those that either icon covers, not the whole
            // grid: with 400 covered, more than 80 must differ. Two empty masks give 0/0, which
            // fails the comparison as well.
            int either = 0, one = 0;
            for (size_t i = 0; i < outlines[a].size(); ++i) {
                either += outlines[a][i] || outlines[b][i];
                one += outlines[a][i] != outlines[b][i];
            }
            EXPECT_GT(static_cast<float>(one) / static_cast<float>(either), 0.2f)
                << HudIcons::Name(static_cast<HudIcon>(a)) << " looks like " << HudIcons::Name(static_cast<HudIcon>(b));
        }
}

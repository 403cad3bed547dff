/*
 * Checks where widgets end up on screen: the canvas scale for a given window shape, anchors and
 * pivots, nesting, grid cells and visibility. The tests build widgets through the fixture, change
 * their public fields, and compare ScreenRect with sums worked out from anchor, size and offset.
 * No test here ticks the runtime, so a layout change has to show in the very next query. Y grows
 * upward from the bottom of the screen, and at the fixture's 1920x1080 one canvas unit is one
 * pixel.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

namespace hw::test {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightGeometrically) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
        bool fit = false;
    };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},
        {{960, 540}, 0.5f, 0.5f},
        {{3840, 1080}, 0.0f, 2.0f},
        {{3840, 1080}, 1.0f, 1.0f},
        {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
        {{0, 1080}, 0.5f, 1.0f},  // a degenerate screen must not give a zero or NaN scale
        // Fitting the reference: the narrower side decides, so nothing laid out runs off it.
        {{1024, 768}, 0.5f, 1024.0f / 1920, true},
        {{2560, 1080}, 0.5f, 1.0f, true},
        {{1280, 720}, 0.5f, 1280.0f / 1920, true},
        {{3840, 1080}, 0.0f, 1.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1920, 1080}, c.match, c.fit), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match << " fit " << c.fit;
}

// A widget in each corner and one stretched, at two screen sizes of different shapes.
TEST_F(LayoutTest, AnchorsAndPivotPlaceWidgetsAtTwoScreenSizes) {
    // The pivot is the point that the offset moves. With the pivot at the top right, the right
    // edge sits 20 units in from the screen edge and the left edge 20 + 200 = 220 units in, which
    // is where W - 220 * s comes from.
    RectTransform& topRight = Widget("TopRight", {1, 1}, {200, 100}, {-20, -10});
    topRight.Pivot = {1, 1};
    RectTransform& bottomLeft = Widget("BottomLeft", {0, 0}, {300, 150}, {40, 30});
    bottomLeft.Pivot = {0, 0};
    RectTransform& centre = Widget("Centre", {0.5f, 0.5f}, {400, 200}, {100, 0});
    RectTransform& band = Widget("Band", {0, 0}, {0, 0});
    band.AnchorMin = {0, 0.9f};
    band.AnchorMax = {1, 1};
    // On a stretched axis SizeDelta is added to the span between the anchors, so -100 removes 50
    // units at each end around the centred pivot.
    band.SizeDelta = {-100, 0};

    for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 1024}}) {
        SetScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // The scale is read back from the canvas, so the expectations hold for whatever blend the
        // canvas uses on the 5:4 screen.
        float s = canvas().ScaleFactor();
        float W = screen.x, H = screen.y;
        SCOPED_TRACE(testing::Message() << W << "x" << H << " scale " << s);
        ExpectRectNear(topRight.ScreenRect(), {W - 220 * s, H - 110 * s, 200 * s, 100 * s});
        ExpectRectNear(bottomLeft.ScreenRect(), {40 * s, 30 * s, 300 * s, 150 * s});
        ExpectRectNear(centre.ScreenRect(), {W / 2 + (100 - 200) * s, H / 2 - 100 * s, 400 * s, 200 * s});
        ExpectRectNear(band.ScreenRect(), {50 * s, 0.9f * H, W - 100 * s, 0.1f * H}, 1e-2f);
    }
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentAndScaleAboutThePivot) {
    RectTransform& panel = Widget("Panel", {0.5f, 0.5f}, {800, 400});
    RectTransform& child = Widget("Child", {1, 0}, {100, 50}, {-10, 10}, &panel.gameObject());
    child.Pivot = {1, 0};
    // The panel spans 560 to 1360 by 340 to 740. The child's right edge is 10 inside that, at
    // 1350, so its left edge is at 1250 and its bottom at 350.
    ExpectRectNear(child.ScreenRect(), {960 + 400 - 110, 540 - 200 + 10, 100, 50});

    RectTransform& fill = Widget("Fill", {0, 0}, {0, 0}, {}, &panel.gameObject());
    fill.Stretch(20);
    ExpectRectNear(fill.ScreenRect(), {560 + 20, 340 + 20, 760, 360});

    child.transform().SetLocalScale({2, 2, 1});
    // Scaling leaves the pivot at (1350, 350) and grows the child left and up: the doubled width
    // of 200 puts the left edge at 1150.
    ExpectRectNear(child.ScreenRect(), {960 + 400 - 10 - 200, 540 - 200 + 10, 200, 100});
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInCreationOrder) {
    RectTransform& panel = Widget("Grid", {0.5f, 0.5f}, {500, 500});
    panel.Pivot = {0, 1};  // top-left corner at the screen centre
    auto* grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid->CellSize = {100, 80};
    grid->Spacing = {10, 5};
    grid->Padding = {7, 3};
    grid->Columns = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&Widget("Cell" + std::to_string(i), {0, 0}, {1, 1}, {}, &panel.gameObject()));

    auto expectAt = [&](RectTransform* cell, int column, int row) {
        // Rows run downward while rects are measured from their bottom edge, hence the final -80.
        // The first cell's bottom is 540 - 3 - 80 = 457, and steps are cell plus spacing: 100 + 10
        // across and 80 + 5 down.
        ExpectRectNear(cell->ScreenRect(), {960.0f + 7 + 110.0f * column, 540.0f - 3 - 85.0f * row - 80, 100, 80});
    };
    expectAt(cells[0], 0, 0);
    expectAt(cells[1], 1, 0);
    expectAt(cells[2], 0, 1);
    expectAt(cells[4], 0, 2);

    // Hidden cells leave no gap; the fitted column count follows the width.
    cells[1]->gameObject().SetActive(false);
    expectAt(cells[2], 1, 0);
    grid->Columns = 0;
    // Zero columns means as many as fit. The sum gives 4.57, rounded down to 4, so the four cells
    // still active share one row and the last one lands in column 3.
    EXPECT_EQ(grid->ColumnCount(), 4);  // (500 - 7 + 10) / 110
    expectAt(cells[4], 3, 0);
}

TEST_F(LayoutTest, VisibilityAndScreenCentreForScriptedPresses) {
    RectTransform& button = Widget("Button", {0, 0}, {200, 100}, {300, 200});
    EXPECT_TRUE(UI::IsVisible(button.gameObject()));
    Vec2 centre = UI::ScreenCenter(button.gameObject());
    EXPECT_NEAR(centre.x, 300, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);

    // The position is the button's centre, so at -500 its 200 units span -600 to -400, wholly left
    // of the screen.
    button.AnchoredPosition = {-500, 200};
    EXPECT_FALSE(UI::IsVisible(button.gameObject())) << "off screen";
    button.AnchoredPosition = {300, 200};
    canvas().SetEnabled(false);
    EXPECT_FALSE(UI::IsVisible(button.gameObject())) << "canvas off";
    canvas().SetEnabled(true);
    canvas().gameObject().SetActive(false);
    EXPECT_FALSE(UI::IsVisible(button.gameObject())) << "parent inactive";
    canvas().gameObject().SetActive(true);
    EXPECT_TRUE(UI::IsVisible(button.gameObject()));

    // Made directly in the scene rather than by CreateWidget, so the query also has to cope with
    // an object that was never set up as a widget.
    GameObject* loose = _runtime.GetScene().CreateObject("Loose");
    EXPECT_FALSE(UI::IsVisible(*loose)) << "not a widget";
}

}  // namespace
}  // namespace hw::test

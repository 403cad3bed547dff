/*
 * Checks the triangles that a UiDrawList builds from a UI scene: covered area, atlas coordinates,
 * rotation, agreement with the layout rectangles, and drawing order. The tests place images
 * through the fixture, build the list and measure its vertices directly, so no frame is rendered.
 * After changing an image they build again before reading vertices. Screen y grows upwards here.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"

namespace hw::test {
namespace {

// Every three vertices form one triangle, whose area is half the absolute cross product of two
// edges, so winding does not matter but overlapping triangles count twice. Writing the bound as `i
// + 2 < v.size()` keeps an empty list from wrapping the unsigned size below zero.
float Area(const std::vector<UiVertex>& v) {
    float area = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i + 1].Position - v[i].Position, b = v[i + 2].Position - v[i].Position;
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

class DrawListTest : public UiTest {
protected:
    // For an image without a parent, `position` is where its centre lands: at {500, 500} with a
    // size of 200 it spans 400 to 600.
    UiImage& Image(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
        RectTransform& rect = Widget(name, {0, 0}, size, position, parent);
        return *rect.gameObject().AddComponent<UiImage>();
    }
    // Builds the whole list anew on each call, so a property set just before shows in the result.
    // The vertices are returned by value and stay usable after the next build.
    std::vector<UiVertex> Drawn(const GameObject& object) {
        _list.Build(_runtime.GetScene());
        return _list.VerticesOf(object);
    }
    UiDrawList _list;
};

TEST_F(DrawListTest, FillsCoverTheirShareOfTheImage) {
    UiImage& image = Image("HealthBar", {500, 500}, {200, 200});
    EXPECT_NEAR(Area(Drawn(image.gameObject())), 40000, 1);
    struct Case {
        FillMethod method;
        float amount;
        float share;
    };
    // An amount above 1 counts as full, and NaN draws nothing. Radial eighths end at a corner or
    // the middle of an edge, where the share of the angle equals the share of the area. An amount
    // of 0.0625 is 22.5 degrees: a triangle 100 high and 100 * tan(22.5°) = 41.4 wide, about 2071
    // in area rather than 2500.
    const Case cases[] = {{FillMethod::Horizontal, 0.3f, 0.3f}, {FillMethod::Horizontal, 1.5f, 1.0f},
                          {FillMethod::Radial, 0.125f, 0.125f}, {FillMethod::Radial, 0.5f, 0.5f},
                          {FillMethod::Radial, 0.875f, 0.875f}, {FillMethod::Radial, 0.0f, 0.0f},
                          // Between corners the fill follows the angle, not the area.
                          {FillMethod::Radial, 0.0625f, 0.25f * (std::sqrt(2.0f) - 1) / 2},
                          {FillMethod::Horizontal, std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        image.Fill = c.method;
        image.FillAmount = c.amount;
        EXPECT_NEAR(Area(Drawn(image.gameObject())), 40000 * c.share, 2) << int(c.method) << " " << c.amount;
    }
    // Horizontal fill keeps the left edge and the sprite's left part.
    image.Fill = FillMethod::Horizontal;
    image.FillAmount = 0.25f;
    // The left edge is at 500 - 100 = 400 and a quarter of the width is 50. Had the fill kept the
    // right side, the largest x would be 600.
    float maxX = 0;
    for (const UiVertex& v : Drawn(image.gameObject())) maxX = std::max(maxX, v.Position.x);
    EXPECT_NEAR(maxX, 400 + 50, 1e-3f);
    // Radial fill runs clockwise from the top: a quarter covers the top-right quadrant.
    image.Fill = FillMethod::Radial;
    // FillAmount is still 0.25 from the horizontal check.
    for (const UiVertex& v : Drawn(image.gameObject())) {
        EXPECT_GE(v.Position.x, 500 - 1e-3f);
        EXPECT_GE(v.Position.y, 500 - 1e-3f);
    }
}

TEST_F(DrawListTest, SpriteUvsComeFromTheirAtlasCell) {
    UiImage& image = Image("Heart", {500, 500}, {100, 100});
    image.Sprite = SpriteShape::Heart;
    Rect uv = UiAtlas::Get().SpriteUv(SpriteShape::Heart);
    for (const UiVertex& v : Drawn(image.gameObject())) EXPECT_TRUE(uv.Contains(v.Uv));
    // The shapes really are different: the circle's corner is empty, the solid's is not.
    const UiAtlas& atlas = UiAtlas::Get();
    Rect circle = atlas.SpriteUv(SpriteShape::Circle), solid = atlas.SpriteUv(SpriteShape::Solid);
    // Fractions of a cell, which `at` turns into atlas coordinates. Two percent in from the corner
    // is still inside the cell, yet well outside the circle.
    Vec2 corner{0.02f, 0.02f}, middle{0.5f, 0.5f};
    auto at = [](const Rect& r, Vec2 f) { return Vec2{r.X + r.Width * f.x, r.Y + r.Height * f.y}; };
    EXPECT_EQ(atlas.CoverageAt(at(circle, corner)), 0);
    EXPECT_EQ(atlas.CoverageAt(at(solid, corner)), 255);
    EXPECT_EQ(atlas.CoverageAt(at(circle, middle)), 255);
}

TEST_F(DrawListTest, RotationTurnsTheQuadAboutItsPivot) {
    UiImage& image = Image("Arrow", {500, 500}, {200, 100});
    image.transform().SetLocalEulerAngles({0, 0, 90});
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const UiVertex& v : Drawn(image.gameObject())) {
        minX = std::min(minX, v.Position.x);
        maxX = std::max(maxX, v.Position.x);
        minY = std::min(minY, v.Position.y);
        maxY = std::max(maxY, v.Position.y);
    }
    // A quarter turn swaps the extents, so 200 x 100 becomes 100 x 200, while the centre stays at
    // x = 500 because the pivot is in the middle.
    EXPECT_NEAR(maxX - minX, 100, 1e-2f);
    EXPECT_NEAR(maxY - minY, 200, 1e-2f);
    EXPECT_NEAR((minX + maxX) / 2, 500, 1e-2f);
    EXPECT_NEAR(image.ScreenRotation(), 90, 1e-3f);
}

// The draw pass works rectangles out top-down; they must match what hit tests see.
TEST_F(DrawListTest, DrawnQuadsMatchScreenRectsThroughNestingAndGrids) {
    SetScreen(1280, 720);
    RectTransform& panel = Widget("InventoryPanel", {0, 0}, {0, 0});
    panel.Stretch(30);
    RectTransform& gridRect = Widget("Items", {0.5f, 0.5f}, {700, 400}, {50, -20}, &panel.gameObject());
    auto* grid = gridRect.gameObject().AddComponent<GridLayoutGroup>();
    // Seven cells in a single row would need 7 * 120 + 6 * 8 = 888 units, more than the 700 the
    // grid is wide.
    grid->CellSize = {120, 90};
    grid->Spacing = {8, 8};
    std::vector<UiImage*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Image("Item" + std::to_string(i), {}, {10, 10}, &gridRect.gameObject()));
    // One build serves all the cells, so this reads VerticesOf directly instead of calling
    // Drawn(), which would build again for each.
    _list.Build(_runtime.GetScene());
    for (UiImage* cell : cells) {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const UiVertex& v : _list.VerticesOf(cell->gameObject())) {
            minX = std::min(minX, v.Position.x);
            maxX = std::max(maxX, v.Position.x);
            minY = std::min(minY, v.Position.y);
            maxY = std::max(maxY, v.Position.y);
        }
        ExpectRectNear({minX, minY, maxX - minX, maxY - minY}, RectTransform::Of(cell->gameObject()).ScreenRect());
    }
}

TEST_F(DrawListTest, CanvasesDrawBySortOrderAndTreesInChildOrder) {
    // The popup canvas is created first but expected last, so its sort order decides and not the
    // order of creation.
    Canvas* top = UI::CreateCanvas("Popup", 10);
    UiImage& popup = Image("PopupPanel", {100, 100}, {50, 50}, &top->gameObject());
    UiImage& back = Image("Back", {100, 100}, {50, 50});
    UiImage& front = Image("Front", {100, 100}, {50, 50});
    UiImage& child = Image("Child", {0, 0}, {10, 10}, &back.gameObject());
    Image("Hidden", {0, 0}, {10, 10}, &front.gameObject()).gameObject().SetActive(false);
    _list.Build(_runtime.GetScene());
    std::vector<const GameObject*> order;
    for (const auto& span : _list.Spans()) order.push_back(span.Object);
    // A parent is followed by its children before its next sibling, which puts Child ahead of
    // Front. The inactive image gets no span at all.
    std::vector<const GameObject*> expected{&back.gameObject(), &child.gameObject(), &front.gameObject(),
                                            &popup.gameObject()};
    EXPECT_EQ(order, expected);
    // Back, Front and PopupPanel all cover 75 to 125 on both axes, so the point hits all three and
    // the one drawn last must win.
    EXPECT_EQ(UI::Get().Raycast({110, 110}), &popup.gameObject()) << "the popup's canvas is on top";
}

}  // namespace
}  // namespace hw::test

/*
 * Draws small scenes in a hidden GL window, reads the pixels back and compares them with the
 * expected colours. A test builds its scene with the fixture's helpers, Frame() renders it once
 * and returns the image, and PixelAt() finds a world point in that image through the main camera,
 * so a camera has to exist first. Channels run from 0 to 255 and Brightness() is the sum of three,
 * up to 765. The direct GL calls rely on the context of the fixture's window. The stb_image define
 * puts the decoder's function bodies into this source, which may happen only once in a program.
 */
#include <epoxy/gl.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <thread>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/StaticBatching.h"

using namespace hw;
using hw::test::WindowTest;

namespace {
// As bytes about 26, 204 and 51 (0.1 * 255 = 25.5, 0.8 * 255 = 204, 0.2 * 255 = 51), the values
// the floor checks expect.
const Color FloorGreen{0.1f, 0.8f, 0.2f, 1};
}

using RendererWindow = WindowTest;

// Unlit colours and the background must come through the whole pipeline unchanged, within 2 steps
// of rounding, even though lit surfaces are tone-mapped.
TEST_F(RendererWindow, FloorShowsItsColourAndTheSkyTheBackground) {
    AddCamera({0, 3, -8}, {0, 0, 0}, Color(0.2f, 0.4f, 1.0f));
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Unlit, FloorGreen), {0, 0, 0});
    Image frame = Frame();
    ASSERT_EQ(frame.Width, size().Width);
    ASSERT_EQ(frame.Height, size().Height);
    // Top rows: the sky; bottom rows: the floor (the image's first row is the top).
    auto sky = frame.At(frame.Width / 2, 2), floor = frame.At(frame.Width / 2, frame.Height - 3);
    EXPECT_NEAR(sky[0], 51, 2);
    EXPECT_NEAR(sky[2], 255, 2);
    EXPECT_NEAR(floor[0], 26, 2);
    EXPECT_NEAR(floor[1], 204, 2);
    EXPECT_NEAR(floor[2], 51, 2);
    // Only the floor counts as a draw; filling the background does not.
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 1);
}

// Guards against a mirrored or upside-down picture: a flipped axis in the view, the projection or
// the readback would swap the sides.
TEST_F(RendererWindow, PlusXIsOnTheRightOfTheScreen) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    AddMesh("East", Mesh::Box(), Material::Create(ShaderKind::Unlit, Color::Red()), {2, 0, 0});
    AddMesh("West", Mesh::Box(), Material::Create(ShaderKind::Unlit, Color::Blue()), {-2, 0, 0});
    AddMesh("Up", Mesh::Sphere(), Material::Create(ShaderKind::Unlit, Color::Green()), {0, 1.5f, 0});
    Image frame = Frame();
    int w = frame.Width, h = frame.Height;
    // Searches the picture instead of using PixelAt, which would share a mistake in the camera's
    // projection with the drawing.
    auto find = [&](int channel) {
        // Centre of the pixels where only this channel is lit.
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto p = frame.At(x, y);
                // The sum below 300 rejects white or mixed pixels: pure red sums to 255, while
                // yellow would give 510.
                if (p[static_cast<size_t>(channel)] > 200 && p[0] + p[1] + p[2] < 300) sx += x, sy += y, ++n;
            }
        // With no matching pixel the answer is (-1, -1), which the ASSERT_GE lines catch before
        // the positions are compared.
        return n ? std::pair<int, int>(static_cast<int>(sx / n), static_cast<int>(sy / n)) : std::pair<int, int>(-1, -1);
    };
    auto red = find(0), blue = find(2), green = find(1);
    ASSERT_GE(red.first, 0);
    ASSERT_GE(blue.first, 0);
    ASSERT_GE(green.first, 0);
    EXPECT_GT(red.first, w / 2);
    EXPECT_LT(blue.first, w / 2);
    EXPECT_LT(green.second, h / 2);  // +y is up on screen
}

// The same floor is looked at from both sides, so only the order of its triangles' corners as seen
// by the camera decides whether it shows.
TEST_F(RendererWindow, OnlyTheOutsideOfAMeshIsDrawn) {
    // A floor plane seen from above shows; seen from below it is culled like a one-sided surface.
    struct Case {
        Vec3 camera;
        bool visible;
    };
    for (Case c : {Case{{0, 5, -1}, true}, Case{{0, -5, -1}, false}}) {
        SCOPED_TRACE(c.visible ? "from above" : "from below");
        Camera* cam = AddCamera(c.camera, {0, 0, 0});
        MeshRenderer* floor =
            AddMesh("Floor", Mesh::Plane({4, 4}), Material::Create(ShaderKind::Unlit, Color::White()), {0, 0, 0});
        // And a box is seen by its outer faces: the near face, not the far one.
        MeshRenderer* box = AddMesh("Box", Mesh::Box(), Material::Create(ShaderKind::Lit), {0, 0, 20});
        Image frame = Frame();
        auto centre = frame.At(frame.Width / 2, frame.Height / 2);
        // The background is black, so a culled floor leaves 0 at the centre and a drawn one 255.
        EXPECT_EQ(centre[0] > 128, c.visible);
        Destroy(&cam->gameObject());
        Destroy(&floor->gameObject());
        Destroy(&box->gameObject());
        // The objects of this pass must be gone before the next one adds its own, or the first
        // camera and floor would still take part in the second picture.
        scene().FlushDestroys(1e9);
    }
}

TEST_F(RendererWindow, ShadowIsDarkerThanTheLitFloorBesideIt) {
    // The small z offset keeps the view from being exactly parallel to the y axis, where looking
    // at a point leaves the camera's roll undefined.
    AddCamera({0, 10, -0.01f}, {0, 0, 0});
    MeshRenderer* floor =
        AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Lit, Color::White()), {0, 0, 0});
    // The light moves 0.5 in x for each unit it falls. The box's underside at height 1 throws its
    // shadow on x 0..1 and its top at height 2 on x 0.5..1.5, which together give the strip
    // 0..1.5.
    MeshRenderer* box = AddMesh("Box", Mesh::Box(), Material::Create(ShaderKind::Lit, Color::Red()), {0, 1.5f, 0});
    // Light falling down and towards +x throws the box's shadow onto the floor at x 0..1.5.
    Light* sun = AddSun(Vec3{0.5f, -1, 0}.Normalized());
    renderer().Settings().AmbientColor = Color(0.3f, 0.3f, 0.3f);
    struct Case {
        const char* name;
        bool lightShadows, boxCasts, floorReceives, shadowed;
    };
    // A shadow needs all three switches; each of the other cases turns off just one, so a switch
    // that is ignored fails under its own name.
    for (Case c : {Case{"shadow", true, true, true, true}, Case{"light without shadows", false, true, true, false},
                   Case{"box casts none", true, false, true, false}, Case{"floor takes none", true, true, false, false}}) {
        SCOPED_TRACE(c.name);
        sun->Shadows = c.lightShadows;
        box->CastShadows = c.boxCasts;
        floor->ReceiveShadows = c.floorReceives;
        Image frame = Frame();
        // x = 1.1 lies in the shadow strip and is not hidden by the box: from height 10, the box's
        // top edge at x 0.5 and height 2 covers the floor only up to 0.5 * 10 / 8 = 0.625.
        int spot = Brightness(PixelAt(frame, {1.1f, 0, 0}));
        int lit = Brightness(PixelAt(frame, {-1.5f, 0, 0}));
        int litOtherSide = Brightness(PixelAt(frame, {3.0f, 0, 0}));
        if (c.shadowed) {
            // The margin of 150 is on the summed scale of 0 to 765.
            EXPECT_LT(spot + 150, lit);
            EXPECT_LT(spot + 150, litOtherSide);
        } else {
            EXPECT_NEAR(spot, lit, 30);
        }
    }
}

// The lamp is the only light besides a faint ambient, so the brightness of a spot shows directly
// whether the lamp reaches it.
TEST_F(RendererWindow, PointLightBrightensOnlyWithinItsRange) {
    AddCamera({0, 12, -0.01f}, {0, 0, 0});
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Lit, Color::White()), {0, 0, 0});
    renderer().Settings().AmbientIntensity = 0.05f;  // a dark room
    GameObject* lamp = scene().CreateObject("Lamp");
    lamp->transform().SetPosition({-3, 1, 0});
    auto* light = lamp->AddComponent<Light>();
    light->Type = LightType::Point;
    // The near spot is 1 unit below the lamp. The far one is sqrt(6 * 6 + 1 * 1), about 6.1 units
    // away, well outside the range of 4.
    light->Range = 4;
    light->Intensity = 2;
    Image frame = Frame();
    int near = Brightness(PixelAt(frame, {-3, 0, 0}));
    int far = Brightness(PixelAt(frame, {3, 0, 0}));
    EXPECT_GT(near, 300);
    EXPECT_LT(far, 50);

    // A disabled light has to drop out of the very next frame, leaving just the ambient.
    light->SetEnabled(false);  // lights off
    EXPECT_LT(Brightness(PixelAt(Frame(), {-3, 0, 0})), 50);
}

// Each draw is lit by the lamps that reach it, whichever of the frame's lamps those are, and
// follows them when they move.
TEST_F(RendererWindow, EachSurfaceIsLitByTheLampsThatReachIt) {
    AddCamera({0, 12, -0.01f}, {0, 0, 0});
    renderer().Settings().AmbientIntensity = 0.05f;
    // The three meshes share one material and could otherwise be joined; apart, each is a draw
    // with its own choice of lamps.
    renderer().SetJoinSmallMeshes(false);
    auto white = Material::Create(ShaderKind::Lit, Color::White());
    // Drawn in this order: the wide floor both lamps reach, then a tile for each lamp.
    AddMesh("Floor", Mesh::Plane({20, 2}), white, {0, 0, 3.5f});
    AddMesh("Left", Mesh::Plane({4, 4}), white, {-4, 0, 0});
    AddMesh("Right", Mesh::Plane({4, 4}), white, {4, 0, 0});
    auto lamp = [&](const char* name, Vec3 at, Color color) {
        GameObject* o = scene().CreateObject(name);
        o->transform().SetPosition(at);
        auto* light = o->AddComponent<Light>();
        light->Type = LightType::Point;
        light->Color = color;
        // Range 3 reaches the near edge of the wide floor (2.5 along z and 1 down, about 2.7) but
        // not the other lamp's tile, whose nearest edge is 6 away along x. The floor thus needs
        // both lamps and each tile just one.
        light->Range = 3;
        light->Intensity = 2;
        return o;
    };
    GameObject* red = lamp("Red", {-4, 1, 0}, Color(1, 0, 0, 1));
    GameObject* blue = lamp("Blue", {4, 1, 0}, Color(0, 0, 1, 1));
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "red on the left" : "the lamps swapped");
        Image image = Frame();
        auto left = PixelAt(image, {-4, 0, 0}), right = PixelAt(image, {4, 0, 0});
        const bool redLeft = frame == 0;
        // Index 0 is red and 2 is blue. Each tile must be bright in its own lamp's channel and
        // dark in the other's, so a draw given the wrong lamp fails both checks.
        EXPECT_GT(redLeft ? left[0] : left[2], 150);
        EXPECT_LT(redLeft ? left[2] : left[0], 60);
        EXPECT_GT(redLeft ? right[2] : right[0], 150);
        EXPECT_LT(redLeft ? right[0] : right[2], 60);
        // Swapping after the first picture makes the second one fail if a draw keeps the lamps it
        // was given before.
        red->transform().SetPosition({4, 1, 0});
        blue->transform().SetPosition({-4, 1, 0});
    }
}

TEST_F(RendererWindow, TransparentSurfacesBlendBackToFront) {
    AddCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
    // The near quad is created first, so an unsorted pass would draw it before the far one.
    AddMesh("Near", Mesh::Quad({4, 4}), Material::Create(ShaderKind::Transparent, Color(1, 0, 0, 0.5f)), {0, 0, 0});
    AddMesh("Far", Mesh::Quad({4, 4}), Material::Create(ShaderKind::Transparent, Color(0, 1, 0, 0.5f)), {0, 0, 1});
    // No shine, so the two channels depend on blending alone.
    for (auto* m : scene().FindObjectsOfType<MeshRenderer>()) m->Material()->Smoothness = 0;
    renderer().Settings().AmbientColor = Color::White();
    Image frame = Frame();
    auto p = frame.At(frame.Width / 2, frame.Height / 2);
    // Far green over black, then near red over that: red half of its light, green a quarter.
    EXPECT_GT(p[0], 80);
    // Blended in creation order the result would turn round: red 0.5, then halved to 0.25 under a
    // green of 0.5. The lower bound on red above keeps an all-black pixel from passing as 0 = 2 *
    // 0.
    EXPECT_NEAR(p[0], 2 * p[1], 6);
}

TEST_F(RendererWindow, TextureScaleAndOffsetMoveThePattern) {
    AddCamera({0, 0, -2}, {0, 0, 0});
    auto material = Material::Create(ShaderKind::Unlit);
    material->Texture = Texture::Stripes(2, Color::White(), Color::Black(), 64);
    AddMesh("Quad", Mesh::Quad({2, 2}), material, {0, 0, 0});
    // Renders a new frame at every call, so each change to the material below is seen by the next
    // check.
    auto at = [&](float worldX) { return Brightness(PixelAt(Frame(), {worldX, 0, 0})); };
    // u runs left to right across the quad: white on the left half, black on the right.
    EXPECT_GT(at(-0.5f), 600);
    // The quad spans x -1..1, so u = (x + 1) / 2: x = -0.5 gives 0.25, in the white half, and x =
    // 0.5 gives 0.75, in the black half.
    EXPECT_LT(at(0.5f), 100);
    material->TextureOffset = {0.5f, 0};
    // Now x = -0.5 reads 0.25 + 0.5 = 0.75, black, and x = 0.5 reads 1.25, which wraps round to
    // 0.25, white.
    EXPECT_LT(at(-0.5f), 100);
    EXPECT_GT(at(0.5f), 600);
    material->TextureOffset = {0, 0};
    material->TextureScale = {2, 1};  // two periods: the second quarter is black
    // x = -0.25 has u = 0.375, doubled 0.75: black. x = 0.1 has u = 0.55, doubled 1.1, wrapped to
    // 0.1: white.
    EXPECT_LT(at(-0.25f), 100);
    EXPECT_GT(at(0.1f), 600);
}

// A texture shown far smaller than it is reads its mipmaps: those made ahead on another thread
// show the same as those made at the upload, and a fine pattern averages to grey in both.
TEST_F(RendererWindow, MipmapsMadeAheadOnAnotherThreadShowTheSame) {
    AddCamera({0, 0, -2}, {0, 0, 0});
    auto material = Material::Create(ShaderKind::Unlit);
    material->Texture = Texture::Checker(128, Color::White(), Color::Black(), 256);
    // Repeats the texture 8 * 8 = 64 times over the quad, so many texels fall on one pixel and the
    // smaller mipmaps are used.
    material->TextureScale = {8, 8};
    AddMesh("Quad", Mesh::Quad({2, 2}), material, {0, 0, 0});
    const Image madeAtUpload = Frame();
    auto ahead = Texture::Checker(128, Color::White(), Color::Black(), 256);
    // The new thread has no GL context current, so the levels must be made without GL. Joining at
    // once means the texture is finished before the renderer first sees it.
    std::thread([&] { ahead->MakeMipmaps(); }).join();
    material->Texture = ahead;
    const Image madeAhead = Frame();
    // Exact equality over the whole frame: both ways must filter alike to the last bit.
    EXPECT_EQ(madeAhead.Pixels, madeAtUpload.Pixels);
    const int grey = Brightness(PixelAt(madeAhead, {0, 0, 0}));
    // White would sum to 765 and black to 0; a value well between the two shows the averaging.
    EXPECT_GT(grey, 200);
    EXPECT_LT(grey, 600);
}

// The line has no surface of its own to face the viewer: its width must be spread across the view,
// or this slanted camera would see it too thin or not at all.
TEST_F(RendererWindow, LinesFaceTheCamera) {
    AddCamera({0, 5, -5}, {0, 0, 0});
    auto* line = scene().CreateObject("Beam")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    line->Width = 0.5f;
    line->SetMaterial(Material::Create(ShaderKind::Unlit, Color::Red()));
    Image frame = Frame();
    // Both segments and the joint at x = 0 must be covered, without a gap where they meet.
    for (float x : {-2.0f, 0.0f, 2.0f}) EXPECT_GT(PixelAt(frame, {x, 0, 0})[0], 200) << x;
    // 1.5 units off the line, far outside its half width of 0.25.
    EXPECT_LT(PixelAt(frame, {0, 0, 1.5f})[0], 50);
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 1);
}

// The disabled camera has a white background, so a frame that still used it could not pass for
// black.
TEST_F(RendererWindow, NoEnabledCameraGivesABlackFrame) {
    Camera* cam = AddCamera({0, 3, -8}, {0, 0, 0}, Color::White());
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Unlit, FloorGreen), {0, 0, 0});
    cam->SetEnabled(false);
    Image frame = Frame();
    // Fixed pixels are read here because PixelAt asks for the main camera, and none is enabled.
    EXPECT_EQ(Brightness(frame.At(frame.Width / 2, frame.Height - 3)), 0);
    EXPECT_EQ(Brightness(frame.At(frame.Width / 2, 2)), 0);
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 0);
}

TEST_F(RendererWindow, OverlaysDrawOnTopWithTheFrameSize) {
    AddCamera({0, 3, -8}, {0, 0, 0}, Color::Blue());
    std::pair<int, int> seen;
    // The callback writes to seen by reference during Frame(), so the size can be compared
    // afterwards.
    int id = renderer().AddOverlay([&](int width, int height) {
        seen = {width, height};
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);  // GL's origin: bottom left
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear obeys the scissor box, so leaving the test on could cut off later clears.
        glDisable(GL_SCISSOR_TEST);
    });
    Image frame = Frame();
    EXPECT_EQ(seen, std::make_pair(frame.Width, frame.Height));
    // Images count rows from the top and GL from the bottom: row Height - 3 is GL's row 2, inside
    // the 10 by 10 square.
    auto corner = frame.At(2, frame.Height - 3);
    EXPECT_EQ(corner[0], 255);
    EXPECT_EQ(corner[1], 255);
    EXPECT_EQ(corner[2], 0);
    renderer().RemoveOverlay(id);
    frame = Frame();
    // Without the overlay the blue background is back, whose red is 0.
    EXPECT_EQ(frame.At(2, frame.Height - 3)[0], 0);
}

TEST_F(RendererWindow, ScreenshotIsThePngOfTheLastFrame) {
    AddCamera({0, 3, -8}, {0, 0, 0}, Color(0.2f, 0.4f, 1.0f));
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Unlit, FloorGreen), {0, 0, 0});
    Image frame = Frame();
    // After a swap the back buffer's contents are undefined, so the screenshot has to come from a
    // frame the renderer keeps itself.
    SwapWindow();  // as the app does after each frame
    auto path = std::filesystem::temp_directory_path() / "hatchworks-render-shot.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer().CaptureScreenshot(path.string()));
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, the same layout as frame.Pixels.
    unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, frame.Width);
    ASSERT_EQ(h, frame.Height);
    // Same pixels, top row first: sky at the top, floor at the bottom.
    EXPECT_TRUE(std::equal(frame.Pixels.begin(), frame.Pixels.end(), png));
    EXPECT_GT(png[2], 250);                                           // top-left: sky blue
    // The first pixel of the last row, plus 1 for green: at 320 by 240 that is 239 * 320 * 4 + 1 =
    // 305921.
    EXPECT_GT(png[(static_cast<size_t>(h - 1) * static_cast<size_t>(w)) * 4 + 1], 200);  // bottom-left: floor green
    stbi_image_free(png);
    std::filesystem::remove(path);

    // A path that cannot be written gives false, not an exception.
    EXPECT_FALSE(renderer().CaptureScreenshot("/nonexistent-dir/shot.png"));
}

// What the window is given to show is the final frame, overlays included, texel for texel,
// whatever state an overlay left behind.
TEST_F(RendererWindow, TheWindowShowsTheFinalFrameAsItIs) {
    AddCamera({0, 3, -8}, {0, 0, 0}, Color(0.2f, 0.4f, 1.0f));
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Lit, FloorGreen), {0, 0, 0});
    AddSun({0.3f, -1, 0.4f});
    // Leaves the scissor test on deliberately: if the copy to the window obeyed it, only the 10 by
    // 10 corner would arrive.
    renderer().AddOverlay([](int, int) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    Image frame = Frame();
    // The suite shares one GL context, so the state the overlay left is cleared here for the tests
    // that follow.
    glDisable(GL_SCISSOR_TEST);
    std::vector<uint8_t> shown(frame.Pixels.size());
    // Framebuffer 0 is the window's own. Nothing has swapped since Frame(), so its back buffer
    // still holds what was just rendered.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.Width, frame.Height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    int differing = 0;
    const size_t row = static_cast<size_t>(frame.Width) * 4;
    // GL returns the bottom row first and the image has the top row first, so row y is compared
    // with row Height - 1 - y: 0 with 239, 239 with 0.
    for (int y = 0; y < frame.Height; ++y)
        for (size_t i = 0; i < row; i += 4)
            for (size_t c = 0; c < 3; ++c)  // the window keeps no alpha
                if (shown[static_cast<size_t>(frame.Height - 1 - y) * row + i + c] != frame.Pixels[static_cast<size_t>(y) * row + i + c])
                    ++differing;
    EXPECT_EQ(differing, 0);
    // Guards the comparison above, which would also hold if the overlay were absent from both
    // pictures.
    EXPECT_EQ(frame.At(2, frame.Height - 3)[2], 0) << "the overlay's yellow corner is in the frame";
}

TEST_F(RendererWindow, OverlaysMayAddAndRemoveOverlaysFromTheNextFrameOn) {
    std::vector<std::string> calls;
    int first = 0;
    // The callback needs its own id, which is known only once AddOverlay returns. Capturing first
    // by reference lets it read the value later, when the frame runs.
    first = renderer().AddOverlay([&](int, int) {
        calls.push_back("first");
        renderer().RemoveOverlay(first);
        renderer().AddOverlay([&](int, int) { calls.push_back("second"); });
    });
    renderer().Render();
    // The overlay added during the frame must wait, though the list changed while it was being
    // run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    renderer().Render();
    // One more entry and no second "first": the removal took effect and the new overlay ran once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RendererWindow, EachMaterialSlotPaintsItsSubMesh) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    auto quad = Mesh::Quad({1.5f, 1.5f});
    // The final true keeps the two quads as separate sub-meshes, in list order: slot 0 is the left
    // one and slot 1 the right.
    auto panel = Mesh::Merge({{quad, Mat4::Translation({-1, 0, 0})}, {quad, Mat4::Translation({1, 0, 0})}}, true);
    MeshRenderer* r = AddMesh("Terminal", panel, Material::Create(ShaderKind::Unlit, Color::Red()), {0, 0, 0});
    r->SetMaterials({Material::Create(ShaderKind::Unlit, Color::Red()), Material::Create(ShaderKind::Unlit, Color::Green())});
    Image frame = Frame();
    // Compared without tolerance, since full and empty channels of an unlit colour need no
    // rounding.
    EXPECT_EQ(PixelAt(frame, {-1, 0, 0}), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, {1, 0, 0}), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    // Replaces one slot only; the left half is checked again below to show that slot 0 kept its
    // red.
    r->SetMaterialAt(1, Material::Create(ShaderKind::Unlit, Color::Blue()));
    frame = Frame();
    EXPECT_EQ(PixelAt(frame, {-1, 0, 0}), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(frame, {1, 0, 0}), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    // One draw for each sub-mesh, as their materials differ.
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 2);
}

#pragma once
// A hidden window shared by the tests of one suite, a fresh runtime per test, and helpers to
// build small scenes and read what the camera sees. Without a display the tests skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace hw::test {

class WindowTest : public ::testing::Test {
protected:
    static constexpr int Width = 320;
    static constexpr int Height = 240;

    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) {
            s_skipReason = "no $DISPLAY";
            return;
        }
        WindowOptions options;
        options.Width = Width;
        options.Height = Height;
        options.Hidden = true;
        options.VSync = false;
        s_window = Window::Create(options, &s_skipReason);
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no GL window: " << s_skipReason;
        _runtime = std::make_unique<Runtime>();
        renderer().AttachWindow(s_window.get());
    }
    void TearDown() override {
        if (_runtime) renderer().AttachWindow(nullptr);
        _runtime.reset();
    }

    Renderer& renderer() { return _runtime->Service<Renderer>(); }
    Scene& scene() { return _runtime->GetScene(); }
    PixelSize size() const { return s_window->Size(); }

    Camera* AddCamera(const Vec3& position, const Vec3& lookAt, Color background = Color::Black()) {
        GameObject* o = scene().CreateObject("Camera");
        o->transform().SetPosition(position);
        o->transform().LookAt(lookAt);
        auto* c = o->AddComponent<Camera>();
        c->BackgroundColor = background;
        return c;
    }
    MeshRenderer* AddMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          const Vec3& position, Transform* parent = nullptr) {
        GameObject* o = scene().CreateObject(name, parent);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        r->SetMaterial(std::move(material));
        return r;
    }
    Light* AddSun(const Vec3& direction, float intensity = 1.0f) {
        GameObject* o = scene().CreateObject("Sun");
        o->transform().SetRotation(Quat::LookRotation(direction));
        auto* l = o->AddComponent<Light>();
        l->Intensity = intensity;
        return l;
    }

    // The pixel where the main camera shows a world point.
    std::array<uint8_t, 4> PixelAt(const Image& image, const Vec3& world) {
        Vec3 s = Camera::Main()->WorldToScreenPoint(world, image.Width, image.Height);
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void SwapWindow() { s_window->Swap(); }
    // The renderer starts over on the same window, its programs and frames made anew.
    void RestartRenderer() {
        renderer().AttachWindow(nullptr);
        renderer().AttachWindow(s_window.get());
    }
    // One frame of the runtime (updates and the render).
    void Tick(float dt) { _runtime->Tick(dt); }
    Image Frame() {
        renderer().Render();
        return renderer().ReadPixels();
    }
    static int Brightness(const std::array<uint8_t, 4>& p) { return p[0] + p[1] + p[2]; }

private:
    static inline std::unique_ptr<Window> s_window;
    static inline std::string s_skipReason;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace hw::test

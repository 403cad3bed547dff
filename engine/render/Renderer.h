#pragma once
// Draws the active scene into the attached window; obtained as
// Runtime::Current().Service<Renderer>(). The runtime calls Render() at the end of each frame,
// then the app swaps the window.
//
// A frame: shadow map of the directional light; opaque renderers, static batches and lines;
// transparent ones back to front; particles; the post pass (multisampled edges resolved, or
// smoothed by a filter where there is no multisampling; the glow of emissive surfaces and
// additive particles; the vignette); then the overlay callbacks in the order they were added.
// Surfaces light in linear space and are tone-mapped to the display. The picture goes to an
// off-screen frame first, so ReadPixels and CaptureScreenshot see the last rendered frame
// whenever they are called.
// Small opaque meshes outside the static batches draw joined, one call per surface.
//
// Overlays are entered with the viewport set to the whole frame (width x height pixels),
// depth test and face culling off, alpha blending on, no program or vertex array bound. They
// may change any GL state; the renderer sets what it needs again in the next frame. An
// overlay may add or remove overlays; the changes apply from the next frame.
//
// Without a window (headless) Render() draws nothing, calls no overlay and keeps no GL state;
// scenes, meshes and materials behave the same.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/GlContext.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"

namespace hw {

class Window;
class RenderBackend;
class DynamicBatching;

class Renderer : public RuntimeService {
public:
    static constexpr int MaxPointLights = 8;

    Renderer();
    ~Renderer() override;

    // None detaches (and frees the GL resources while the context is still alive). A window
    // destroyed while attached counts as detached.
    void AttachWindow(Window* window);
    Window* AttachedWindow() const { return GlContext::Current() == _windowContext ? _window : nullptr; }

    void Render() override;
    // Each scene brings its own lighting: a load starts from the default settings.
    void SceneUnloaded() override { _settings = RenderSettings{}; }

    int AddOverlay(std::function<void(int width, int height)> overlay);
    void RemoveOverlay(int id);

    RenderSettings& Settings() { return _settings; }
    const RenderSettings& Settings() const { return _settings; }

    // Draw calls of the last rendered frame's scene: the shadow pass, surfaces, lines and
    // particles. The post pass adds PostDrawCallsLastFrame (a fixed few) and overlays their own.
    int DrawCallsLastFrame() const { return _drawCalls; }
    // Small meshes outside the static batches join into one draw per surface (on by default).
    void SetJoinSmallMeshes(bool join) { _joinSmallMeshes = join; }
    int PostDrawCallsLastFrame() const { return _postDrawCalls; }
    // Samples per pixel of the last frame's 3D view (1: edges smoothed by the post pass).
    int SamplesLastFrame() const { return _samples; }

    // The last rendered frame; empty when nothing was rendered yet or headless.
    Image ReadPixels() const;
    // Writes the last rendered frame as PNG; false (and logged) when there is none or the
    // file cannot be written.
    bool CaptureScreenshot(const std::string& path) const;

private:
    Window* _window = nullptr;
    uint64_t _windowContext = 0;  // the GL context that was current when the window was attached
    std::unique_ptr<RenderBackend> _backend;
    RenderSettings _settings;
    std::map<int, std::function<void(int, int)>> _overlays;
    int _nextOverlay = 1;
    int _drawCalls = 0;
    bool _joinSmallMeshes = true;
    std::unique_ptr<DynamicBatching> _joiner;
    int _postDrawCalls = 0;
    int _samples = 1;
};

}  // namespace hw

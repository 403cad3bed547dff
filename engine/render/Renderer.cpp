/*
 * Turns the active scene into one frame. Each call to Render gathers flat lists of draws, lights
 * and particles from the scene's components, then hands them to the backend in a fixed order:
 * begin, shadows, surfaces, particles, post pass, overlays, end. The draws hold bare pointers to
 * meshes and materials and index into one shared list of part matrices, so they are good for this
 * frame only and the owners must stay alive until the surfaces are drawn. The backend belongs to
 * one GL context and is dropped when the window or context changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicBatching.h"
#include "engine/render/GlContext.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Window.h"

namespace hw {

namespace {

// Adds one draw per submesh that has a material. Renderers that belong to a batch are skipped, as
// CollectBatches brings in their geometry and they would otherwise be drawn twice.
void CollectRenderers(const Scene& scene, std::vector<DrawItem>& out, std::vector<Mat4>& parts) {
    for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
        if (!r->Enabled() || r->Batch() || !r->Mesh() || r->Materials().empty()) continue;
        const Mesh& mesh = *r->Mesh();
        DrawItem item;
        item.Geometry = &mesh;
        item.Model = Mat4::Of(r->transform());
        item.CastShadows = r->CastShadows;
        item.ReceiveShadows = r->ReceiveShadows;
        item.WorldBounds = r->WorldBounds();
        if (!r->Parts().empty() && !mesh.Parts.empty()) {
            // PartMatrices appends to the shared list, and the draw keeps a start and a count
            // rather than a pointer because the list may move as it grows. With 5 matrices there
            // already, a mesh of 3 parts gets first 5, count 3.
            item.PartsFirst = static_cast<int>(parts.size());
            r->PartMatrices(parts);
            item.PartsCount = static_cast<int>(parts.size()) - item.PartsFirst;
        }
        // Rigid parts move on the GPU; the rest may join others.
        item.Joinable = item.PartsCount == 0;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            item.Range = mesh.GetSubMesh(s);
            item.Surface = r->MaterialForSubMesh(s).get();
            if (item.Surface) out.push_back(item);
        }
    }
}

// Each group's runs for the surfaces; for the shadow pass, which needs no material, the runs
// of every casting group of a batch's mesh in as few calls as the gaps allow.
void CollectBatches(const Scene& scene, std::vector<DrawItem>& out, std::vector<DrawItem>& shadows) {
    for (StaticBatch* batch : scene.FindObjectsOfType<StaticBatch>()) {
        if (!batch->Enabled()) continue;
        for (const StaticBatch::ShadowRuns& casting : batch->CastingRuns()) {
            DrawItem item;
            item.Geometry = casting.Mesh;
            // Any material will do for the shadow pass, so the first group's stands in; a batch
            // with casting runs must therefore have at least one group.
            item.Surface = batch->Groups().front().Material.get();
            item.CastShadows = true;
            item.WorldBounds = casting.WorldBounds;
            for (SubMesh run : casting.Runs) {
                item.Range = run;
                shadows.push_back(item);
            }
        }
        for (const StaticBatch::Group& g : batch->Groups()) {
            DrawItem item;
            item.Geometry = g.Mesh.get();
            item.Surface = g.Material.get();
            // Render leaves these draws out of the casters, but the flag still counts when it
            // looks for a caster and when ShadowFocus measures the scene.
            item.CastShadows = g.CastShadows;
            item.ReceiveShadows = g.ReceiveShadows;
            item.WorldBounds = g.WorldBounds;
            for (SubMesh run : batch->VisibleRuns(g)) {
                item.Range = run;
                out.push_back(item);
            }
        }
    }
}

void CollectLines(const Scene& scene, const Vec3& cameraPosition, std::vector<DrawItem>& out) {
    for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>()) {
        if (!line->Enabled() || !line->Material() || line->Positions().size() < 2) continue;
        // The mesh is built for this camera position, so its range and bounds are read afterwards.
        // The draw keeps just a pointer, so the mesh has to outlive this function.
        const Mesh& mesh = *line->BuildMesh(cameraPosition);
        DrawItem item;
        item.Geometry = &mesh;
        item.Range = mesh.GetSubMesh(0);
        item.Surface = line->Material().get();
        item.CastShadows = false;
        item.ReceiveShadows = false;
        item.WorldBounds = mesh.LocalBounds();
        out.push_back(item);
    }
}

// The first enabled light that is not a point light becomes the sun and later ones are ignored.
// Colours are made linear before the intensity scales them, because the shader adds light up in
// linear space.
FrameLights CollectLights(const Scene& scene, const Vec3& cameraPosition) {
    FrameLights lights;
    std::vector<Light*> points;
    for (Light* light : scene.FindObjectsOfType<Light>()) {
        if (!light->Enabled()) continue;
        if (light->Type == LightType::Point) {
            points.push_back(light);
        } else if (!lights.HasSun) {
            lights.HasSun = true;
            lights.SunDirection = light->transform().Forward();
            Color c = Color::ToLinear(light->Color) * light->Intensity;
            lights.SunColor = {c.r, c.g, c.b};
            lights.SunShadows = light->Shadows;
            // The shader uses this as a mixing weight between lit and shadowed, so it has to stay
            // within 0 to 1.
            lights.ShadowStrength = std::clamp(light->ShadowStrength, 0.0f, 1.0f);
        }
    }
    // The nearest point lights win when there are more than the shader takes.
    std::stable_sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return (a->transform().Position() - cameraPosition).SqrLength() <
               (b->transform().Position() - cameraPosition).SqrLength();
    });
    for (Light* light : points) {
        if (lights.PointCount == FrameLights::MaxPoints) break;
        Color c = Color::ToLinear(light->Color) * light->Intensity;
        lights.PointPosition[lights.PointCount] = light->transform().Position();
        lights.PointColor[lights.PointCount] = {c.r, c.g, c.b};
        lights.PointRange[lights.PointCount] = light->Range;
        ++lights.PointCount;
    }
    return lights;
}

// Camera-facing quads of every live particle, two triangles each, in the list of its blend.
void CollectParticles(const Scene& scene, const FrameView& view, std::vector<ParticleVertex>& additive,
                      std::vector<ParticleVertex>& blended) {
    // Read once, so that all the particles of a frame are placed at the same moment.
    const double now = Time::Now();
    Vec3 forward = view.CameraForward.Normalized();
    Vec3 right = Vec3::Cross(Vec3::Up(), forward);
    // Looking straight up or down makes the cross product vanish, and normalizing it would give no
    // usable direction, so the world's right is used instead.
    right = right.SqrLength() > 1e-6f ? right.Normalized() : Vec3::Right();
    Vec3 up = Vec3::Cross(forward, right);
    for (ParticleSystem* system : scene.FindObjectsOfType<ParticleSystem>()) {
        if (!system->Enabled() || system->Particles().empty()) continue;
        auto& out = system->Blend == ParticleBlend::Additive ? additive : blended;
        // The shader tells shapes apart by comparing this number with 0.5 and 1.5.
        const float shape = static_cast<float>(static_cast<int>(system->Shape));
        for (const ParticleSystem::Particle& p : system->Particles()) {
            float age = ParticleSystem::Age(p, now);
            // Age is a share of the particle's life: below 0 it has not begun, from 1 on it is
            // over.
            if (age < 0 || age >= 1) continue;
            Vec3 at = system->PositionOf(p, now);
            // Halved because the corners are offset from the centre: going from size 1 to 0, a
            // particle of Size 1 at age 0.5 gets 0.25, a quad 0.5 wide.
            float size = Mathf::Lerp(system->StartSize, system->EndSize, age) * p.Size * 0.5f;
            if (size <= 0) continue;
            Color tint = Color::Lerp(system->StartColor, system->EndColor, age);
            Vec3 a = right * size, b = up * size;
            if (system->Shape == ParticleShape::Streak) {
                // Stretched along the way it moves, as the camera sees it.
                Vec3 motion = system->PositionOf(p, now + 0.03) - at;
                // Taking out the part along the view leaves the motion in the plane of the quad. A
                // particle at rest or flying straight at the camera has almost none left and keeps
                // the plain square.
                motion = motion - forward * Vec3::Dot(motion, forward);
                if (motion.SqrLength() > 1e-8f) {
                    Vec3 along = motion.Normalized();
                    // The motion covers 0.03 seconds, so at 2 units a second it is 0.06 long and
                    // adds 0.09 to each end.
                    a = along * (size + motion.Length() * 1.5f);
                    b = Vec3::Cross(forward, along) * (size * 0.35f);
                }
            } else {
                float c = std::cos(p.Spin), s = std::sin(p.Spin);
                // Both turned axes need the old a and b, so neither may be overwritten before the
                // other is worked out.
                Vec3 ra = a * c + b * s, rb = b * c - a * s;
                a = ra;
                b = rb;
            }
            ParticleVertex v00{at - a - b, {-1, -1}, tint, shape}, v10{at + a - b, {1, -1}, tint, shape};
            ParticleVertex v11{at + a + b, {1, 1}, tint, shape}, v01{at - a + b, {-1, 1}, tint, shape};
            out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
        }
    }
}

// What the shadow map must cover: every shadowed draw, limited to ShadowDistance around the
// point the camera looks at.
Aabb ShadowFocus(const std::vector<DrawItem>& items, const FrameView& view, float shadowDistance) {
    Aabb all;
    for (const DrawItem& item : items)
        if (item.CastShadows || item.ReceiveShadows) all.Encapsulate(item.WorldBounds);
    // The box's diagonal is what is compared, so a scene of 16 x 2 x 13, about 20.7 across, fits
    // whole within a distance of 40.
    if (all.Empty() || all.Size().Length() <= shadowDistance) return all;
    Vec3 focus = view.CameraPosition + view.CameraForward * (shadowDistance * 0.5f);
    // A camera looking down focuses where its view line meets the height of the scene's middle:
    // from y 11 to y 1 with a forward y of -0.5, t is 20. Nearly level views would put that point
    // very far off, and a negative t would put it behind the camera, so both keep the point half
    // the shadow distance ahead.
    if (view.CameraForward.y < -0.01f) {
        float t = (all.Center().y - view.CameraPosition.y) / view.CameraForward.y;
        if (t > 0) focus = view.CameraPosition + view.CameraForward * t;
    }
    float h = shadowDistance * 0.5f;
    Aabb clipped;
    clipped.Min = {std::max(all.Min.x, focus.x - h), std::max(all.Min.y, focus.y - h), std::max(all.Min.z, focus.z - h)};
    clipped.Max = {std::min(all.Max.x, focus.x + h), std::min(all.Max.y, focus.y + h), std::min(all.Max.z, focus.z + h)};
    // The box round the focus may miss the scene altogether; the whole scene is then used, so that
    // the map always gets a real volume.
    return clipped.Empty() ? all : clipped;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

// Call it with the window's context current, since that context is remembered and Render refuses
// to draw in another. The window is not owned: pass null before it goes away, which also stops
// rendering.
void Renderer::AttachWindow(Window* window) {
    if (window == _window && GlContext::Current() == _windowContext) return;
    _backend.reset();
    _window = window;
    _windowContext = window ? GlContext::Current() : 0;
}

// Numbers only count up, so the id of a removed overlay is not handed out again.
int Renderer::AddOverlay(std::function<void(int width, int height)> overlay) {
    int id = _nextOverlay++;
    _overlays.emplace(id, std::move(overlay));
    return id;
}

void Renderer::RemoveOverlay(int id) { _overlays.erase(id); }

void Renderer::Render() {
    if (!_window || GlContext::Current() == 0 || GlContext::Current() != _windowContext) return;
    // Made here rather than in the constructor because this is where the right context is known to
    // be current. A backend whose shaders failed is kept, so the error is logged once and not on
    // every frame.
    if (!_backend || _backend->Context() != GlContext::Current()) {
        _backend = std::make_unique<RenderBackend>();
        if (!_backend->Valid()) Log::Error("Renderer: the shaders did not build; frames stay empty");
    }
    PixelSize size = _window->Size();
    // Without a camera the frame is cleared to black and the scene is skipped, but the post pass
    // and overlays still run, so menus can be drawn.
    Camera* camera = Runtime::HasCurrent() ? Camera::Main() : nullptr;
    const int samples = _backend->Software() && !_settings.MultisampleInSoftware ? 1 : _settings.Samples;
    _backend->BeginFrame(size.Width, size.Height, samples, camera ? camera->BackgroundColor : Color::Black());

    if (camera && _backend->Valid()) {
        const Scene& scene = ActiveScene();
        FrameView view;
        view.View = camera->ViewMatrix();
        // Sizes are raised to at least 1 so that a window of zero height does not divide by zero.
        view.Projection =
            camera->ProjectionMatrix(static_cast<float>(std::max(size.Width, 1)) / static_cast<float>(std::max(size.Height, 1)));
        view.CameraPosition = camera->transform().Position();
        view.CameraForward = camera->transform().Forward();

        std::vector<DrawItem> items, batchShadows;
        std::vector<Mat4> parts;
        CollectRenderers(scene, items, parts);
        // Marks where the batches' draws begin and end in the list. With 10 renderer draws and 4
        // batch runs the marks are 10 and 14, and anything from 14 on is a line.
        const size_t batchedFrom = items.size();
        CollectBatches(scene, items, batchShadows);
        const size_t batchedTo = items.size();
        CollectLines(scene, view.CameraPosition, items);
        FrameLights lights = CollectLights(scene, view.CameraPosition);
        // What the shadow pass draws: the renderers and lines as they are, the batches joined.
        std::vector<DrawItem> casters;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].CastShadows && (i < batchedFrom || i >= batchedTo)) casters.push_back(items[i]);
        casters.insert(casters.end(), batchShadows.begin(), batchShadows.end());
        if (!_joiner) _joiner = std::make_unique<DynamicBatching>();
        // Once per frame, ahead of both Join calls: the casters here and the opaque draws further
        // down.
        _joiner->BeginFrame();
        if (_joinSmallMeshes) _joiner->Join(casters, true);

        Mat4 lightViewProjection;
        // With no sun, no shadows wanted or no caster, the map is not drawn and the light matrix
        // keeps its default, so SunShadows is switched off to stop the surface pass from reading
        // either.
        bool anyCaster = std::any_of(items.begin(), items.end(), [](const DrawItem& i) { return i.CastShadows; });
        if (lights.HasSun && lights.SunShadows && anyCaster)
            lightViewProjection = _backend->ShadowPass(casters, parts, lights.SunDirection,
                                                       ShadowFocus(items, view, _settings.ShadowDistance),
                                                       _settings.ShadowMapSize);
        else
            lights.SunShadows = false;

        std::vector<DrawItem> opaque, transparent;
        for (const DrawItem& item : items)
            (item.Surface->Shader == ShaderKind::Transparent ? transparent : opaque).push_back(item);
        // Joining comes before sorting so that joined draws are sorted by their own bounds.
        // Transparent draws are left apart, each with its own place in the far-to-near order.
        if (_joinSmallMeshes) _joiner->Join(opaque, false);
        // Squared distance gives the same order without a square root. It is taken to the centre
        // of the bounds, so a large surface sorts by its middle.
        auto distance = [&](const DrawItem& i) { return (i.WorldBounds.Center() - view.CameraPosition).SqrLength(); };
        // Near to far lets the depth test skip hidden work; blended surfaces go far to near.
        std::stable_sort(opaque.begin(), opaque.end(),
                         [&](const DrawItem& a, const DrawItem& b) { return distance(a) < distance(b); });
        std::stable_sort(transparent.begin(), transparent.end(),
                         [&](const DrawItem& a, const DrawItem& b) { return distance(a) > distance(b); });
        _backend->SurfacePass(opaque, transparent, parts, view, lights, lightViewProjection, _settings);
        std::vector<ParticleVertex> additive, blended;
        CollectParticles(scene, view, additive, blended);
        _backend->ParticlePass(additive, blended, view);
    }
    _backend->PostPass(_settings);

    _backend->BeginOverlays();
    // A copy, so that an overlay may add or remove overlays.
    auto overlays = _overlays;
    // Because of the copy, an overlay removed during this loop still runs this frame and one added
    // now first runs in the next.
    for (auto& [id, overlay] : overlays)
        if (overlay) overlay(size.Width, size.Height);
    _backend->EndFrame();
    // Copied out of the backend so that the figures can still be read after it is dropped.
    _drawCalls = _backend->DrawCalls();
    _postDrawCalls = _backend->PostDrawCalls();
    _samples = _backend->Samples();
}

Image Renderer::ReadPixels() const { return _backend ? _backend->ReadPixels() : Image{}; }

// Returns false when there is no picture to save; otherwise the result is the writer's own.
bool Renderer::CaptureScreenshot(const std::string& path) const {
    Image image = ReadPixels();
    if (image.Empty()) {
        Log::Error("Screenshot \"" + path + "\" not taken: no frame has been rendered");
        return false;
    }
    return PngWriter::Write(path, image);
}

}  // namespace hw

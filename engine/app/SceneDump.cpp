/*
 * Writes the live scene as ordered JSON. DumpScene starts DumpObject at each object without a
 * parent, and DumpObject adds an active object to one flat list and then goes on to its children;
 * functions registered through AddSceneDumpExtension can add to each entry.
 */
#include "engine/app/SceneDump.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace hw {

namespace {
std::vector<SceneDumpExtension>& Extensions() {
    // Built on first use, so it exists however early an extension is registered.
    static std::vector<SceneDumpExtension> extensions;
    return extensions;
}

void DumpObject(const GameObject& o, nlohmann::ordered_json& out) {
    // An inactive object returns before its children are visited, so its whole subtree stays out.
    if (!o.ActiveSelf()) return;
    nlohmann::ordered_json j;
    const Transform& t = o.transform();
    Vec3 p = t.Position();
    j["name"] = o.Name();
    j["tag"] = o.Tag();
    j["position"] = {p.x, p.y, p.z};
    j["yaw"] = t.Yaw();
    auto components = nlohmann::ordered_json::array();
    for (auto& c : o.Components())
        if (c->IsActiveAndEnabled()) components.push_back(c->TypeName());
    j["components"] = components;
    if (auto* text = o.GetComponent<Text>(); text && text->IsActiveAndEnabled()) {
        j["text"] = text->GetText();
        // Where its letters land on screen, so a run can tell a text that runs off the screen.
        const auto glyphs = text->PlacedGlyphs();
        if (!glyphs.empty()) {
            // Starts from the first glyph, because an empty rectangle at the origin would stretch
            // the union to (0, 0). Glyphs spanning x 10 to 20 and 18 to 30 give X 10 and Width 20.
            Rect bounds = glyphs.front().Screen;
            for (const Font::PlacedGlyph& glyph : glyphs) {
                const float x0 = std::min(bounds.X, glyph.Screen.X), y0 = std::min(bounds.Y, glyph.Screen.Y);
                const float x1 = std::max(bounds.XMax(), glyph.Screen.XMax());
                const float y1 = std::max(bounds.YMax(), glyph.Screen.YMax());
                bounds = {x0, y0, x1 - x0, y1 - y0};
            }
            j["textRect"] = {bounds.X, bounds.Y, bounds.Width, bounds.Height};
        }
    }
    // And where a player can tap a button, a slider or the joystick.
    if (auto* selectable = o.GetComponent<Selectable>(); selectable && selectable->IsActiveAndEnabled()) {
        if (auto* rect = o.GetComponent<RectTransform>()) {
            const Rect screen = rect->ScreenRect();
            j["rect"] = {screen.X, screen.Y, screen.Width, screen.Height};
        }
    }
    if (auto* camera = o.GetComponent<Camera>(); camera && camera->IsActiveAndEnabled())
        j["fieldOfView"] = camera->FieldOfView;
    // Extensions run last, so they see the fields above and may replace them.
    for (auto& extension : Extensions()) extension(o, j);
    out.push_back(std::move(j));
    for (Transform* child : t.Children()) DumpObject(child->gameObject(), out);
}
}  // namespace

void AddSceneDumpExtension(SceneDumpExtension extension) { Extensions().push_back(std::move(extension)); }
void ClearSceneDumpExtensions() { Extensions().clear(); }

nlohmann::ordered_json DumpScene(Runtime& runtime) {
    nlohmann::ordered_json dump;
    dump["scene"] = runtime.ActiveSceneName();
    dump["timeScale"] = runtime.GetClock().timeScale;
    const Vec2 screen = UI::ScreenSize();
    dump["screen"] = {screen.x, screen.y};
    auto objects = nlohmann::ordered_json::array();
    // Children are reached through their parents; starting from them as well would list them
    // twice.
    for (auto& o : runtime.GetScene().Objects())
        if (!o->transform().Parent()) DumpObject(*o, objects);
    dump["objects"] = objects;
    return dump;
}

}  // namespace hw

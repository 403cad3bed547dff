#include "engine/app/SceneDump.h"

#include <vector>

#include "engine/ui/Text.h"

namespace hw {

namespace {
std::vector<SceneDumpExtension>& Extensions() {
    static std::vector<SceneDumpExtension> extensions;
    return extensions;
}

void DumpObject(const GameObject& o, nlohmann::ordered_json& out) {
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
    if (auto* text = o.GetComponent<Text>(); text && text->IsActiveAndEnabled()) j["text"] = text->GetText();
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
    auto objects = nlohmann::ordered_json::array();
    for (auto& o : runtime.GetScene().Objects())
        if (!o->transform().Parent()) DumpObject(*o, objects);
    dump["objects"] = objects;
    return dump;
}

}  // namespace hw

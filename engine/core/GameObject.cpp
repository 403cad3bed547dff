#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hw {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(scene), _serial(++scene._lastObjectSerial), _name(std::move(name)), _transform(*this) {}

void GameObject::SetTag(std::string tag) {
    _tag = std::move(tag);
    // The searches by tag look only at objects that were ever given one.
    if (!_tagged && _tag != "Untagged") {
        _tagged = true;
        _scene._tagged.push_back(this);
    }
}

GameObject::~GameObject() {
    // Children are destroyed by the scene before their parent; only the links remain.
    _transform.DetachFromParent();
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->Touch();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31 on '" + _name + "'");
        return;
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

bool GameObject::SurvivesLoad() const {
    // A child goes wherever its root goes.
    return _transform.Root()->gameObject()._survivesLoad;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool was = ActiveInHierarchy();
    _activeSelf = active;
    OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool wasActiveInHierarchy) {
    if (wasActiveInHierarchy == ActiveInHierarchy()) return;
    RefreshSubtree();
}

void GameObject::RefreshSubtree() {
    // Components are only taken away at the end of the frame, so going by index holds even if a
    // callback adds one (it is refreshed as it is added anyway). Children may be reparented by
    // callbacks: those are taken from a snapshot.
    for (size_t i = 0; i < _components.size(); ++i) _scene.Refresh(*_components[i]);
    auto children = _transform.Children();
    for (Transform* child : children)
        if (child->gameObject()._activeSelf) child->gameObject().RefreshSubtree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    static uint64_t s_lastComponentSerial = 0;
    Component& c = *component;
    c._gameObject = this;
    c._serial = ++s_lastComponentSerial;
    // Most objects carry a few components: room for them at once instead of growing by one.
    if (_components.empty()) _components.reserve(4);
    _components.push_back(std::move(component));
    if (_scene.Building()) {
        _scene._pendingAwake.emplace_back(&c);
        _scene.UpdateIndex(c);  // found by type before its Awake, as in a scene walk
    } else {
        _scene.Refresh(c);
    }
}

void GameObject::SendTriggerEnter(Collider& other) {
    if (_destroying) return;
    std::vector<Ref<Component>> live;
    for (auto& c : _components)
        if (c->_live && !c->_destroying) live.emplace_back(c.get());
    for (auto& ref : live)
        if (Component* c = ref.Get(); c && c->_live) c->OnTriggerEnter(other);
}

}  // namespace hw

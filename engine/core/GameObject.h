#pragma once
// A scene object: name, tag, layer, active flag, static mark, a transform and components.
// Objects are created and owned by a Scene; hold a Ref<GameObject> to keep one across frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallBlocks.h"
#include "engine/core/Transform.h"

namespace hw {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SmallBlocks::Free(block, size); }
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    bool IsStatic() const { return _static; }
    void SetStatic(bool isStatic) { _static = isStatic; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& GetScene() const { return _scene; }

    // Kept when another scene loads (the music player, the scene fader).
    bool SurvivesLoad() const;
    // Destroyed now, its components and children on their way out.
    bool BeingDestroyed() const { return _destroying; }
    void SetSurvivesLoad(bool survives) { _survivesLoad = survives; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        if constexpr (requires { typename T::IndexedAs; })
            static_cast<Component*>(component)->_indexSlot = SceneIndexSlot<typename T::IndexedAs>();
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = CastTo<T>(c.get()); t && !c->_destroying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = CastTo<T>(c.get()); t && !c->_destroying) out.push_back(t);
        return out;
    }

    // dynamic_cast<T*>, remembered per concrete class: whether one is a T, and where its T
    // lies in it, is the same for every component of that class. Searches by type run through
    // every component of every object they pass, most of them no T.
    template <class T>
    static T* CastTo(Component* component) {
        if constexpr (std::is_same_v<T, Component>) {
            return component;
        } else {
            static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> s_offsets;
            constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
            const std::type_info* type = &typeid(*component);
            auto known = s_offsets.find(type);
            if (known == s_offsets.end()) {
                T* cast = dynamic_cast<T*>(component);
                const std::ptrdiff_t offset =
                    cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : NotA;
                known = s_offsets.emplace(type, offset).first;
            }
            if (known->second == NotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + known->second);
        }
    }
    // This object first, then its children depth first. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const SmallBlocks::Vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Delivered by the physics after each step; reaches every live component.
    void SendTriggerEnter(Collider& other);

    const Lifetime& GetLifetime() const { return _lifetime; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = CastTo<T>(c.get()); t && !c->_destroying) out.push_back(t);
        for (Transform* child : _transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    // Brings every component of this subtree in line after an activity change.
    void OnHierarchyActiveChanged(bool wasActiveInHierarchy);
    void RefreshSubtree();

    Scene& _scene;
    uint64_t _serial;  // creation order in the scene
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _static = false;
    bool _survivesLoad = false;
    bool _destroying = false;
    bool _tagged = false;  // in the scene's list of tagged objects
    Transform _transform;
    SmallBlocks::Vector<std::unique_ptr<Component>> _components;
    Lifetime _lifetime;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace hw

#pragma once
// The objects of the running scene, their searches, and the deferred work of a frame:
// pending awakes, starts and destroys.
//
// Searches by type walk every object, unless the type is one the engine looks up every frame
// (the camera, canvases, renderers, lights): a class that declares `using IndexedAs = Itself;`
// is kept, with its subclasses, in an index of the scene while its object is active, in scene
// order, and FindObjectOfType / FindObjectsOfType of it read that index. Both give the same
// answer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"

namespace hw {

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    // Destroys take effect at the end of the frame, or `delay` seconds of scaled time later.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // Searches over active objects, in creation order.
    GameObject* Find(std::string_view name) const;
    // By tag: only objects given one are looked at ("Untagged" finds none).
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (requires { typename T::IndexedAs; }) {
            if (!includeInactive) {
                T* found = nullptr;
                ForIndexed<T>([&](T* t) {
                    found = t;
                    return false;
                });
                return found;
            }
        }
        for (auto& o : _objects)
            if (!o->_destroying && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        if constexpr (requires { typename T::IndexedAs; }) {
            if (!includeInactive) {
                ForIndexed<T>([&](T* t) {
                    out.push_back(t);
                    return true;
                });
                return out;
            }
        }
        for (auto& o : _objects)
            if (!o->_destroying && (includeInactive || o->ActiveInHierarchy()))
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // While a build is open, components added to objects wait with their Awake until the
    // outermost build closes. Templates and scene builders run inside one.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool Building() const { return _buildDepth > 0; }

    // The passes of a frame (called by Runtime::Tick).
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys(double now);

    // Replaces every object not marked to survive loads.
    void Unload();
    void SetName(std::string name) { _name = std::move(name); }

private:
    friend class GameObject;
    friend class Component;

    // Calls whatever Awake / OnEnable / OnDisable a component is owed after a change.
    void Refresh(Component& component);
    // Puts the component in its type's index, or takes it out, as its object's state says.
    void UpdateIndex(Component& component);
    void UpdateIndex(Component& component, bool objectActive);
    // Calls f(T*) for the indexed components that are a T, in scene order, while f returns true.
    template <class T, class F>
    void ForIndexed(F&& f) const {
        using Base = typename T::IndexedAs;
        const size_t slot = static_cast<size_t>(SceneIndexSlot<Base>());
        if (slot >= _indexes.size()) return;
        for (const IndexEntry& e : _indexes[slot].entries) {
            if (!e.component) continue;
            T* t;
            if constexpr (std::is_same_v<T, Base>)
                t = static_cast<T*>(e.component);
            else
                t = GameObject::CastTo<T>(e.component);
            if (t && !f(t)) return;
        }
    }
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    template <class F>
    void ForLiveComponents(F&& f);

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    // Scene order is object creation order, then the order of the object's components.
    struct IndexEntry {
        uint64_t object;
        uint64_t serial;
        Component* component;  // none: taken out, the place kept until the index is compacted
    };
    struct TypeIndex {
        std::vector<IndexEntry> entries;
        size_t holes = 0;
    };

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _tagged;  // every object given a tag, until it is freed
    std::vector<TypeIndex> _indexes;  // by SceneIndexSlot
    uint64_t _lastObjectSerial = 0;
    std::vector<Ref<Component>> _pendingAwake;
    std::vector<Ref<Component>> _pendingStart;
    // The lists of the awakes and starts being worked through, kept from frame to frame.
    std::vector<Ref<Component>> _awaking, _starting;
    bool _awakingInUse = false, _startingInUse = false;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<PendingDestroy> _flushing;
    bool _flushInUse = false;
    bool _destroyedSinceFlush = false;
    std::vector<Component*> _passSnapshot;
    bool _passInUse = false;
    int _buildDepth = 0;
    // While a whole scene is torn down, holes in the type indexes are left until the end.
    bool _tearingDown = false;
};

// RAII form of BeginBuild / EndBuild.
class BuildScope {
public:
    explicit BuildScope(Scene& scene) : _scene(scene) { _scene.BeginBuild(); }
    ~BuildScope() { _scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& _scene;
};

}  // namespace hw

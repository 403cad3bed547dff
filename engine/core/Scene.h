#pragma once
// The objects of the running scene, their searches, and the deferred work of a frame:
// pending awakes, starts and destroys.

#include <memory>
#include <string>
#include <string_view>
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
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : _objects)
            if (!o->_destroying && (includeInactive || o->ActiveInHierarchy()))
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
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
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    template <class F>
    void ForLiveComponents(F&& f);

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Ref<Component>> _pendingAwake;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<PendingDestroy> _pendingDestroy;
    int _buildDepth = 0;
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

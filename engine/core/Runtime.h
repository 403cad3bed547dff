#pragma once
// The runtime: the clocks, the scheduler, the running scene, the registered scenes and
// templates, and the services (physics, input, renderer, audio) that hook into a frame.
//
// One frame (Tick):
//   1. services' FrameStart (input is read)
//   2. start pass
//   3. fixed steps due: FixedUpdate of every component, services' FixedStep (the physics
//      step and its trigger contacts), routines waiting for the fixed step; a start pass
//   4. start pass, Update
//   5. timed calls and routines due
//   6. LateUpdate, services' LateUpdate
//   7. destroys due
//   8. a requested scene load
//   9. services' Render
//
// Exactly one Runtime is current at a time; creating one makes it current (tests make a
// fresh one each).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace hw {

class Runtime;

// The slot of a service type in every runtime's table of services: looking a service up is
// an index, not a search (components ask for theirs by the thousand at a room change).
namespace detail {
size_t NextServiceSlot();
}
template <class T>
size_t ServiceSlot() {
    static const size_t slot = detail::NextServiceSlot();
    return slot;
}

// A per-runtime subsystem that takes part in every frame.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    virtual void FrameStart() {}
    virtual void FixedStep(float dt) {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void SceneUnloaded() {}
};

using SceneBuilder = std::function<void(Scene&)>;
// Builds a template's object hierarchy at the template's own placement and returns its root.
using TemplateBuilder = std::function<GameObject*(Scene&)>;

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Clock& GetClock() { return _clock; }
    Scheduler& GetScheduler() { return *_scheduler; }
    Scene& GetScene() { return *_scene; }

    // Runs one frame of `unscaledDt` real seconds.
    void Tick(float unscaledDt);

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame; the last request of a frame wins.
    void LoadScene(const std::string& name);
    // Loads at once (before the first frame, or from tests).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _scene->Name(); }

    // Templates.
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    GameObject* Instantiate(const std::string& name);
    GameObject* Instantiate(const std::string& name, const Vec3& position, const Quat& rotation);
    GameObject* Instantiate(const std::string& name, Transform* parent);

    // The service of type T, created on first use and kept for the runtime's life.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        const size_t slot = ServiceSlot<T>();
        if (slot >= _serviceBySlot.size()) _serviceBySlot.resize(slot + 1, nullptr);
        _serviceBySlot[slot] = &ref;
        _serviceSlots.push_back(slot);
        _services.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* FindService() {
        const size_t slot = ServiceSlot<T>();
        return slot < _serviceBySlot.size() ? static_cast<T*>(_serviceBySlot[slot]) : nullptr;
    }

private:
    GameObject* BuildTemplate(const std::string& name, const std::function<void(GameObject&)>& place);
    void DoLoad(const std::string& name);
    void FixedSteps();

    Clock _clock;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<Scene> _scene;
    std::map<std::string, SceneBuilder> _scenes;
    std::unordered_map<std::string, TemplateBuilder> _templates;  // looked up at every object built
    std::vector<std::unique_ptr<RuntimeService>> _services;  // in the order they were made
    std::vector<size_t> _serviceSlots;                         // each one's ServiceSlot
    std::vector<RuntimeService*> _serviceBySlot;               // by ServiceSlot; null: none yet
    std::string _requestedScene;
    Runtime* _previous = nullptr;
};

// Shorthands for game code.
inline Scene& ActiveScene() { return Runtime::Current().GetScene(); }
inline void Destroy(GameObject* object, float delay = 0.0f) {
    if (object) object->GetScene().Destroy(object, delay);
}
inline void Destroy(Component* component, float delay = 0.0f) {
    if (component) component->gameObject().GetScene().Destroy(component, delay);
}
inline GameObject* Instantiate(const std::string& name) { return Runtime::Current().Instantiate(name); }
inline GameObject* Instantiate(const std::string& name, const Vec3& position, const Quat& rotation) {
    return Runtime::Current().Instantiate(name, position, rotation);
}
inline GameObject* Instantiate(const std::string& name, Transform* parent) {
    return Runtime::Current().Instantiate(name, parent);
}

}  // namespace hw

/*
 * Drives the game frame by frame: Tick advances the clocks, then leads the scene, the scheduler
 * and the services through a fixed order of passes. Scene loads and template builds look up a
 * registered builder by name and run it on the one scene object, which a load empties and refills
 * but does not replace. Runtimes nest: a new one becomes current and its destructor hands the
 * place back, so they must be destroyed in reverse order of creation.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"

namespace hw {

namespace {
Runtime* g_current = nullptr;
}

namespace detail {
size_t NextServiceSlot() {
    // The counter is shared by all runtimes, so a service type keeps one slot for the whole
    // process and a runtime's own table may have null gaps.
    static size_t s_next = 0;
    return s_next++;
}
}  // namespace detail

Runtime::Runtime() : _scheduler(std::make_unique<Scheduler>(_clock)), _scene(std::make_unique<Scene>()) {
    _previous = g_current;
    g_current = this;
}

Runtime::~Runtime() {
    // Objects first: their components may still talk to services (physics, audio).
    _scene.reset();
    _scheduler.reset();
    // Last made, first gone; one that is gone is no longer found.
    while (!_services.empty()) {
        _serviceBySlot[_serviceSlots.back()] = nullptr;
        _serviceSlots.pop_back();
        _services.pop_back();
    }
    g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        Log::Error("No runtime is running; create a hw::Runtime before using scenes, time or services");
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::FixedSteps() {
    if (_clock.timeScale <= 0.0f) return;
    // The cap limits catching up after a stall: with a 0.02 s step and a 0.1 s maximum, a 1 s
    // frame at normal speed adds about five steps, not fifty.
    _clock.accumulator += std::min(_clock.deltaTime, _clock.maximumDeltaTime);
    // A small tolerance keeps 1/60 s frames from drifting a step late.
    while (_clock.accumulator + 1e-7 >= _clock.fixedDeltaTime) {
        _clock.accumulator -= _clock.fixedDeltaTime;
        _clock.fixedTime += _clock.fixedDeltaTime;
        ++_clock.fixedStepCount;
        _clock.inFixedStep = true;
        _scene->RunFixedUpdates();
        // Walked by index because a hook may create another service on first use, and the vector's
        // growth would invalidate iterators; the newcomer is reached in the same loop.
        for (size_t i = 0; i < _services.size(); ++i) _services[i]->FixedStep(_clock.fixedDeltaTime);
        _scheduler->RunFixedStepWaiters();
        _clock.inFixedStep = false;
        // Components enabled during this step get their Start now; otherwise RunFixedUpdates would
        // skip them in the next step of the same frame.
        _scene->RunStarts();
    }
}

void Runtime::Tick(float unscaledDt) {
    _clock.unscaledDeltaTime = unscaledDt;
    _clock.deltaTime = unscaledDt * _clock.timeScale;
    _clock.unscaledTime += unscaledDt;
    _clock.time += _clock.deltaTime;
    ++_clock.frameCount;

    for (size_t i = 0; i < _services.size(); ++i) _services[i]->FrameStart();
    _scene->RunStarts();
    FixedSteps();
    _scene->RunStarts();
    _scene->RunUpdates();
    _scheduler->RunDue();
    _scene->RunLateUpdates();
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->LateUpdate();
    _scene->FlushDestroys(_clock.time);
    if (!_requestedScene.empty()) {
        // Taken out before the load, so that a builder or Awake calling LoadScene leaves a fresh
        // request for the next frame instead of having it cleared.
        std::string name = std::move(_requestedScene);
        _requestedScene.clear();
        DoLoad(name);
    }
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->Render();
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) { _scenes[name] = std::move(builder); }
bool Runtime::HasScene(const std::string& name) const { return _scenes.count(name) > 0; }

std::vector<std::string> Runtime::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, builder] : _scenes) names.push_back(name);
    return names;
}

void Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    _requestedScene = name;
}

void Runtime::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    DoLoad(name);
}

void Runtime::DoLoad(const std::string& name) {
    _scene->Unload();
    for (size_t i = 0; i < _services.size(); ++i) _services[i]->SceneUnloaded();
    _scene->SetName(name);
    BuildScope scope(*_scene);
    _scenes.at(name)(*_scene);
}

void Runtime::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    _templates[name] = std::move(builder);
}
bool Runtime::HasTemplate(const std::string& name) const { return _templates.count(name) > 0; }

GameObject* Runtime::BuildTemplate(const std::string& name, const std::function<void(GameObject&)>& place) {
    auto it = _templates.find(name);
    if (it == _templates.end()) {
        Log::Error("Template '" + name + "' is not registered");
        return nullptr;
    }
    BuildScope scope(*_scene);
    GameObject* root = it->second(*_scene);
    // Placed while the build scope is still open: Awake is held back at least until it closes, so
    // components wake with their final position and parent.
    if (root && place) place(*root);
    return root;
}

GameObject* Runtime::Instantiate(const std::string& name) { return BuildTemplate(name, {}); }

GameObject* Runtime::Instantiate(const std::string& name, const Vec3& position, const Quat& rotation) {
    return BuildTemplate(name, [&](GameObject& root) {
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
    });
}

GameObject* Runtime::Instantiate(const std::string& name, Transform* parent) {
    return BuildTemplate(name, [&](GameObject& root) { root.transform().SetParent(parent, false); });
}

}  // namespace hw

/*
 * Links a component to what acts on it: changes of its enabled flag go to its scene, timed calls
 * and routines to the current Runtime's scheduler. The component passes itself along with them, so
 * that its own calls can be found or cancelled by owner. GameObject::Attach sets _gameObject after
 * construction; a component's constructor must therefore not ask for its transform, its activity
 * or a coroutine.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace hw {

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already changed here, so IsActiveAndEnabled gives the new answer during the
    // refresh.
    _gameObject->GetScene().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    Runtime::Current().GetScheduler().Invoke(*this, std::move(name), delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    // A zero interval would repeat forever within one frame; once a frame is the fastest.
    if (interval <= 0.0f) interval = 1e-6f;
    Runtime::Current().GetScheduler().Invoke(*this, std::move(name), delay, interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { Runtime::Current().GetScheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { Runtime::Current().GetScheduler().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const {
    return Runtime::Current().GetScheduler().IsInvoking(*this, name);
}

RoutineId Component::StartCoroutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine. A refused routine is dropped and 0 returned.
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + _gameObject->Name() +
                   "' is inactive");
        return 0;
    }
    return Runtime::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { Runtime::Current().GetScheduler().Stop(id); }
void Component::StopAllCoroutines() { Runtime::Current().GetScheduler().StopAll(*this); }

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    auto colon = name.rfind("::");
    // "hw::Transform" has its last "::" at 2, so the name starts at 4.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace hw

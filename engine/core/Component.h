#pragma once
// A behaviour attached to a GameObject.
//
// Callback timing (all on the main thread; see Runtime::Tick for the order within a frame):
// - Awake: once, when the component is added to an active object, or when its object first
//   becomes active. Components added while a template or scene is being built are awoken when
//   the build ends, after every field the builder set, in the order they were added.
// - OnEnable / OnDisable: whenever the component becomes (in)active: enabled and its object
//   active in the hierarchy. OnDisable also runs before OnDestroy.
// - Start: once, before the component's first FixedUpdate or Update, and only while enabled.
//   A component created during a frame gets its Start at the next start pass, never later than
//   just before its first Update.
// - FixedUpdate: every fixed step (0.02 s of scaled time), before the physics step.
// - Update, then LateUpdate: every frame.
// - OnTriggerEnter: once per new overlap of a trigger area with another collider, after the
//   physics step; both objects' components hear it. The other side may be destroyed later
//   in the same frame, so keep a Ref, not a pointer.
// - OnDestroy: when the destroy takes effect, at the end of the frame (or after its delay).
// Any callback may create, destroy, enable and disable objects and components, and start or
// cancel timed calls and routines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SmallBlocks.h"

namespace hw {

class GameObject;
class Transform;
class Collider;

using RoutineId = uint64_t;

// The slot of a component type in every scene's index of types (see Scene's searches by type).
namespace detail {
int NextSceneIndexSlot();
}
template <class T>
int SceneIndexSlot() {
    static const int slot = detail::NextSceneIndexSlot();
    return slot;
}

class Component {
public:
    virtual ~Component() = default;
    // From the small-block free lists: components come and go by the hundred at a room change.
    static void* operator new(std::size_t size) { return SmallBlocks::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { SmallBlocks::Free(block, size); }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and the object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed calls of the component's own operations, counted in scaled time. They keep
    // running while the component is disabled and end when it is destroyed.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Timed routines. They stop when the component is destroyed or its object deactivated.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // The class name, as shown in scene dumps ("RoomController").
    std::string TypeName() const;
    const Lifetime& GetLifetime() const { return _lifetime; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    Lifetime _lifetime;
    uint64_t _serial = 0;   // attach order, for the scene order of the type indexes
    int _indexSlot = -1;    // the scene's index this component is kept in, if its type has one
    bool _indexed = false;  // in that index now
    uint32_t _indexAt = 0;  // its place there when put in (the index may have moved it since)
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroying = false;
};

}  // namespace hw

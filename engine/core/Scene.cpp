#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace hw {

Scene::~Scene() {
    // Tear down without callbacks: the runtime is going away.
    _tagged.clear();
    while (!_objects.empty()) _objects.pop_back();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = _objects.back().get();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

namespace detail {
int NextSceneIndexSlot() {
    static int s_next = 0;
    return s_next++;
}
}  // namespace detail

void Scene::UpdateIndex(Component& c) {
    if (c._indexSlot >= 0) UpdateIndex(c, c.gameObject().ActiveInHierarchy());
}

void Scene::UpdateIndex(Component& c, bool objectActive) {
    if (c._indexSlot < 0) return;
    const GameObject& go = c.gameObject();
    const bool belongs = !c._destroying && !go._destroying && objectActive;
    if (belongs == c._indexed) return;
    c._indexed = belongs;
    const auto slot = static_cast<size_t>(c._indexSlot);
    if (slot >= _indexes.size()) _indexes.resize(slot + 1);
    TypeIndex& index = _indexes[slot];
    auto& entries = index.entries;
    auto before = [](const IndexEntry& e, const std::pair<uint64_t, uint64_t>& key) {
        return e.object != key.first ? e.object < key.first : e.serial < key.second;
    };
    const std::pair<uint64_t, uint64_t> key{go._serial, c._serial};
    // Taking out leaves a hole, so that a teardown of many does not shift the rest each time.
    auto takeOut = [&](IndexEntry& entry) {
        entry.component = nullptr;
        if (++index.holes * 2 > entries.size() && !_tearingDown) {
            std::erase_if(entries, [](const IndexEntry& e) { return e.component == nullptr; });
            index.holes = 0;
        }
    };
    if (belongs && (entries.empty() || before(entries.back(), key))) {
        // The newest component of the newest object, as in a build: its place is the end.
        c._indexAt = static_cast<uint32_t>(entries.size());
        entries.push_back({key.first, key.second, &c});
        return;
    }
    if (!belongs && c._indexAt < entries.size() && entries[c._indexAt].component == &c) {
        takeOut(entries[c._indexAt]);
        return;
    }
    auto at = std::lower_bound(entries.begin(), entries.end(), key, before);
    const bool same = at != entries.end() && at->object == key.first && at->serial == key.second;
    if (belongs) {
        c._indexAt = static_cast<uint32_t>(at - entries.begin());
        if (same) {
            at->component = &c;  // back in its old place
            --index.holes;
        } else {
            entries.insert(at, {key.first, key.second, &c});
        }
        return;
    }
    if (same) takeOut(*at);
}

void Scene::Refresh(Component& c) {
    if (c._destroying) {
        UpdateIndex(c, false);  // out of its index whatever its object's state
        if (c._live) {
            c._live = false;
            c.OnDisable();
        }
        return;
    }
    GameObject& go = c.gameObject();
    const bool active = go.ActiveInHierarchy();
    UpdateIndex(c, active);
    bool called = false;  // a callback may change what is active
    if (active && !c._awoken) {
        if (Building()) {
            _pendingAwake.emplace_back(&c);
            return;
        }
        c._awoken = true;
        c.Awake();
        called = true;
    }
    bool shouldLive = active && c._enabled && c._awoken && !go._destroying;
    if (shouldLive && !c._live) {
        c._live = true;
        c.OnEnable();
        called = true;
        if (!c._started) _pendingStart.emplace_back(&c);
    } else if (!shouldLive && c._live) {
        c._live = false;
        c.OnDisable();
        called = true;
    }
    // Routines end with their object's activity, also those of a component that was already
    // disabled when its object went inactive.
    if (!(called ? go.ActiveInHierarchy() : active)) Runtime::Current().GetScheduler().StopAll(c);
}

void Scene::EndBuild() {
    if (--_buildDepth > 0) return;
    // Awakes may build more (a template inside a template): loop until none are left. The
    // list being worked through is kept for the next build (one started from inside an Awake
    // takes its own).
    std::vector<Ref<Component>> own;
    std::vector<Ref<Component>>& pending = _awakingInUse ? own : _awaking;
    const bool outermost = !_awakingInUse;
    _awakingInUse = true;
    while (!_pendingAwake.empty()) {
        pending.swap(_pendingAwake);
        for (auto& ref : pending)
            if (Component* c = ref.Get()) Refresh(*c);
        pending.clear();
    }
    if (outermost) _awakingInUse = false;
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object) return;
    _pendingDestroy.push_back({Ref<GameObject>(object), {}, Runtime::Current().GetClock().time + delay});
}

void Scene::Destroy(Component* component, float delay) {
    if (!component) return;
    _pendingDestroy.push_back({{}, Ref<Component>(component), Runtime::Current().GetClock().time + delay});
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (!o->_destroying && o->Name() == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // The first made, as a walk of every object would find it.
    GameObject* first = nullptr;
    for (GameObject* o : _tagged)
        if (!o->_destroying && o->Tag() == tag && (!first || o->_serial < first->_serial) && o->ActiveInHierarchy())
            first = o;
    return first;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* o : _tagged)
        if (!o->_destroying && o->Tag() == tag && o->ActiveInHierarchy()) out.push_back(o);
    std::sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) { return a->_serial < b->_serial; });
    return out;
}

template <class F>
void Scene::ForLiveComponents(F&& f) {
    // Objects and components are only freed in FlushDestroys, so raw pointers hold for the
    // pass; those created during it wait for the next one. The snapshot's buffer is kept from
    // pass to pass (a pass started from inside a pass takes one of its own).
    std::vector<Component*> own;
    std::vector<Component*>& snapshot = _passInUse ? own : _passSnapshot;
    const bool outermost = !_passInUse;
    _passInUse = true;
    snapshot.clear();
    for (auto& o : _objects)
        for (auto& c : o->_components)
            if (c->_live) snapshot.push_back(c.get());
    for (Component* c : snapshot)
        if (c->_live && !c->_destroying) f(*c);
    if (outermost) _passInUse = false;
}

void Scene::RunStarts() {
    std::vector<Ref<Component>> own;
    std::vector<Ref<Component>>& pending = _startingInUse ? own : _starting;
    const bool outermost = !_startingInUse;
    _startingInUse = true;
    while (!_pendingStart.empty()) {
        pending.swap(_pendingStart);
        for (auto& ref : pending) {
            Component* c = ref.Get();
            if (!c || c->_started || c->_destroying) continue;
            if (!c->_live) continue;  // OnEnable queues it again
            c->_started = true;
            c->Start();
        }
        pending.clear();
    }
    if (outermost) _startingInUse = false;
}

void Scene::RunFixedUpdates() {
    ForLiveComponents([](Component& c) {
        if (c._started) c.FixedUpdate();
    });
}

void Scene::RunUpdates() {
    ForLiveComponents([](Component& c) {
        if (c._started) c.Update();
    });
}

void Scene::RunLateUpdates() {
    ForLiveComponents([](Component& c) {
        if (c._started) c.LateUpdate();
    });
}

void Scene::DestroyComponentNow(Component& c) {
    if (c._destroying) return;
    c._destroying = true;
    _destroyedSinceFlush = true;
    Refresh(c);  // OnDisable
    if (c._awoken) c.OnDestroy();
}

void Scene::DestroyNow(GameObject& object) {
    if (object._destroying) return;
    object._destroying = true;
    _destroyedSinceFlush = true;
    // Children go first, as their parent's part.
    auto children = object.transform().Children();
    for (Transform* child : children) DestroyNow(child->gameObject());
    for (auto& c : object._components) DestroyComponentNow(*c);
}

void Scene::FlushDestroys(double now) {
    // OnDestroy may ask for more destroys; those due now are taken in the same flush. The two
    // lists trade places so that neither is allocated again frame after frame (a flush from
    // inside an OnDestroy takes a list of its own).
    std::vector<PendingDestroy> own;
    std::vector<PendingDestroy>& flushing = _flushInUse ? own : _flushing;
    const bool outermost = !_flushInUse;
    _flushInUse = true;
    for (int round = 0; round < 16 && !_pendingDestroy.empty(); ++round) {
        bool any = false;
        flushing.swap(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& p : flushing) {
            if (p.due > now + 1e-9) {
                _pendingDestroy.push_back(std::move(p));
                continue;
            }
            if (GameObject* o = p.object.Get()) {
                DestroyNow(*o);
                any = true;
            } else if (Component* c = p.component.Get()) {
                DestroyComponentNow(*c);
                any = true;
            }
        }
        flushing.clear();
        if (!any) break;
    }
    if (outermost) _flushInUse = false;
    if (!_destroyedSinceFlush) return;
    _destroyedSinceFlush = false;
    // Free what was destroyed: components first, then objects (children before parents is
    // not needed: the links are cut in ~GameObject).
    for (auto& o : _objects) {
        auto& cs = o->_components;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->_destroying; }), cs.end());
    }
    _tagged.erase(std::remove_if(_tagged.begin(), _tagged.end(), [](const GameObject* o) { return o->_destroying; }),
                  _tagged.end());
    _objects.erase(std::remove_if(_objects.begin(), _objects.end(), [](auto& o) { return o->_destroying; }),
                   _objects.end());
}

void Scene::Unload() {
    _tearingDown = true;
    for (auto& o : _objects)
        if (!o->SurvivesLoad() && !o->transform().Parent()) DestroyNow(*o);
    _tearingDown = false;
    for (TypeIndex& index : _indexes)
        if (index.holes > 0) {
            std::erase_if(index.entries, [](const IndexEntry& e) { return e.component == nullptr; });
            index.holes = 0;
        }
    FlushDestroys(-1e300);
    _pendingDestroy.erase(std::remove_if(_pendingDestroy.begin(), _pendingDestroy.end(),
                                         [](auto& p) { return !p.object && !p.component; }),
                          _pendingDestroy.end());
}

}  // namespace hw

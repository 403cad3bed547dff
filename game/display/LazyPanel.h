#pragma once
// A panel whose contents are built the first time it is wanted. Most rooms are left without
// opening the map, the inventory or a shop's menu, and their widgets were a good part of every
// room's objects. The root stands in its place from the start (so it keeps its place among its
// siblings, which is its place in the drawing order, and its name), empty and hidden; `Get`
// fills it first, `Built` only looks.

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace hw {

class LazyPanel {
public:
    using Fill = std::function<void(GameObject& root)>;

    // An object built already.
    void Set(GameObject* root) {
        _root.Reset(root);
        _fill = nullptr;
    }
    void Set(GameObject* root, Fill fill) {
        _root.Reset(root);
        _fill = std::move(fill);
    }

    GameObject* Get() {
        GameObject* root = _root.Get();
        if (root && _fill) {
            Fill fill = std::move(_fill);
            _fill = nullptr;
            // Awakes wait until the whole panel stands, as they do in a scene's build.
            BuildScope scope(root->GetScene());
            fill(*root);
        }
        return root;
    }
    // The panel if its contents are built, else none (nothing to ask a panel never opened).
    GameObject* Built() const { return _fill ? nullptr : _root.Get(); }

private:
    Ref<GameObject> _root;
    Fill _fill;
};

}  // namespace hw

/*
 * Keeps listeners in the order they were added, under ids that count up and are not reused after a
 * removal.
 */
#include "game/state/PartsAmountChangedEvent.h"

#include <algorithm>

namespace hw {

int PartsAmountChangedEvent::AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void PartsAmountChangedEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void PartsAmountChangedEvent::Invoke(int amount) const {
    // The ids are copied first because a listener may change _listeners and invalidate its
    // iterators. A listener added during the call waits for the next Invoke.
    std::vector<int> ids;
    for (const auto& entry : _listeners) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(_listeners.begin(), _listeners.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == _listeners.end()) continue;
        Listener listener = it->second;  // the entry may go away while it runs
        listener(amount);
    }
}

}  // namespace hw

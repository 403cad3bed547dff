#pragma once
// Raised with the new amount whenever the currency is set. Listeners add themselves and
// remove themselves by the id they got.

#include <functional>
#include <utility>
#include <vector>

namespace hw {

class PartsAmountChangedEvent {
public:
    using Listener = std::function<void(int amount)>;

    int AddListener(Listener listener);
    void RemoveListener(int id);
    // A listener may add or remove listeners while it is called; one removed by an earlier
    // listener of the same call is not called.
    void Invoke(int amount) const;

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace hw

#pragma once

namespace hw {

// The owner of a health holder, told once when its health runs out. The owner decides what
// becomes of the object (the hero waits for a medical kit, an enemy reports to its room).
class IDamageableObjectDelegate {
public:
    virtual ~IDamageableObjectDelegate() = default;
    virtual void OnDeath() = 0;
};

}  // namespace hw

#pragma once
// The hero's picker of items: a collider tagged "CollectableItem" entering its trigger area
// adds one of that item to the inventory, removes the item and plays the collect sound on
// this object's AudioSource (when both are there).
//
// Expects: a trigger collider on its object.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hw {

class ItemsCollector : public Component {
public:
    void SetCollectSound(AudioClipPtr clip) { _collectSound = std::move(clip); }

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    AudioClipPtr _collectSound;
};

}  // namespace hw

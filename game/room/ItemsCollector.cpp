/*
 * Turns a trigger contact into one inventory item: the tag filters the contact, the ItemController
 * is looked up from the touched object upward, and its collected flag decides whether the contact
 * still counts.
 */
#include "game/room/ItemsCollector.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/room/ItemController.h"
#include "game/state/Inventory.h"

namespace hw {

void ItemsCollector::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag("CollectableItem")) return;
    auto* item = object.GetComponentInParent<ItemController>();
    if (!item) {
        Log::Error("Collectable '" + object.Name() + "' has no ItemController; ignored");
        return;
    }
    // A second collider of the same item in the same step.
    if (item->Collected()) return;
    Inventory::GetInstance().AddItem(item->Type, 1);
    // Called only after Type has been read; it sets the flag tested above.
    item->Collect();
    if (auto* source = GetComponent<AudioSource>(); source && _collectSound) source->PlayOneShot(_collectSound);
}

}  // namespace hw

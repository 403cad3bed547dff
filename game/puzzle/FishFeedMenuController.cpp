/*
 * Maps a pack button's number to a feed type, puts one pack of it in the inventory and confirms
 * with a sound and, if there is one, the thank-you object.
 */
#include "game/puzzle/FishFeedMenuController.h"

#include "engine/anim/Animator.h"
#include "game/presentation/SoundController.h"
#include "game/state/Inventory.h"

namespace hw {

LevelObjectType FishFeedMenuController::PackFeed(int n) {
    switch (n) {
    case 1: return LevelObjectType::FishFeedRegular;
    case 2: return LevelObjectType::FishFeedTasty;
    case 3: return LevelObjectType::FishFeedPremium;
    default: return LevelObjectType::None;
    }
}

void FishFeedMenuController::OnEnable() {
    if (GameObject* thanks = _thankYouObject.Get()) thanks->SetActive(false);
}

void FishFeedMenuController::ButtonClicked(int n) {
    const LevelObjectType feed = PackFeed(n);
    // Checked before any effect: a number outside 1 to 3 adds nothing and makes no sound.
    if (feed == LevelObjectType::None) return;
    Inventory::GetInstance().AddItem(feed, 1);
    SoundController::Instance().Success();
    GameObject* thanks = _thankYouObject.Get();
    if (!thanks) return;
    thanks->SetActive(true);
    // Starting at time 0 replays the scale-in on a repeated click, when the object is already
    // active.
    if (auto* animator = thanks->GetComponent<Animator>()) animator->Play(ScaleInState, 0, 0.0f);
}

}  // namespace hw

#pragma once
// The fish-feed stand's menu: pack button n (1 regular, 2 tasty, 3 premium) hands the hero one
// pack of that feed, with the success sound and a "thank you" that scales in. The packs are
// free. The thank-you is hidden again each time the menu opens.
//
// Expects: the thank-you object with an Animator (state "ScaleIn"), set by the scene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class FishFeedMenuController : public Component {
public:
    static constexpr const char* ScaleInState = "ScaleIn";

    // The feed behind pack button n; None for any other n.
    static LevelObjectType PackFeed(int n);

    void SetThankYouObject(GameObject* object) { _thankYouObject.Reset(object); }
    void ButtonClicked(int n);

protected:
    void OnEnable() override;

private:
    Ref<GameObject> _thankYouObject;
};

}  // namespace hw

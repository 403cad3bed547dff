#pragma once
// The one owner of the game's time scale. Whatever stops the game (a message, the map, a menu,
// the pause menu, a hit pause) holds the pause as itself and releases it when it is done; the
// game runs again only when nothing holds it any more, so closing one panel never resumes the
// game under another. A holder that goes away without releasing (its scene was unloaded) lets
// go on the next frame.
//
// While nothing holds it, the game runs at the running scale (1, or what a developer's
// time-scale key chose).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class GamePause : public Component {
public:
    // The pause of the current runtime; created (surviving loads) when missing.
    static GamePause& Instance();
    // The pause if there is one; none while a runtime goes away.
    static GamePause* Existing();

    void Hold(Component& holder);
    void Release(Component& holder);
    bool IsHeldBy(const Component& holder) const;
    bool Paused() const;

    void SetRunningScale(float scale);
    float RunningScale() const { return _runningScale; }

protected:
    void Update() override;

private:
    void Forget(const Component* holder);
    void Apply();

    std::vector<Ref<Component>> _holders;
    float _runningScale = 1.0f;
};

}  // namespace hw

#pragma once
// Tells the player, on screen and in every scene, that progress cannot be saved (a read-only or
// full save folder, a save file that cannot be written): a strip along the bottom that stays
// for the rest of the run, over every canvas but the fader's. A runtime service: it looks at the
// store at the start of each frame and builds the strip, once, when the store first gives up.

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace hw {

class GameObject;

class SaveWarning : public RuntimeService {
public:
    static constexpr int SortOrder = 900;
    static constexpr const char* Term = "ProgressNotSaved";

    void FrameStart() override;
    bool Showing() const { return static_cast<bool>(_strip); }

private:
    Ref<GameObject> _strip;
};

}  // namespace hw

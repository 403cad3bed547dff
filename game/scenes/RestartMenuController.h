#pragma once
// The buttons that lead into and out of a game, on the main menu and the game-over screen:
// continue the saved game, start a new one through the opening comic, go back to the main
// menu, or wipe every saved key and start anew. Each change fades for 0.2 s with the loading
// text shown.

#include "engine/core/Component.h"

namespace hw {

class RestartMenuController : public Component {
public:
    static constexpr float FadeTime = 0.2f;

    // "GameScene": the saved game resumes in the saved room.
    void Continue();
    // The opening comic; saved data stays as it is.
    void NewGame();
    void MainMenu();
    // Deletes every stored key (the settings with them), puts the game's state and settings
    // back to their defaults, then NewGame().
    void ResetGameAndStartNew();
};

}  // namespace hw

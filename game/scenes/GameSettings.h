#pragma once
// The settings a player changes outside the sound switches, each in the preference store
// under its own key, so the full reset clears them with everything else:
//   "language"    "" (or absent) follows the system's language, else "en" or "ru"
//   "fullscreen"  1 fills the screen, 0 (or absent) a window
// ApplySaved() brings the game in line with the store (and the sound levels with theirs); the
// game calls it at start and after a reset. A component of this class lives for the run and
// keeps "fullscreen" in step with the window when F11 toggles it.

#include <string>

#include "engine/core/Component.h"

namespace hw {

class GameSettings : public Component {
public:
    static constexpr const char* LanguageKey = "language";
    static constexpr const char* FullscreenKey = "fullscreen";

    static void ApplySaved();

    // "", "en" or "ru".
    static std::string LanguageChoice();
    static void SetLanguageChoice(const std::string& code);
    // System, English, Russian, then System again.
    static void NextLanguage();
    // The choice's term: "LanguageSystem", "LanguageEnglish", "LanguageRussian".
    static std::string LanguageChoiceTerm();

    static bool Fullscreen();
    static void SetFullscreen(bool fullscreen);

protected:
    void Update() override;

private:
    int _lastWindowState = -1;
};

}  // namespace hw

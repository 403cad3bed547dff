/*
 * Keeps the language and the fullscreen choice in the preference store and applies them to the
 * localizer and the window. Setters write the store first and then apply the value; getters read
 * the store each time, so no second copy can drift from it. The only state held here is the
 * window's last seen mode, which Update uses to notice a change made elsewhere.
 */
#include "game/scenes/GameSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"
#include "game/presentation/SoundVolumeController.h"

namespace hw {

namespace {
// Null when there is no current runtime, no renderer or no attached window. Callers test for it,
// so a choice can still be stored without a window.
Window* GameWindow() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto* renderer = Runtime::Current().FindService<Renderer>();
    return renderer ? renderer->AttachedWindow() : nullptr;
}

void ApplyLanguage(const std::string& code) {
    if (code.empty()) Localizer::UseSystemLanguage();
    else Localizer::SetLanguage(code);
}

void ApplyFullscreen(bool fullscreen) {
    // The window is switched by a toggle, so the modes are compared first; an unconditional call
    // would flip a window that is already right.
    if (Window* window = GameWindow(); window && window->IsFullscreen() != fullscreen) window->ToggleFullscreen();
}
}  // namespace

void GameSettings::ApplySaved() {
    ApplyLanguage(LanguageChoice());
    ApplyFullscreen(Fullscreen());
    SoundVolumeController::ApplySaved();
}

std::string GameSettings::LanguageChoice() {
    std::string code = PrefStore::Instance().GetString(LanguageKey);
    for (const Localizer::Language& language : Localizer::Languages())
        if (language.Code == code) return code;
    // Anything else (a hand-edited store) follows the system.
    return "";
}

void GameSettings::SetLanguageChoice(const std::string& code) {
    PrefStore::Instance().SetString(LanguageKey, code);
    // Applies what LanguageChoice reads back, not the argument: an unlisted code such as "xx" is
    // stored but acts as the system's language.
    ApplyLanguage(LanguageChoice());
}

void GameSettings::NextLanguage() {
    const std::string current = LanguageChoice();
    const auto& languages = Localizer::Languages();
    // With "" no entry matches and the first language stands. With English and Russian listed,
    // "en" gives "ru", and "ru", being last, gives "". The list must not be empty, because of
    // front().
    std::string next = languages.front().Code;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].Code == current) next = i + 1 < languages.size() ? languages[i + 1].Code : "";
    SetLanguageChoice(next);
}

std::string GameSettings::LanguageChoiceTerm() {
    const std::string code = LanguageChoice();
    if (code.empty()) return "LanguageSystem";
    for (const Localizer::Language& language : Localizer::Languages())
        if (language.Code == code) return "Language" + language.Name;
    return "LanguageSystem";
}

bool GameSettings::Fullscreen() { return PrefStore::Instance().GetInt(FullscreenKey, 0) == 1; }

void GameSettings::SetFullscreen(bool fullscreen) {
    PrefStore::Instance().SetInt(FullscreenKey, fullscreen ? 1 : 0);
    ApplyFullscreen(fullscreen);
}

void GameSettings::Update() {
    Window* window = GameWindow();
    if (!window) return;
    const int state = window->IsFullscreen() ? 1 : 0;
    // F11 changes the window behind the settings' back: remember what the player chose.
    if (_lastWindowState >= 0 && state != _lastWindowState && state != (Fullscreen() ? 1 : 0))
        PrefStore::Instance().SetInt(FullscreenKey, state);
    // The first frame only records the mode, since -1 means none seen yet. After SetFullscreen the
    // store already agrees with the window, so nothing is written again.
    _lastWindowState = state;
}

}  // namespace hw

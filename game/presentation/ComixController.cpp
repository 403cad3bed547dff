/*
 * Plays a picture story page by page: the chosen number picks a run of pages from one shared list,
 * each tap shows the next page with its caption, and a tap past the last page fades to the scene
 * that follows. Start and NextPage both read the number, so it must be set before the comic scene
 * starts.
 */
#include "game/presentation/ComixController.h"

#include <SDL.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/platform/Localizer.h"
#include "game/platform/SceneFader.h"

namespace hw {

namespace {
void FadeTo(const std::string& scene, float fadeTime) {
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(fadeTime);
    fader.SetShowLoadingText(true);
    fader.LoadScene(scene);
}
}  // namespace

void ComixController::ShowComix(int32_t comixNumber, float fadeTime) {
    ComixNumber = comixNumber;
    FadeTo("ComixScene", fadeTime);
}

void ComixController::Start() {
    if (ComixNumber == 1) {
        _pagesCount = 5;
        _startPage = 0;
    } else if (ComixNumber == 2) {
        _pagesCount = 3;
        _startPage = 5;
    }
    // Zero stands before the first page; NextPage steps to 1 and shows it.
    _currentPage = 0;
    NextPage();
}

void ComixController::Update() {
    _currentPageDelay += Time::DeltaTime();
    // A tap turns the page, and so do Enter, Space and a gamepad's A for a player without one.
    const bool turn = Input::GetPointerDown() || Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter") ||
                      Input::GetKeyDown("Space") || Input::Get().AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    // Each page turn restarts the delay, so a tap that comes too early is dropped, not kept for
    // later.
    if (_currentPageDelay >= c_PageDelay && turn) NextPage();
}

void ComixController::NextPage() {
    _currentPageDelay = 0;
    ++_currentPage;
    // Further taps during the fade-out land here again, and the fader ignores them while its load
    // is in progress.
    if (_currentPage > _pagesCount) {
        if (ComixNumber == 1) FadeTo("GameScene", 2.0f);
        else if (ComixNumber == 2) FadeTo("CreditsScene", 2.0f);
        return;
    }
    Log::Info("Comix page " + std::to_string(_currentPage + _startPage));
    for (Ref<GameObject>& page : _pages)
        if (page) page->SetActive(false);
    // Pages count from 1, the list from 0: the second comic's first page is 1 + 5 - 1 = index 5.
    const size_t shown = static_cast<size_t>(_currentPage + _startPage - 1);
    if (shown < _pages.size() && _pages[shown]) _pages[shown]->SetActive(true);

    const std::string caption = Localizer::Get(CaptionTerm(_currentPage + _startPage));
    if (Text* text = _pageText.Get()) text->SetText(caption);
    if (GameObject* animated = _textAnimator.Get()) {
        animated->SetActive(!caption.empty());
        if (!caption.empty())
            if (auto* animator = animated->GetComponent<Animator>()) animator->Play("SlowFadeIn", 0, 0.0f);
    }
}

}  // namespace hw

#pragma once
// The comic: pages shown one at a time with a caption; a tap turns the page once it has shown
// for c_PageDelay seconds. Comic 1 (the opening, five pages) leads into the game, comic 2 (the
// ending, three pages) into the credits.
//
// Expects in the scene: the eight pages in order (five of the opening, then three of the
// ending), the caption text and its animated object, whose state "SlowFadeIn" fades the caption
// in. The caption of a page is the term "ComixText" and the page's number over both comics; a
// caption whose text is empty hides the animated object. Each page shown logs "Comix page "
// and its number over both comics.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/state/ComicChoice.h"

namespace hw {


class ComixController : public Component {
public:
    // Which comic the comic scene shows: 1 the opening, 2 the ending. Kept after the comic. The
    // number itself lives with the world state, where the final boss's computer sets it too.
    static inline int32_t& ComixNumber = ComicChoice::ComixNumber;
    static constexpr float c_PageDelay = 1.0f;

    // Sets the comic and fades into the comic scene, the loading text shown.
    static void ShowComix(int32_t comixNumber, float fadeTime);

    void SetTextAnimator(GameObject* animated) { _textAnimator.Reset(animated); }
    void SetPageText(Text* text) { _pageText.Reset(text); }
    void AddPage(GameObject* page) { _pages.emplace_back(page); }

    void NextPage();

    int CurrentPage() const { return _currentPage; }
    // Seconds the current page has shown; a tap turns it from c_PageDelay on.
    float PageDelay() const { return _currentPageDelay; }
    int PagesCount() const { return _pagesCount; }
    int StartPage() const { return _startPage; }
    // The caption term of a page number over both comics ("ComixText3").
    static std::string CaptionTerm(int page) { return "ComixText" + std::to_string(page); }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _textAnimator;
    Ref<Text> _pageText;
    std::vector<Ref<GameObject>> _pages;
    float _currentPageDelay = 0;
    int _currentPage = 0;
    int _pagesCount = 0;
    int _startPage = 0;
};

}  // namespace hw

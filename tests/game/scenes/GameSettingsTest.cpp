/*
 * Checks that the language and fullscreen choices stay in step with the stored preferences, the
 * localizer and the window. The language tests run on an in-memory store under a fixed system
 * locale, which is put back afterwards. The window test needs a real window and a ticking
 * GameSettings component, because a toggle made on the window reaches the setting during a tick.
 */
#include "game/scenes/GameSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Window.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "tests/engine/render/RenderFixture.h"

namespace hw {
namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    GameSettingsTest() {
        AudioSystem::UseHeadless();
        PrefStore::OpenInMemory();
        Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        const char* old = std::getenv("LC_ALL");
        // Copied into a string, since the pointer from getenv may not stay valid once setenv
        // changes the variable.
        _oldLocale = old ? old : "";
        ::setenv("LC_ALL", "C.UTF-8", 1);
        // Forces the language to be worked out again under the new locale; the destructor does the
        // same after restoring the old one.
        Localizer::Reset();
    }
    ~GameSettingsTest() override {
        _oldLocale.empty() ? ::unsetenv("LC_ALL") : ::setenv("LC_ALL", _oldLocale.c_str(), 1);
        Localizer::Reset();
    }
    std::string _oldLocale;
    Runtime runtime;
};

TEST_F(GameSettingsTest, TheLanguageGoesSystemEnglishRussianAndIsStoredAndApplied) {
    EXPECT_EQ(GameSettings::LanguageChoice(), "");
    EXPECT_EQ(GameSettings::LanguageChoiceTerm(), "LanguageSystem");
    const std::pair<const char*, const char*> steps[] = {{"en", "LanguageEnglish"}, {"ru", "LanguageRussian"}, {"", "LanguageSystem"}};
    // Each call moves one step on, and the third comes back to the system choice. The stored code,
    // the shown term and the language in use are checked together at each step.
    for (auto [code, term] : steps) {
        GameSettings::NextLanguage();
        EXPECT_EQ(PrefStore::Instance().GetString(GameSettings::LanguageKey), code);
        EXPECT_EQ(GameSettings::LanguageChoiceTerm(), term);
        EXPECT_EQ(Localizer::CurrentLanguage(), *code ? code : "en") << "the system speaks English here";
    }
    // A value the game does not know (a hand-edited store) follows the system.
    PrefStore::Instance().SetString(GameSettings::LanguageKey, "xx");
    // ApplySaved stands for a start of the game with this store.
    GameSettings::ApplySaved();
    EXPECT_EQ(GameSettings::LanguageChoice(), "");
    EXPECT_EQ(Localizer::CurrentLanguage(), "en");
}

class GameSettingsWindowTest : public test::WindowTest {};

// F11 toggles the window behind the settings' back; what the player chose is what the next
// start brings.
TEST_F(GameSettingsWindowTest, TheWindowSettingFollowsF11AndAppliesAtStart) {
    PrefStore::OpenInMemory();
    Runtime::Current().GetScene().CreateObject("Keeper")->AddComponent<GameSettings>();
    Window* window = renderer().AttachedWindow();
    ASSERT_NE(window, nullptr);
    const bool before = window->IsFullscreen();
    Runtime::Current().Tick(0.02f);
    window->ToggleFullscreen();
    // The setting picks up the window's new state in this tick.
    Runtime::Current().Tick(0.02f);
    EXPECT_EQ(GameSettings::Fullscreen(), !before);
    // This direction needs no tick: the window changes within the call. The tick after it checks
    // that following the window does not undo the choice.
    GameSettings::SetFullscreen(before);
    EXPECT_EQ(window->IsFullscreen(), before);
    Runtime::Current().Tick(0.02f);
    EXPECT_EQ(GameSettings::Fullscreen(), before);
}

}  // namespace
}  // namespace hw

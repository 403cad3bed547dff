/*
 * Checks how Localizer picks a language and finds its texts, using small English and Russian files
 * in a temporary assets folder. The fixture points Resources at that folder, clears the locale
 * variables and resets Localizer before each test, then puts the root and variables back, since
 * all of these are process-wide. The tests vary the environment, the language or the files, then
 * compare the returned texts and the number of logged errors.
 */
#include "game/platform/Localizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "game/platform/Resources.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using test::LogRecorder;
using test::TempFolder;

class LocalizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = Resources::AssetsRoot();
        std::filesystem::create_directories(_assets.Path() / "Resources/Locale");
        Write("en", R"({"Falling": "Falling!", "Use": "Use", "OnlyEnglish": "English only"})");
        Write("ru", R"({"Falling": "Падаю!", "Use": "Использовать"})");
        Resources::SetAssetsRoot(_assets.Path().string());
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            // An unset variable is saved as an empty string, so TearDown unsets it again; one that
            // was set but empty also ends up unset.
            _oldEnv.emplace_back(variable, value ? value : "");
            ::unsetenv(variable);
        }
        Localizer::Reset();
    }
    void TearDown() override {
        for (const auto& [variable, value] : _oldEnv)
            value.empty() ? ::unsetenv(variable.c_str()) : ::setenv(variable.c_str(), value.c_str(), 1);
        Resources::SetAssetsRoot(_oldRoot);
        Localizer::Reset();
    }
    void Write(const std::string& code, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on file before
        // Localizer reads it.
        std::ofstream(_assets.Path() / "Resources/Locale" / (code + ".json")) << text;
    }
    TempFolder _assets;
    std::string _oldRoot;
    std::vector<std::pair<std::string, std::string>> _oldEnv;
};

TEST_F(LocalizerTest, TheSystemLanguageChoosesAndEnglishServesWhereItIsMissing) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    // German has no file here, so de_DE gives "en"; the empty entry stands for LANG being unset.
    for (Case c : {Case{"ru_RU.UTF-8", "ru"}, Case{"en_GB.UTF-8", "en"}, Case{"de_DE.UTF-8", "en"}, Case{"", "en"}}) {
        Localizer::Reset();
        c.lang[0] ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
        EXPECT_EQ(Localizer::CurrentLanguage(), c.expected) << c.lang;
    }
    Localizer::SetLanguage("ru");
    EXPECT_EQ(Localizer::Get("Falling"), "Падаю!");
    EXPECT_EQ(Localizer::Get("OnlyEnglish"), "English only") << "English stands in for a missing term";
}

TEST_F(LocalizerTest, AMissingTermShowsItselfAndIsLoggedOnce) {
    Localizer::SetLanguage("ru");
    // Recording starts after the language is set, so the count below covers the lookups alone.
    LogRecorder log;
    EXPECT_EQ(Localizer::Get("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(Localizer::Get("NoSuchTerm"), "NoSuchTerm");
    EXPECT_EQ(Localizer::Get("OnlyEnglish"), "English only");
    Localizer::Get("OnlyEnglish");
    // Russian lacks both, English lacks the first: three misses, each logged once.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(LocalizerTest, BrokenOrUnknownLanguagesAreLoggedAndFallBack) {
    // Replaces the good Russian file from SetUp, and must come before SetLanguage asks for it.
    Write("ru", "{ not json");
    LogRecorder log;
    Localizer::SetLanguage("ru");
    EXPECT_EQ(Localizer::Get("Use"), "Use") << "the English text, since the Russian file does not read";
    Localizer::SetLanguage("xx");
    EXPECT_EQ(Localizer::CurrentLanguage(), "en");
    EXPECT_GE(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace hw

#pragma once
// The player's language: a term in, its text out. Each language is one JSON object of
// term -> text in Resources/Locale/<code>.json ("en", "ru"). The system language chooses at
// first use unless a language was set; a term the language lacks shows its English text, a term
// English lacks too shows the term itself. Each such miss is logged once per language.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hw {

class Localizer {
public:
    struct Language {
        std::string Code;  // file name under Resources/Locale/
        std::string Name;  // as the system names it ("English")
    };
    static const std::vector<Language>& Languages();

    // The text of a term in the current language.
    static std::string Get(const std::string& term);
    // The current language's code; the system's when none was set and the game has it, else "en".
    static const std::string& CurrentLanguage();
    // Switches to a language by code; an unknown code is logged and leaves English.
    static void SetLanguage(const std::string& code);
    // Follows the system's language again (the player's "system" choice).
    static void UseSystemLanguage();
    // Forgets the loaded texts and the chosen language (a new run, a test).
    static void Reset();
    // Counts the changes of language, so shown texts know when to be looked up again.
    static int Generation() { return s_generation; }

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    static const Table& Texts(const std::string& code);
    static void LogMissOnce(const std::string& code, const std::string& term);

    static std::string s_language;
    static int s_generation;
    static std::map<std::string, Table> s_tables;
    static std::set<std::pair<std::string, std::string>> s_logged;
};

}  // namespace hw

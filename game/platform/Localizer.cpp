/*
 * Turns a term into display text through static state shared by the whole program. A lookup
 * settles the language if none is chosen yet, loads that language's table on first need, and falls
 * back to English and then to the term itself. Changing the language leaves loaded tables in
 * place, so switching back reads no file again.
 */
#include "game/platform/Localizer.h"

#include "engine/core/Log.h"
#include "game/platform/AppServices.h"
#include "game/platform/JsonRecord.h"
#include "game/platform/Resources.h"

namespace hw {

// Empty means undecided: the next CurrentLanguage() call fills it in.
std::string Localizer::s_language;
int Localizer::s_generation = 0;
std::map<std::string, Localizer::Table> Localizer::s_tables;
std::set<std::pair<std::string, std::string>> Localizer::s_logged;

namespace {
constexpr const char* c_English = "en";
}

const std::vector<Localizer::Language>& Localizer::Languages() {
    static const std::vector<Language> languages = {{"en", "English"}, {"ru", "Russian"}};
    return languages;
}

const std::string& Localizer::CurrentLanguage() {
    if (s_language.empty()) {
        // English goes in first, so it stands when no name matches; a system answer of "Russian"
        // replaces it with "ru".
        s_language = c_English;
        const std::string system = AppServices::SystemLanguage();
        for (const Language& language : Languages())
            if (language.Name == system) s_language = language.Code;
    }
    return s_language;
}

void Localizer::SetLanguage(const std::string& code) {
    ++s_generation;
    for (const Language& language : Languages()) {
        if (language.Code == code) {
            s_language = code;
            return;
        }
    }
    Log::Error("Localizer: no language '" + code + "'; using English");
    s_language = c_English;
}

void Localizer::UseSystemLanguage() {
    ++s_generation;
    s_language.clear();
}

void Localizer::Reset() {
    // Counts on rather than returning to 0, so a number remembered from before the reset can't
    // match again.
    ++s_generation;
    s_language.clear();
    s_tables.clear();
    s_logged.clear();
}

const Localizer::Table& Localizer::Texts(const std::string& code) {
    auto found = s_tables.find(code);
    if (found != s_tables.end()) return found->second;
    // Stored before loading, so a missing or malformed file leaves an empty table that isn't read
    // again until Reset(). Map references survive later insertions, so Get() can hold one table
    // while loading English.
    Table& table = s_tables[code];
    const std::string path = "Locale/" + code;
    std::optional<std::string> text = Resources::Load(path);
    if (!text) {
        Log::Error("Localizer: no texts for language '" + code + "' (" + path + ")");
        return table;
    }
    std::optional<Json> json = ParseJson(*text, path);
    if (!json) return table;
    if (!json->is_object()) {
        Log::Error("Localizer: " + path + " is not an object of terms");
        return table;
    }
    for (const auto& [term, value] : json->items()) {
        if (value.is_string())
            table.emplace(term, value.get<std::string>());
        else
            Log::Error("Localizer: term '" + term + "' of " + path + " is not a text");
    }
    return table;
}

void Localizer::LogMissOnce(const std::string& code, const std::string& term) {
    // The insertion succeeds just the first time for a pair, which keeps repeated lookups from
    // flooding the log.
    if (s_logged.emplace(code, term).second) Log::Error("Localizer: no text for '" + term + "' in '" + code + "'");
}

std::string Localizer::Get(const std::string& term) {
    const std::string& code = CurrentLanguage();
    const Table& texts = Texts(code);
    if (auto it = texts.find(term); it != texts.end()) return it->second;
    LogMissOnce(code, term);
    // With English current, a second search would only repeat the first.
    if (code != c_English) {
        const Table& english = Texts(c_English);
        if (auto it = english.find(term); it != english.end()) return it->second;
        LogMissOnce(c_English, term);
    }
    return term;
}

}  // namespace hw

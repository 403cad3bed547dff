#pragma once
// The application's side of the platform: version, language, folders, whole-file text I/O
// and opening links in the browser.

#include <cstddef>
#include <optional>
#include <string>

namespace hw {

class AppServices {
public:
    static std::string Version();
    // "English", "Russian", ... from LC_ALL / LC_MESSAGES / LANG; "English" when unknown.
    static std::string SystemLanguage();
    // A replay hears the language its recording did, whatever this system's is; empty: none.
    static void SetSystemLanguageOverride(const std::string& language);
    // The application's data folder; the authoring tools write their files here.
    static std::string DataFolder();
    // The save folder: $XDG_DATA_HOME/hatchworks or ~/.local/share/hatchworks unless set.
    static std::string PersistentFolder();
    static void SetPersistentFolder(const std::string& folder);
    // What may be thrown away and made again: $XDG_CACHE_HOME/hatchworks or ~/.cache/hatchworks
    // unless set; set to "" for none.
    static std::optional<std::string> CacheFolder();
    static void SetCacheFolder(std::optional<std::string> folder);

    // The whole file. None for a missing file (quietly) and, with a logged error naming the file,
    // for one that cannot be read or holds more than maxBytes, which is not read on.
    static std::optional<std::string> ReadTextFile(const std::string& path,
                                                   std::size_t maxBytes = static_cast<std::size_t>(-1));
    // Writes a temporary file beside path and renames it over path, so a crash never leaves
    // half a file. False (and a logged error) on failure.
    static bool WriteTextFile(const std::string& path, const std::string& text);
    // Creates the folder and its parents; true if it exists afterwards.
    static bool CreateFolder(const std::string& path);

    // Opens an http(s) link in the browser; headless runs only log "Open URL: <url>".
    // Returns false for a link that is refused or cannot be opened.
    static bool OpenUrl(const std::string& url);
    static void SetHeadless(bool headless);
    static bool Headless();

private:
    static std::string s_persistentFolder;
    static std::optional<std::string> s_cacheFolder;
    static std::string s_languageOverride;
    static bool s_headless;
};

}  // namespace hw

/*
 * Checks the services that touch the operating system: language and folders taken from the
 * environment, reading and replacing text files, creating folders and opening web links. The
 * environment, the persistent folder, the assets root and the headless flag belong to the whole
 * process, so tests put them back for those that follow. File tests work in a temporary folder and
 * record the log, because a real failure has to show both in the result and as an error entry.
 */
#include "game/platform/AppServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "game/platform/Resources.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using test::LogRecorder;
using test::TempFolder;

// Sets environment variables for one test and restores them afterwards.
class EnvOverride {
public:
    // A null value unsets the variable. The old value is saved at the first Set of a name only;
    // when XDG_DATA_HOME is set a second time, saving again would record the test's own value and
    // later restore that.
    void Set(const char* name, const char* value) {
        if (!_saved.count(name)) {
            const char* old = std::getenv(name);
            // Copies the text, since the pointer from getenv may no longer hold after the setenv
            // below.
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Runs as well when a failed ASSERT leaves the test early, so the changes never reach the next
    // test.
    ~EnvOverride() {
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was not set, which is restored differently from one set
    // to empty text.
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST(AppServicesTest, SystemLanguageFollowsTheLocaleVariablesInOrder) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LC_ALL comes before LC_MESSAGES and that before LANG, and an unset or empty one passes the
    // choice on. The first with text decides even if it names no language: C.UTF-8 in LC_ALL gives
    // English although LANG says ru_RU. Unknown codes give English, and upper case is accepted.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "English"},
        {nullptr, nullptr, "ru_RU.UTF-8", "Russian"},
        {nullptr, "de_DE", "ru_RU.UTF-8", "German"},
        {"fr_FR.UTF-8", "de_DE", "ru_RU.UTF-8", "French"},
        {"", "", "uk_UA", "Ukrainian"},
        {nullptr, nullptr, "C", "English"},
        {nullptr, nullptr, "POSIX", "English"},
        {nullptr, nullptr, "xx_YY", "English"},
        {nullptr, nullptr, "RU", "Russian"},
        {"C.UTF-8", nullptr, "ru_RU.UTF-8", "English"},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so one case's variables are undone before the next begins.
        EnvOverride env;
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(AppServices::SystemLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(AppServicesTest, PersistentFolderComesFromOverrideXdgOrHome) {
    EnvOverride env;
    env.Set("HOME", "/home/player");
    env.Set("XDG_DATA_HOME", "/data");
    EXPECT_EQ(AppServices::PersistentFolder(), "/data/hatchworks");
    // A relative XDG_DATA_HOME counts as not set, so the folder under HOME is used.
    env.Set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(AppServices::PersistentFolder(), "/home/player/.local/share/hatchworks");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(AppServices::PersistentFolder(), "/home/player/.local/share/hatchworks");
    // A folder set by hand goes before both variables and is used as it stands, with no hatchworks
    // part added. It would outlast the test, hence the reset at the end.
    AppServices::SetPersistentFolder("/tmp/saves");
    EXPECT_EQ(AppServices::PersistentFolder(), "/tmp/saves");
    AppServices::SetPersistentFolder("");
}

TEST(AppServicesTest, DataFolderIsTheAssetsRoot) {
    std::string old = Resources::AssetsRoot();
    Resources::SetAssetsRoot("/opt/hatchworks/assets");
    EXPECT_EQ(AppServices::DataFolder(), "/opt/hatchworks/assets");
    Resources::SetAssetsRoot(old);
}

TEST(AppServicesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaries) {
    TempFolder folder;
    std::string path = folder / "new.json";
    ASSERT_TRUE(AppServices::WriteTextFile(path, "first, and longer than the second"));
    // This text is shorter, so remains of the first would show if the file were overwritten in
    // place. The explicit length of 7 carries the zero byte along; without it the string would end
    // at "se".
    ASSERT_TRUE(AppServices::WriteTextFile(path, std::string("se\0cond", 7)));
    EXPECT_EQ(AppServices::ReadTextFile(path), std::string("se\0cond", 7));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A temporary file left beside the target would appear here as a second name.
    EXPECT_EQ(names, std::vector<std::string>{"new.json"});
}

TEST(AppServicesTest, FailedWriteIsLoggedAndLeavesNothingBehind) {
    TempFolder folder;
    LogRecorder log;
    // The missing parent folder is not created on the way; the write fails and logs one error.
    EXPECT_FALSE(AppServices::WriteTextFile(folder / "missing/new.json", "x"));
    EXPECT_EQ(log.Errors().size(), 1u);

    // A folder in the way of the rename: the write fails, the temporary is gone.
    std::filesystem::create_directories(folder / "busy/inner");
    EXPECT_FALSE(AppServices::WriteTextFile(folder / "busy", "x"));
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder / "busy/inner"));
    // The single entry is busy itself, so neither failed write left a file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AppServicesTest, ReadTextFileTellsMissingFromUnreadable) {
    TempFolder folder;
    LogRecorder log;
    EXPECT_EQ(AppServices::ReadTextFile(folder / "absent"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty()) << "a missing file is not an error";
    // A folder gives the same nullopt as an absent file; only the log tells the two cases apart.
    EXPECT_EQ(AppServices::ReadTextFile(folder.Path().string()), std::nullopt);
    EXPECT_EQ(log.Errors().size(), 1u) << "a folder cannot be read as text";
    std::ofstream(folder / "empty").flush();
    // An empty file reads as an empty string, which callers can tell from the nullopt of an absent
    // one.
    EXPECT_EQ(AppServices::ReadTextFile(folder / "empty"), "");
}

TEST(AppServicesTest, CreateFolderMakesParentsAndFailsOnAFileInTheWay) {
    TempFolder folder;
    EXPECT_TRUE(AppServices::CreateFolder(folder / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(AppServices::CreateFolder(folder / "a/b/c")) << "an existing folder is fine";
    std::ofstream(folder / "file").flush();
    LogRecorder log;
    // A path cannot lead through a regular file, so sub cannot be made and the failure is logged.
    EXPECT_FALSE(AppServices::CreateFolder(folder / "file/sub"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AppServicesTest, OpenUrlOnlyOpensWebLinks) {
    // While headless, an accepted link is logged rather than handed to a browser, and that entry
    // is what the test looks for.
    AppServices::SetHeadless(true);
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme must be http or https, in either case, with something after it. Spaces and line
    // breaks refuse the link, and so does a leading dash, which a program could take for an
    // option.
    const Case cases[] = {
        {"https://example.test/store", true},
        {"HTTP://example.test", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--help", false},
        {"-https://example.test", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each link keeps the entries of one case out of the next one's
        // counts.
        LogRecorder log;
        EXPECT_EQ(AppServices::OpenUrl(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_EQ(log.Infos(), std::vector<std::string>{std::string("Open URL: ") + c.url});
        } else {
            EXPECT_TRUE(log.Infos().empty()) << c.url;
            EXPECT_EQ(log.Errors().size(), 1u) << c.url;
        }
    }
    AppServices::SetHeadless(false);
}

TEST(AppServicesTest, OpenUrlPassesTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in browser opener on PATH records the arguments it receives.
    TempFolder folder;
    std::string record = folder / "args";
    std::string opener = folder / "xdg-open";
    // The script writes the number of arguments and then each argument, with a bar after every
    // item. It fills a side file and moves it into place, so the file the test waits for is
    // complete once it exists. It names mv by its full path because PATH will hold only the
    // temporary folder.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << record << ".tmp && /bin/mv " << record
                          << ".tmp " << record << "\n";
    ::chmod(opener.c_str(), 0755);
    EnvOverride env;
    // With nothing else on PATH, the lookup of xdg-open can only find the script.
    env.Set("PATH", folder.Path().c_str());

    // A shell would act on &, ;, $( ) and the backquotes; passed directly as an argument, they
    // must arrive unchanged.
    const std::string url = "https://example.test/a?b=1&c=$(touch${IFS}pwned);d=`id`|e";
    AppServices::SetHeadless(false);
    ASSERT_TRUE(AppServices::OpenUrl(url));
    // Waits for the child process to finish its work; this bounds the wait, it times nothing.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count, so the link was not split anywhere.
    EXPECT_EQ(AppServices::ReadTextFile(record), "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace hw

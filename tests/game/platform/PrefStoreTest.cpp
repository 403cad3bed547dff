#include "game/platform/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/core/Random.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using test::LogRecorder;
using test::TempFolder;
using ::testing::HasSubstr;

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PrefStore::OpenInMemory(); }
    void TearDown() override { PrefStore::Close(); }
    PrefStore& Store() { return PrefStore::Instance(); }
};

TEST_F(PrefStoreTest, ValuesRoundTripAndOtherTypesReadAsDefault) {
    PrefStore& store = Store();
    // Keys and values that would break SQL built by splicing text must come back unchanged.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    const std::string withNul("a\0b", 3);
    store.SetInt("Coins", 42);
    store.SetInt("negative", -2147483647 - 1);
    store.SetString("player-data", "{\"health\":3}");
    store.SetString(hostileKey, "'; DELETE FROM prefs; --");
    store.SetString("unicode", "Привет, мир");
    store.SetString(withNul, withNul);
    store.SetString("empty", "");

    EXPECT_EQ(store.GetInt("Coins"), 42);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("player-data"), "{\"health\":3}");
    EXPECT_EQ(store.GetString(hostileKey), "'; DELETE FROM prefs; --");
    EXPECT_EQ(store.GetString("unicode"), "Привет, мир");
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");

    // The other type, or no key at all, reads as the caller's default.
    EXPECT_EQ(store.GetInt("player-data", 7), 7);
    EXPECT_EQ(store.GetString("Coins", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));

    // A set replaces the value, also across types.
    store.SetString("Coins", "many");
    EXPECT_EQ(store.GetInt("Coins", -5), -5);
    EXPECT_EQ(store.GetString("Coins"), "many");
    store.SetInt("Coins", 3);
    EXPECT_EQ(store.GetInt("Coins"), 3);
}

TEST_F(PrefStoreTest, AllListsEveryKeySortedWithItsType) {
    PrefStore& store = Store();
    store.SetString("room-y", "b");
    store.SetInt("Coins", 5);
    store.SetInt("room-x", 3);
    store.SetString("a", "text");
    using Entry = std::pair<std::string, PrefStore::Value>;
    std::vector<Entry> expected = {{"Coins", 5}, {"a", std::string("text")}, {"room-x", 3}, {"room-y", std::string("b")}};
    EXPECT_EQ(store.All(), expected);
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllLeaveAUsableStore) {
    PrefStore& store = Store();
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);
    store.DeleteKey("b");
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("a"), 1);

    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    EXPECT_EQ(store.GetInt("a", -1), -1);
    store.SetInt("a", 9);
    EXPECT_EQ(store.GetInt("a"), 9);
}

TEST(PrefStoreInstanceTest, UseBeforeOpenGivesAnInMemoryStoreAndLogsOnce) {
    PrefStore::Close();
    LogRecorder log;
    PrefStore::Instance().SetInt("k", 4);
    EXPECT_EQ(PrefStore::Instance().GetInt("k"), 4);
    EXPECT_EQ(PrefStore::Instance().Path(), ":memory:");
    EXPECT_EQ(log.Errors().size(), 1u);
    PrefStore::OpenInMemory();
    EXPECT_FALSE(PrefStore::Instance().HasKey("k")) << "a fresh in-memory store starts empty";
    PrefStore::Close();
}

class PrefStoreFileTest : public ::testing::Test {
protected:
    void TearDown() override { PrefStore::Close(); }
    std::string DbPath() const { return _folder / "prefs.db"; }
    TempFolder _folder;
};

// Appends the number to the prefix (written out, as GCC 12 misreads "k" + std::to_string(i)
// as an overlapping copy at -O2).
std::string Numbered(std::string prefix, int number) { return prefix.append(std::to_string(number)); }

unsigned Permissions(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(PrefStoreFileTest, CreatesItsFolderAndKeepsValuesAcrossReopen) {
    std::string folder = _folder / "save/nested";
    PrefStore::Open(folder);
    PrefStore::Instance().SetInt("room-x", 4);
    PrefStore::Instance().SetString("world-data", "{}");
    PrefStore::Close();

    PrefStore::Open(folder);
    EXPECT_EQ(PrefStore::Instance().Path(), folder + "/prefs.db");
    EXPECT_EQ(PrefStore::Instance().GetInt("room-x"), 4);
    EXPECT_EQ(PrefStore::Instance().GetString("world-data"), "{}");
}

TEST_F(PrefStoreFileTest, FilesAreOwnerOnlyEvenWhenTheyExistedLooser) {
    {
        std::ofstream(DbPath()).flush();
    }
    ::chmod(DbPath().c_str(), 0644);
    PrefStore::Open(_folder.Path().string());
    PrefStore::Instance().SetInt("Coins", 1);  // brings the -wal and -shm files into being
    for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(Permissions(DbPath() + suffix), 0600u) << suffix;
}

TEST_F(PrefStoreFileTest, FlushMovesEveryCommitIntoTheDatabaseFile) {
    PrefStore::Open(_folder.Path().string());
    for (int i = 0; i < 50; ++i) PrefStore::Instance().SetInt(Numbered("k", i), i);
    ASSERT_GT(std::filesystem::file_size(DbPath() + "-wal"), 0u);
    PrefStore::Instance().Flush();
    EXPECT_EQ(std::filesystem::file_size(DbPath() + "-wal"), 0u);
    EXPECT_EQ(PrefStore::Instance().GetInt("k49"), 49);
}

// What a reader of the file sees under the key: none when absent or not an int or text.
std::optional<PrefStore::Value> ReadFromFile(sqlite3* db, const std::string& key) {
    sqlite3_stmt* read = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &read, nullptr), SQLITE_OK);
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<PrefStore::Value> value;
    if (sqlite3_step(read) == SQLITE_ROW) {
        if (sqlite3_column_type(read, 0) == SQLITE_INTEGER)
            value = sqlite3_column_int(read, 0);
        else if (sqlite3_column_type(read, 0) == SQLITE_TEXT)
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
    }
    sqlite3_finalize(read);
    return value;
}

TEST_F(PrefStoreFileTest, ReadsAgreeWithTheFileAfterEveryChange) {
    // Reads come from a copy the store keeps: every key is read after every change (so absent
    // keys and overwritten ones are known to the copy) and compared with the file itself.
    PrefStore::Open(_folder.Path().string());
    PrefStore& store = PrefStore::Instance();
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const std::vector<std::string> keys = {"Coins", "room-x", "room-y", "player-data"};
    auto expectAgreement = [&](int step) {
        for (const std::string& key : keys) ASSERT_EQ(store.Get(key), ReadFromFile(file, key)) << key << " at " << step;
    };
    auto change = [&](int i) {
        const std::string& key = keys[static_cast<std::size_t>(Random::Range(0, static_cast<int>(keys.size()) - 1))];
        switch (Random::Range(0, 9)) {
            case 0: store.DeleteKey(key); break;
            case 1: if (i % 5 == 0) store.DeleteAll(); break;
            case 2: case 3: case 4: store.SetString(key, Numbered("text-", i)); break;
            default: store.SetInt(key, i);
        }
    };
    Random::Seed(20261224);
    expectAgreement(-1);
    for (int i = 0; i < 300; ++i) {
        if (i % 7 == 0) {
            // Inside a group the file still holds what came before; after it, all of it.
            PrefStore::Group group;
            for (int j = 0; j < 3; ++j) change(i * 10 + j);
        } else {
            change(i);
        }
        expectAgreement(i);
    }
    sqlite3_close(file);

    // A store opened again reads the file afresh: what another program wrote meanwhile shows.
    store.SetInt("Coins", 1);
    PrefStore::Close();
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, "UPDATE prefs SET value = 2 WHERE key = 'Coins'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(file);
    PrefStore::Open(_folder.Path().string());
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 2);
}

TEST_F(PrefStoreFileTest, DamagedFileIsMovedAsideAndTheGameStartsAfresh) {
    const std::string garbage(8192, 'x');
    {
        std::ofstream(DbPath(), std::ios::binary) << garbage;
    }
    LogRecorder log;
    PrefStore::Open(_folder.Path().string());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr(DbPath() + ".corrupt"));

    // The damaged bytes are kept for inspection; the new store works and persists.
    std::ifstream aside(DbPath() + ".corrupt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
    PrefStore::Instance().SetInt("Coins", 12);
    PrefStore::Close();
    PrefStore::Open(_folder.Path().string());
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 12);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PrefStoreFileTest, UnopenableFileLeavesItUntouchedAndRunsInMemory) {
    // A folder where the database should be: nothing can be opened, nothing may be moved.
    std::filesystem::create_directory(DbPath());
    LogRecorder log;
    PrefStore::Open(_folder.Path().string());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(PrefStore::Instance().Path(), ":memory:");
    EXPECT_TRUE(std::filesystem::is_directory(DbPath()));
    PrefStore::Instance().SetInt("k", 1);
    EXPECT_EQ(PrefStore::Instance().GetInt("k"), 1);
}

TEST_F(PrefStoreFileTest, ValuesOfTypesTheGameDoesNotStoreAreNamedWhenOpened) {
    // As another program may leave them in the file.
    PrefStore::Open(_folder.Path().string());
    PrefStore::Instance().SetInt("Coins", 5);
    PrefStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('room-x', 3.5), ('player-data', x'7b7d'), ('world-data', NULL), "
                           "('room-y', 4294967296), ('Storyline', -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogRecorder log;
    PrefStore::Open(_folder.Path().string());
    PrefStore& store = PrefStore::Instance();
    const std::map<std::string, std::string> named = {{"player-data", "binary data"},
                                                      {"room-x", "a real number"},
                                                      {"room-y", "a whole number beyond the int range"},
                                                      {"world-data", "no value"}};
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), named.size());
    auto error = errors.begin();
    for (const auto& [key, what] : named) {
        EXPECT_THAT(*error++, HasSubstr("Stored " + key + " holds " + what)) << key;
        EXPECT_FALSE(store.Get(key).has_value()) << key;
    }
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_EQ(store.GetInt("Storyline", 1), -2147483647 - 1);

    // Once the game has set a key, it is its own again.
    store.SetInt("room-x", 4);
    PrefStore::Close();
    LogRecorder again;
    PrefStore::Open(_folder.Path().string());
    EXPECT_EQ(again.Errors().size(), named.size() - 1);
}

// Runs `body` in a forked child (the parent's store closed first: a store never crosses a
// fork) and returns what it reports: empty when all its checks held, else the first that did
// not. The child may honour file permissions, or write into a disk that holds `maxFileBytes`.
std::string InChild(const std::function<std::string()>& body, bool honourPermissions = false, long maxFileBytes = 0) {
    PrefStore::Close();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Log::SetConsole(false);
        std::string result;
        if (honourPermissions && !test::HonourFilePermissions()) result = "can't drop the permission override";
        if (maxFileBytes > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(maxFileBytes), static_cast<rlim_t>(maxFileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (result.empty()) result = body();
        PrefStore::Close();
        if (::write(fds[1], result.data(), result.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[256];
    ssize_t count;
    while ((count = ::read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(count));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not finish: status " + std::to_string(status);
    return result;
}

// The first check that failed, for InChild bodies.
#define CHILD_CHECK(condition) \
    if (!(condition)) return std::string(#condition)

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrefStoreFileTest, AGroupCommitsItsSetsTogetherOrNotAtAll) {
    const std::string folder = _folder.Path().string();
    PrefStore::Open(folder);
    PrefStore& store = PrefStore::Instance();
    const std::uint64_t before = store.Commits();
    {
        PrefStore::Group change;
        store.SetInt("room-x", 4);
        {
            PrefStore::Group inner;  // nested: still the same commit
            store.SetString("player-data", "{}");
        }
        EXPECT_EQ(store.GetInt("room-x"), 4) << "a group reads its own sets";
        EXPECT_EQ(store.Commits(), before);
        store.DeleteKey("room-x");
        store.SetInt("room-x", 5);
    }
    EXPECT_EQ(store.Commits(), before + 1);
    PrefStore::Close();
    PrefStore::Open(folder);
    EXPECT_EQ(PrefStore::Instance().GetInt("room-x"), 5);
    EXPECT_EQ(PrefStore::Instance().GetString("player-data"), "{}");

    // Killed inside a group: what the group set is gone, what came before it stays.
    PrefStore::Close();
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        Log::SetConsole(false);
        PrefStore::Open(folder);
        PrefStore::Instance().SetInt("before", 1);
        PrefStore::Group change;
        PrefStore::Instance().SetInt("room-x", 6);
        PrefStore::Instance().SetInt("room-y", 6);
        char ready = 1;
        if (::write(fds[1], &ready, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, 1), 1);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    PrefStore::Open(folder);
    EXPECT_EQ(PrefStore::Instance().GetInt("before"), 1);
    EXPECT_EQ(PrefStore::Instance().GetInt("room-x"), 5);
    EXPECT_FALSE(PrefStore::Instance().HasKey("room-y"));
}

TEST_F(PrefStoreFileTest, ASecondGameOnTheFolderFindsItInUse) {
    const std::string folder = _folder.Path().string();
    // Another game holds the folder while this process tries it.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    PrefStore::Close();
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        Log::SetConsole(false);
        PrefStore::Open(folder);
        PrefStore::Instance().SetInt("Coins", 7);
        char ready = 1;
        if (::write(fds[1], &ready, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    ::close(fds[1]);
    char ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, 1), 1);
    {
        LogRecorder log;
        EXPECT_EQ(PrefStore::Open(folder), PrefStore::OpenState::InUse);
        EXPECT_FALSE(PrefStore::Instance().CanSave());
        EXPECT_THAT(PrefStore::Instance().SaveProblem(), HasSubstr("another game"));
        ASSERT_EQ(log.Errors().size(), 1u);
        // Nothing of the other game's save is touched, not even read into this one.
        PrefStore::Instance().SetInt("Coins", 1);
        PrefStore::Close();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(fds[0]);
    // The lock goes with the process, however it ends.
    EXPECT_EQ(PrefStore::Open(folder), PrefStore::OpenState::Saving);
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 7);
}

TEST_F(PrefStoreFileTest, AReadOnlySaveIsReadAndTheGameGoesOnInMemory) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool killed;  // the writer was killed: its last commits are still in the -wal file
    };
    const Case cases[] = {
        {"read-only file", false, false},
        {"read-only file, log left by a kill", false, true},
        {"read-only folder", true, false},
        {"read-only folder, log left by a kill", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder save;
        const std::string folder = save.Path().string();
        const std::string db = save / "prefs.db";
        ASSERT_EQ(InChild([&] {
                      PrefStore::Open(folder);
                      PrefStore::Instance().SetInt("room-x", 4);
                      PrefStore::Instance().SetString("player-data", "{\"Health\":7}");
                      // Gone without closing the store, as a killed game goes.
                      if (c.killed) ::_exit(0);
                      return std::string();
                  }),
                  "");
        EXPECT_EQ(std::filesystem::exists(db + "-wal"), c.killed);
        const std::string bytes = FileBytes(db), walBytes = FileBytes(db + "-wal");
        ::chmod(db.c_str(), c.folderReadOnly ? 0600 : 0400);
        if (c.folderReadOnly) {
            // A folder that cannot take a -wal or -shm file; one left behind stays writable.
            if (c.killed) ::unlink((db + "-shm").c_str());
            ::chmod(folder.c_str(), 0500);
        }
        std::string result = InChild(
            [&] {
                LogRecorder log;
                CHILD_CHECK(PrefStore::Open(folder) == PrefStore::OpenState::CannotSave);
                PrefStore& store = PrefStore::Instance();
                CHILD_CHECK(!store.CanSave());
                CHILD_CHECK(store.GetInt("room-x") == 4);
                CHILD_CHECK(store.GetString("player-data") == "{\"Health\":7}");
                CHILD_CHECK(log.Errors().size() == 1);
                // The game plays on: what it sets reads back for the rest of the run.
                store.SetInt("room-x", 5);
                {
                    PrefStore::Group change;
                    store.SetInt("room-y", 1);
                }
                CHILD_CHECK(store.GetInt("room-x") == 5 && store.GetInt("room-y") == 1);
                return std::string();
            },
            true);
        EXPECT_EQ(result, "");
        ::chmod(folder.c_str(), 0700);
        EXPECT_EQ(FileBytes(db), bytes) << "the save is left as it was";
        if (!c.folderReadOnly) {
            EXPECT_EQ(FileBytes(db + "-wal"), walBytes);
        }
    }
}

TEST_F(PrefStoreFileTest, NeverFollowsALinkAtItsFiles) {
    TempFolder outside;
    const std::string target = outside / "someone-elses.db";
    {
        std::ofstream(target) << "not a save";
    }
    ::chmod(target.c_str(), 0644);
    const std::string links[] = {"prefs.db", "prefs.db-wal"};
    for (const std::string& name : links) {
        SCOPED_TRACE(name);
        TempFolder save;
        ASSERT_EQ(::symlink(target.c_str(), (save / name).c_str()), 0);
        LogRecorder log;
        EXPECT_EQ(PrefStore::Open(save.Path().string()), PrefStore::OpenState::CannotSave);
        EXPECT_THAT(PrefStore::Instance().SaveProblem(), HasSubstr("symbolic link"));
        PrefStore::Instance().SetInt("Coins", 3);
        PrefStore::Close();
        EXPECT_EQ(FileBytes(target), "not a save");
        EXPECT_EQ(Permissions(target), 0644u);
    }
    // A dangling link makes no file where it points.
    TempFolder save;
    const std::string nowhere = outside / "created-through-a-link.db";
    ASSERT_EQ(::symlink(nowhere.c_str(), (save / "prefs.db").c_str()), 0);
    EXPECT_EQ(PrefStore::Open(save.Path().string()), PrefStore::OpenState::CannotSave);
    PrefStore::Instance().SetInt("Coins", 3);
    PrefStore::Close();
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(PrefStoreFileTest, TheFoldersItCreatesAreTheOwnersAlone) {
    const std::string folder = _folder / "share/hatchworks";
    EXPECT_EQ(PrefStore::Open(folder), PrefStore::OpenState::Saving);
    EXPECT_EQ(Permissions(_folder / "share"), 0700u);
    EXPECT_EQ(Permissions(folder), 0700u);
    EXPECT_EQ(Permissions(folder + "/prefs.db"), 0600u);
}

TEST_F(PrefStoreFileTest, AFullDiskKeepsTheGameGoingInMemoryAndTheFileWhole) {
    const std::string folder = _folder.Path().string();
    PrefStore::Open(folder);
    PrefStore::Instance().SetInt("Coins", 12);
    PrefStore::Close();
    // Records a few kilobytes each, into a disk that takes 256 KB per file.
    std::string result = InChild(
        [&] {
            PrefStore::Open(folder);
            PrefStore& store = PrefStore::Instance();
            const std::string record(4096, 'r');
            int i = 0;
            while (store.CanSave() && i < 1000) store.SetString(Numbered("room-", i++), record);
            CHILD_CHECK(!store.CanSave());
            CHILD_CHECK(i < 1000);
            // The set that met the full disk, and everything before it, still read.
            CHILD_CHECK(store.GetString(Numbered("room-", i - 1)) == record);
            CHILD_CHECK(store.GetInt("Coins") == 12);
            {
                PrefStore::Group change;
                store.SetInt("room-x", 2);
                store.SetInt("room-y", 3);
            }
            CHILD_CHECK(store.GetInt("room-x") == 2 && store.GetInt("room-y") == 3);
            return std::string();
        },
        false, 256 * 1024);
    EXPECT_EQ(result, "");
    // The file took what it could and is whole: it opens without a word and keeps the old value.
    LogRecorder log;
    EXPECT_EQ(PrefStore::Open(folder), PrefStore::OpenState::Saving);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 12);
    EXPECT_FALSE(PrefStore::Instance().HasKey("room-x"));
}

// The value the writer below sets at step i, and the key it goes under; keys repeat so that
// overwrites are part of what must survive.
std::string KeyOf(int round, int i) { return Numbered(Numbered("r", round) + "-k", i % 37); }
PrefStore::Value ValueOf(int i) {
    return i % 2 ? PrefStore::Value(i) : PrefStore::Value(Numbered("text-", i));
}

// Sets keys in a loop and reports each completed set through the pipe, until killed.
[[noreturn]] void RunWriter(const std::string& folder, int round, int reportFd) {
    Log::SetConsole(false);
    PrefStore::Open(folder);
    PrefStore& store = PrefStore::Instance();
    for (int i = 0;; ++i) {
        PrefStore::Value value = ValueOf(i);
        if (auto* number = std::get_if<int>(&value))
            store.SetInt(KeyOf(round, i), *number);
        else
            store.SetString(KeyOf(round, i), std::get<std::string>(value));
        if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(2);
    }
}

TEST_F(PrefStoreFileTest, LosesNothingThatWasSetWhenKilledAtAnArbitraryMoment) {
    Random::Seed(20261223);
    std::string folder = _folder.Path().string();
    std::map<std::string, PrefStore::Value> reported;
    // Per round: the one set that may have completed after the last report.
    std::map<std::string, PrefStore::Value> unreported;
    PrefStore::Close();
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunWriter(folder, round, fds[1]);
        }
        ::close(fds[1]);
        const int killAfter = Random::Range(1, 600);
        int last = -1;
        int step = 0;
        while (::read(fds[0], &step, sizeof step) == sizeof step) {
            last = step;
            if (step + 1 == killAfter) ::kill(pid, SIGKILL);
        }
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;
        ASSERT_GE(last + 1, killAfter);
        for (int i = 0; i <= last; ++i) reported[KeyOf(round, i)] = ValueOf(i);
        unreported[KeyOf(round, last + 1)] = ValueOf(last + 1);
    }

    LogRecorder log;
    PrefStore::Open(folder);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    auto all = PrefStore::Instance().All();
    std::map<std::string, PrefStore::Value> stored(all.begin(), all.end());
    for (const auto& [key, value] : reported) {
        auto it = stored.find(key);
        ASSERT_NE(it, stored.end()) << key;
        auto late = unreported.find(key);
        bool isLateWrite = late != unreported.end() && it->second == late->second;
        EXPECT_TRUE(it->second == value || isLateWrite) << key;
    }
}

}  // namespace
}  // namespace hw

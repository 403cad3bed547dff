#include "game/platform/PrefStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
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

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/io/json.h"
#include "engine/io/preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A fresh folder per test, removed afterwards; the data folder itself lives one level down so
/// that tests can see whether anything escaped it.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "io_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    std::string folder_path() const { return (root_ / "data").string(); }
    std::vector<std::string> root_entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path root_;
};

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(IoTest, WholeFileOperations) {
    DataFolder folder(folder_path());
    EXPECT_TRUE(folder.list().empty());
    EXPECT_FALSE(fs::exists(folder_path()));  // made by the first write, not before

    ASSERT_TRUE(folder.write("save.json", "first"));
    ASSERT_TRUE(folder.write("save.json", std::string("second\0with nul", 15)));
    EXPECT_EQ(folder.read("save.json"), std::string("second\0with nul", 15));
    EXPECT_TRUE(folder.exists("save.json"));
    ASSERT_TRUE(folder.write("empty", ""));
    EXPECT_EQ(folder.read("empty"), "");
    EXPECT_EQ(folder.list(), (std::vector<std::string>{"empty", "save.json"}));

    ASSERT_TRUE(folder.rename("save.json", "empty"));  // replaces the target
    EXPECT_FALSE(folder.exists("save.json"));
    EXPECT_EQ(folder.read("empty"), std::string("second\0with nul", 15));
    EXPECT_FALSE(folder.rename("save.json", "other"));

    EXPECT_TRUE(folder.remove("empty"));
    EXPECT_FALSE(folder.remove("empty"));
    EXPECT_FALSE(folder.exists("empty"));
    EXPECT_EQ(folder.read("empty"), std::nullopt);
    EXPECT_TRUE(folder.list().empty());
}

TEST_F(IoTest, CreatesNestedFoldersAndAcceptsATrailingSlash) {
    DataFolder folder(folder_path() + "/deeper/");
    ASSERT_TRUE(folder.write("a", "x"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder_path()) / "deeper" / "a"));
}

TEST_F(IoTest, NamesThatAreNotPlainAreRefused) {
    DataFolder folder(folder_path());
    ASSERT_TRUE(folder.write("kept", "x"));
    const std::string refused[] = {
        "", ".", "..", "../escaped", "sub/file", "/tmp/absolute", "back\\slash", std::string("nul\0byte", 8)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFolder::is_plain_name(name));
        EXPECT_FALSE(folder.write(name, "x"));
        EXPECT_EQ(folder.read(name), std::nullopt);
        EXPECT_FALSE(folder.exists(name));
        EXPECT_FALSE(folder.remove(name));
        EXPECT_FALSE(folder.rename("kept", name));
        EXPECT_FALSE(folder.rename(name, "kept"));
    }
    EXPECT_EQ(folder.list(), std::vector<std::string>{"kept"});
    EXPECT_EQ(root_entries(), std::vector<std::string>{"data"});
    EXPECT_TRUE(DataFolder::is_plain_name("..hidden"));
    EXPECT_TRUE(DataFolder::is_plain_name("存档.json"));
}

TEST_F(IoTest, FailedWriteLeavesThePreviousFileIntact) {
    DataFolder folder(folder_path());
    ASSERT_TRUE(folder.write("save.json", "old"));

    std::optional<std::string> staged, target_meanwhile;
    folder.set_before_replace([&](std::string_view temporary) {
        staged = folder.read(temporary);
        target_meanwhile = folder.read("save.json");
        return false;
    });
    EXPECT_FALSE(folder.write("save.json", "new"));
    EXPECT_EQ(staged, "new");  // the new text was complete and synced before the replace
    EXPECT_EQ(target_meanwhile, "old");
    EXPECT_EQ(folder.read("save.json"), "old");
    EXPECT_EQ(folder.list(), std::vector<std::string>{"save.json"});  // no temporary left

    folder.set_before_replace(nullptr);
    EXPECT_TRUE(folder.write("save.json", "new"));
    EXPECT_EQ(folder.read("save.json"), "new");
}

TEST_F(IoTest, WritesFailWhenTheFileSystemRefuses) {
    // A folder in the target's place: the rename itself fails.
    fs::create_directories(fs::path(folder_path()) / "taken");
    DataFolder folder(folder_path());
    EXPECT_FALSE(folder.write("taken", "x"));
    EXPECT_FALSE(folder.exists("taken"));
    EXPECT_EQ(folder.read("taken"), std::nullopt);
    EXPECT_FALSE(folder.remove("taken"));
    EXPECT_TRUE(folder.list().empty());
    EXPECT_FALSE(fs::exists(fs::path(folder_path()) / "taken.tmp"));

    // A file in the folder's place: the folder cannot be made.
    std::ofstream(root_ / "plain") << "x";
    DataFolder blocked((root_ / "plain").string());
    EXPECT_FALSE(blocked.write("a", "x"));
    EXPECT_TRUE(blocked.list().empty());
}

TEST_F(IoTest, EmptyPathFailsEveryOperationQuietly) {
    DataFolder folder("");
    EXPECT_FALSE(folder.write("save.json", "x"));
    EXPECT_EQ(folder.read("save.json"), std::nullopt);
    EXPECT_FALSE(folder.exists("save.json"));
    EXPECT_FALSE(folder.remove("save.json"));
    EXPECT_FALSE(folder.rename("save.json", "b"));
    EXPECT_TRUE(folder.list().empty());
}

// The program names the variable and its folder's names; here a made-up one.
TEST_F(IoTest, ResolveTakesTheFlagThenTheEnvironmentThenThePreferenceFolder) {
    auto resolve = [](const std::string& flag) { return DataFolder::resolve(flag, "SOME_TOOL_DATA", "SomeMaker", "some-tool"); };
    ScopedEnv data("SOME_TOOL_DATA", "/from/env");
    EXPECT_EQ(resolve("/from/flag"), "/from/flag");
    EXPECT_EQ(resolve(""), "/from/env");

    ScopedEnv cleared("SOME_TOOL_DATA", nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", root_.c_str());
    EXPECT_EQ(resolve(""), root_.string() + "/SomeMaker/some-tool/");
    {
        ScopedEnv empty("SOME_TOOL_DATA", "");
        EXPECT_EQ(resolve(""), root_.string() + "/SomeMaker/some-tool/");
    }

    ScopedEnv no_xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv no_home("HOME", nullptr);
    EXPECT_EQ(resolve(""), "");
}

// SDL would take an empty $XDG_DATA_HOME as the root of the file system and a relative one as the
// working directory; the XDG rules say to ignore either for ~/.local/share.
TEST_F(IoTest, AnEmptyOrRelativeXdgDataHomeIsIgnoredForTheHomeFolder) {
    const std::string home = root_.string() + "/home";
    const std::string in_home = home + "/.local/share/SomeMaker/some-tool/";
    const std::string xdg_folder = root_.string() + "/xdg";
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"", home.c_str(), in_home},
        {"relative/data", home.c_str(), in_home},
        {".", home.c_str(), in_home},
        {nullptr, home.c_str(), in_home},
        {xdg_folder.c_str(), home.c_str(), xdg_folder + "/SomeMaker/some-tool/"},
        {"", nullptr, ""},
        {"", "relative-home", ""},
        {nullptr, "", ""},
    };
    fs::create_directories(root_ / "cwd");
    const fs::path was = fs::current_path();
    fs::current_path(root_ / "cwd");
    ScopedEnv no_flag_variable("SOME_TOOL_DATA", nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset") << ", HOME "
                                        << (c.home ? c.home : "unset"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home_variable("HOME", c.home);
        EXPECT_EQ(DataFolder::resolve("", "SOME_TOOL_DATA", "SomeMaker", "some-tool"), c.expected);
    }
    EXPECT_TRUE(fs::is_empty(root_ / "cwd"));  // nothing made under the working directory
    fs::current_path(was);
}

TEST_F(IoTest, PreferencesPersistAcrossInstances) {
    DataFolder folder(folder_path());
    {
        Preferences prefs(folder);
        EXPECT_EQ(prefs.get_int("level"), 0);
        EXPECT_EQ(prefs.get_int("level", 4), 4);
        EXPECT_TRUE(prefs.set_int("level", -3));
        EXPECT_TRUE(prefs.set_float("volume", 0.8f));
        EXPECT_TRUE(prefs.set_float("whole", 1.0f));
        EXPECT_TRUE(prefs.set_string("name", "豌豆"));
        EXPECT_TRUE(prefs.set_int("gone", 1));
        EXPECT_TRUE(prefs.delete_key("gone"));
        EXPECT_TRUE(prefs.delete_key("never there"));
    }
    // Each change was written at once, with nothing held back for shutdown.
    EXPECT_EQ(folder.read("preferences.json"), R"({"level":-3,"volume":0.8,"whole":1.0,"name":"豌豆"})");
    {
        Preferences prefs(folder);
        EXPECT_EQ(prefs.get_int("level"), -3);
        EXPECT_EQ(prefs.get_float("volume"), 0.8f);
        EXPECT_EQ(prefs.get_float("whole"), 1.0f);
        EXPECT_EQ(prefs.get_string("name"), "豌豆");
        EXPECT_TRUE(prefs.has_key("name"));
        EXPECT_FALSE(prefs.has_key("gone"));
        // A key read as another type gives the fallback.
        EXPECT_EQ(prefs.get_int("whole", 7), 7);
        EXPECT_EQ(prefs.get_float("level", 0.5f), 0.5f);
        EXPECT_EQ(prefs.get_string("level", "none"), "none");
        EXPECT_TRUE(prefs.delete_all());
        EXPECT_FALSE(prefs.has_key("level"));
    }
    Preferences after(folder);
    EXPECT_FALSE(after.has_key("level"));
    EXPECT_FALSE(after.has_key("name"));
}

TEST_F(IoTest, PreferencesTreatABadFileAsEmptyAndLoadOnFirstUse) {
    DataFolder folder(folder_path());
    Preferences prefs(folder);  // nothing read yet
    ASSERT_TRUE(folder.write("preferences.json", R"({"level":5,"big":4294967296})"));
    EXPECT_EQ(prefs.get_int("level"), 5);
    EXPECT_EQ(prefs.get_int("big", -1), -1);  // beyond int

    for (const char* bad : {"not json", "[1,2]", "{\"level\":"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(folder.write("preferences.json", bad));
        Preferences fresh(folder);
        EXPECT_FALSE(fresh.has_key("level"));
        EXPECT_TRUE(fresh.set_int("level", 2));
        EXPECT_EQ(folder.read("preferences.json"), R"({"level":2})");
    }
}

TEST_F(IoTest, PreferencesWithoutAFolderLastForTheRun) {
    DataFolder folder("");
    Preferences prefs(folder);
    EXPECT_FALSE(prefs.set_int("level", 3));
    EXPECT_EQ(prefs.get_int("level"), 3);
}

// A FIFO or a folder where a file should be is never opened for reading (a FIFO would block the
// game in open() until someone wrote to it), and a file past the size asked for is refused.
TEST_F(IoTest, OnlyRegularFilesOfAtMostTheSizeAskedForAreRead) {
    DataFolder folder(folder_path());
    ASSERT_TRUE(folder.write("save.json", "1234"));
    ASSERT_EQ(::mkfifo((fs::path(folder_path()) / "fifo").c_str(), 0644), 0);
    fs::create_directory(fs::path(folder_path()) / "folder");
    ::alarm(20);  // a read that blocks fails the test instead of hanging it
    EXPECT_EQ(folder.read("fifo"), std::nullopt);
    EXPECT_EQ(folder.read("folder"), std::nullopt);
    ::alarm(0);
    EXPECT_FALSE(folder.exists("fifo"));
    EXPECT_EQ(folder.read("save.json", 4), "1234");
    EXPECT_EQ(folder.read("save.json", 3), std::nullopt);
}

// A crash mid-write leaves its temporary behind; the next run's first write of that file takes it
// away once the write that made it cannot finish (its process is gone, or it is over an hour
// old), and never touches a live writer's, nor anything that is not a temporary of that file.
TEST_F(IoTest, StaleTemporariesGoAtTheFirstWriteAndLiveOnesStay) {
    const fs::path data = folder_path();
    fs::create_directories(data);
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(::getpid());
    struct Leftover {
        std::string name;
        bool old;
        bool stays;
    };
    const Leftover leftovers[] = {
        {"save.json." + dead + ".00ab12.tmp", false, false},  // its process is gone
        {"save.json." + live + ".00cd34.tmp", false, true},   // a live writer's
        {"save.json." + live + ".00ef56.tmp", true, false},   // over an hour old: its id was used again
        {"save.json.tmp", false, true},                       // an earlier version's, still fresh
        {"other.json.tmp", true, true},                       // another file's
        {"other.json." + dead + ".00aa.tmp", false, true},
        {"save.json." + dead + ".not-hex.tmp", false, true},  // not a name a write makes
        {"save.json.bad", true, true},
    };
    for (const Leftover& l : leftovers) {
        const fs::path path = data / l.name;
        // The earlier version's is a FIFO: it is never opened, so it cannot block the write.
        if (l.name == "save.json.tmp")
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            std::ofstream(path) << "x";
        if (l.old) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
    }
    DataFolder folder(data.string());
    ::alarm(20);
    ASSERT_TRUE(folder.write("save.json", "5678"));
    ::alarm(0);
    EXPECT_EQ(folder.read("save.json"), "5678");
    for (const Leftover& l : leftovers) EXPECT_EQ(fs::exists(fs::symlink_status(data / l.name)), l.stays) << l.name;

    // The other file's turn comes at its own first write.
    ASSERT_TRUE(folder.write("other.json", "x"));
    EXPECT_FALSE(fs::exists(data / "other.json.tmp"));
    EXPECT_FALSE(fs::exists(data / ("other.json." + dead + ".00aa.tmp")));
}

// A save linked into another folder (a synced one) stays a link: the new file is written beside
// the link's target and renamed onto it, through chains of links and onto a dangling one.
TEST_F(IoTest, ALinkedFileIsWrittenWhereItPointsAndStaysALink) {
    const fs::path data = folder_path();
    const fs::path synced = root_ / "synced";
    fs::create_directories(data);
    fs::create_directories(synced);
    std::ofstream(synced / "save.json") << "old";
    fs::create_symlink("../synced/save.json", data / "save.json");
    fs::create_symlink(synced / "hop", data / "chained");
    fs::create_symlink("save.json", synced / "hop");
    fs::create_symlink("../synced/later.json", data / "dangling");

    DataFolder folder(data.string());
    EXPECT_EQ(folder.read("save.json"), "old");
    ASSERT_TRUE(folder.write("save.json", "new"));
    EXPECT_TRUE(fs::is_symlink(data / "save.json"));
    EXPECT_EQ(folder.read("save.json"), "new");
    ASSERT_TRUE(folder.write("chained", "newer"));
    EXPECT_TRUE(fs::is_symlink(data / "chained"));
    EXPECT_TRUE(fs::is_symlink(synced / "hop"));
    EXPECT_EQ(folder.read("save.json"), "newer");
    ASSERT_TRUE(folder.write("dangling", "made"));
    EXPECT_TRUE(fs::is_symlink(data / "dangling"));
    EXPECT_EQ(folder.read("dangling"), "made");
    for (const fs::path& dir : {data, synced})
        for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".tmp") << e.path();

    // A copy of a link is a copy of what it points to, and the link stays.
    EXPECT_TRUE(folder.is_link("save.json"));
    EXPECT_FALSE(folder.is_link("save.json.bad"));
    ASSERT_TRUE(folder.copy("save.json", "save.json.bad", 1024));
    EXPECT_FALSE(fs::is_symlink(data / "save.json.bad"));
    EXPECT_EQ(folder.read("save.json.bad"), "newer");
    EXPECT_TRUE(fs::is_symlink(data / "save.json"));
    EXPECT_EQ(folder.read("save.json"), "newer");
    EXPECT_FALSE(folder.copy("missing", "save.json.bad", 1024));
    EXPECT_FALSE(folder.last_error().empty());
    EXPECT_FALSE(folder.copy("save.json", "save.json.bad", 4));  // longer than a copy may be
    EXPECT_EQ(folder.read("save.json.bad"), "newer");

    // A loop of links has no target: the write fails and says why, leaving the links alone.
    fs::create_symlink("loop_b", data / "loop_a");
    fs::create_symlink("loop_a", data / "loop_b");
    EXPECT_FALSE(folder.write("loop_a", "x"));
    EXPECT_FALSE(folder.last_error().empty());
    EXPECT_TRUE(fs::is_symlink(data / "loop_a"));
}

// Two copies of a program on one folder (a second window, a launcher pressed twice) write the
// same file at once: each write has a temporary of its own, so neither removes the other's and
// every write succeeds, and a reader meanwhile always finds one writer's whole text.
TEST_F(IoTest, TwoProcessesWritingOneFileAtOnceBothSucceed) {
    const fs::path data = folder_path();
    fs::create_directories(data);
    constexpr int kWrites = 300;
    const std::string texts[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
    ASSERT_TRUE(DataFolder(data.string()).write("save.json", texts[0]));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            DataFolder folder(data.string());
            int failed = 0;
            for (int i = 0; i < kWrites; ++i) failed += !folder.write("save.json", texts[w]);
            ::_exit(std::min(failed, 100));
        }
    }
    DataFolder reader(data.string());
    int torn = 0;
    int statuses[2] = {0, 0};
    bool ended[2] = {false, false};
    while (!ended[0] || !ended[1]) {
        const std::optional<std::string> now = reader.read("save.json");
        torn += !now || (*now != texts[0] && *now != texts[1]);
        for (int w = 0; w < 2; ++w)
            if (!ended[w]) ended[w] = ::waitpid(writers[w], &statuses[w], WNOHANG) == writers[w];
    }
    EXPECT_EQ(torn, 0);
    for (int status : statuses) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that failed";
    }
    EXPECT_EQ(reader.list(), std::vector<std::string>{"save.json"});  // no temporary left behind
}

// The lock that keeps a data folder to one program at a time, and the throwaway folder of a run
// that plays nobody's save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/folder_lock.h"
#include "engine/io/throwaway_folder.h"
#include "support/temp_folder.h"

using engine::FolderLock;
namespace fs = std::filesystem;

namespace {

TEST(FolderLock, OneHolderAtATimeToldWhoHoldsItAndFreeAgainOnceLetGo) {
    TempFolder dir("folder_lock");
    const std::string folder = (dir.path() / "data" / "deeper").string();  // made when missing
    FolderLock::Result first = FolderLock::take(folder, "game.lock");
    ASSERT_EQ(first.outcome, FolderLock::Outcome::Held) << first.why;
    ASSERT_NE(first.lock, nullptr);

    // A second open of the file is refused, in this process as in another, and told the holder.
    FolderLock::Result second = FolderLock::take(folder, "game.lock");
    EXPECT_EQ(second.outcome, FolderLock::Outcome::TakenByAnother);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_EQ(second.holder, ::getpid());
    // Another name in the same folder is another lock.
    EXPECT_EQ(FolderLock::take(folder, "other.lock").outcome, FolderLock::Outcome::Held);

    first.lock.reset();
    FolderLock::Result again = FolderLock::take(folder, "game.lock");
    EXPECT_EQ(again.outcome, FolderLock::Outcome::Held);
    EXPECT_TRUE(fs::exists(fs::path(folder) / "game.lock")) << "the lock file stays";
}

// A child process takes the lock and is killed with no chance to clean up, so letting go cannot
// depend on a destructor having run.
TEST(FolderLock, AHolderThatIsKilledLetsGoOfIt) {
    TempFolder dir("folder_lock_killed");
    const std::string folder = dir.path().string();
    // Carries one byte from child to parent, 'y' or 'n', so that the parent tries the lock only
    // after the child's own attempt is over.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock::Result held = FolderLock::take(folder, "game.lock");
        const char answer = held.outcome == FolderLock::Outcome::Held ? 'y' : 'n';
        // The child leaves through _exit, so it does not run the destructors and test runner code
        // it inherited from the fork.
        if (::write(ready[1], &answer, 1) != 1) ::_exit(1);
        ::pause();  // until killed, the lock held
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    FolderLock::Result while_held = FolderLock::take(folder, "game.lock");
    EXPECT_EQ(while_held.outcome, FolderLock::Outcome::TakenByAnother);
    EXPECT_EQ(while_held.holder, child);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and its open files are closed. Trying straight
    // after kill could still find the lock held, because the signal may not have ended the process
    // yet.
    EXPECT_EQ(FolderLock::take(folder, "game.lock").outcome, FolderLock::Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, WhereNoLockCanBeTakenTheOutcomeSaysWhy) {
    TempFolder dir("folder_lock_none");
    // The unnamed stream closes at the end of this statement, so the file is in place before a
    // case tries to make a folder beneath it.
    std::ofstream(dir.path() / "file") << "a file where a folder would be";
    struct Case {
        std::string folder;
        std::string why;
    };
    const Case cases[] = {
        {"", "there is no data folder"},
        {(dir.path() / "file" / "data").string(), "cannot be made"},
    };
    for (const Case& c : cases) {
        FolderLock::Result r = FolderLock::take(c.folder, "game.lock");
        EXPECT_EQ(r.outcome, FolderLock::Outcome::Unavailable) << c.folder;
        EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
    }
    // A lock file that is not a file (a FIFO) is never opened for long.
    fs::create_directories(dir.path() / "fifo");
    // The FIFO sits exactly where take looks for its lock file. Opening one to read normally waits
    // for a writer, so a plain open could hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo" / "game.lock").c_str(), 0600), 0);
    FolderLock::Result fifo = FolderLock::take((dir.path() / "fifo").string(), "game.lock");
    EXPECT_EQ(fifo.outcome, FolderLock::Outcome::Unavailable);
    EXPECT_NE(fifo.why.find("is not a regular file"), std::string::npos) << fifo.why;
}

TEST(ThrowawayFolder, IsMadeFreshUnderTheTemporaryFolderAndGoesWithEverythingInIt) {
    TempFolder dir("throwaway");
    const char* before = std::getenv("TMPDIR");
    // Copied now because setenv may invalidate the pointer getenv gave. From here on, before is
    // only tested for null, which tells an unset variable from an empty one when it is put back.
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    std::string why;
    fs::path made;
    {
        std::unique_ptr<engine::ThrowawayFolder> a = engine::ThrowawayFolder::make("some-tool", why);
        // Both folders are alive at once with the same prefix and process, so their names need
        // something more to tell them apart.
        std::unique_ptr<engine::ThrowawayFolder> b = engine::ThrowawayFolder::make("some-tool", why);
        ASSERT_NE(a, nullptr) << why;
        ASSERT_NE(b, nullptr) << why;
        EXPECT_NE(a->path(), b->path());
        made = a->path();
        EXPECT_EQ(made.parent_path(), dir.path());
        // rfind from position 0 can match only at the very start, so a result of 0 means the name
        // begins with the prefix.
        EXPECT_EQ(made.filename().string().rfind("some-tool-", 0), 0u) << made;
        EXPECT_TRUE(fs::is_empty(made));
        fs::create_directories(made / "inner");
        std::ofstream(made / "inner" / "save.json") << "{}";
    }
    EXPECT_FALSE(fs::exists(made));
    // made was only the first folder; an empty parent shows that the second went too when the
    // block ended.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // No temporary folder: none is made, and why is said.
    std::ofstream(dir.path() / "file") << "not a folder";
    ::setenv("TMPDIR", (dir.path() / "file").c_str(), 1);
    EXPECT_EQ(engine::ThrowawayFolder::make("some-tool", why), nullptr);
    EXPECT_FALSE(why.empty());
    if (before)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace

// The stop signals, caught into a flag the loop reads: the process lives on to end its own way;
// a second one of the same kind ends it as if nothing had caught it. Each case runs in a child
// process of its own, so the test's own handlers stay as they were.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/stop_signals.h"

namespace {

TEST(StopSignals, TheFirstIsNotedAndTheProgramLivesOnTheSecondEndsIt) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(engine::stop_signal_name(signal));
        const pid_t child = ::fork();
        if (child == 0) {
            engine::catch_stop_signals();
            if (engine::stop_signal() != 0) ::_exit(10);
            ::raise(signal);
            if (engine::stop_signal() != signal) ::_exit(11);
            // Another kind after the first changes nothing: the first is the one that asked.
            ::raise(signal == SIGTERM ? SIGINT : SIGTERM);
            if (engine::stop_signal() != signal) ::_exit(12);
            ::raise(signal);
            ::_exit(13);  // not reached: the second of a kind ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_EQ(engine::stop_signal_name(SIGTERM), "SIGTERM");
    EXPECT_EQ(engine::stop_signal_name(SIGHUP), "SIGHUP");
}

}  // namespace

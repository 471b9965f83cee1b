// The program under test as a child process of a test: started with its arguments and its own
// changes to the environment, its output kept in files beside the test, signalled, and waited
// for within a bound (a run that does not end in time is killed, and says so).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

class Program {
public:
    /// A change to the child's environment: set to `value`, or unset without one.
    struct Env {
        std::string name;
        std::optional<std::string> value;
    };
    struct Ended {
        /// False when it had not ended within the bound (it is killed then).
        bool in_time = false;
        /// The exit code, or -1 when a signal ended it.
        int code = -1;
        int signal = 0;
        /// From the call to `wait` to its end.
        double seconds = 0;
    };

    /// Starts the program; `outputs` names the files its stdout and stderr go to
    /// (`outputs`.out, `outputs`.err). It runs in `folder` when one is given.
    Program(const std::vector<std::string>& args, const std::vector<Env>& env, const std::filesystem::path& outputs,
            const std::filesystem::path& folder = {})
        : out_(outputs.string() + ".out"), err_(outputs.string() + ".err") {
        pid_ = ::fork();
        if (pid_ != 0) return;
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) ::_exit(127);
        for (const Env& e : env) {
            if (e.value)
                ::setenv(e.name.c_str(), e.value->c_str(), 1);
            else
                ::unsetenv(e.name.c_str());
        }
        FILE* out = std::freopen(out_.c_str(), "w", stdout);
        FILE* err = std::freopen(err_.c_str(), "w", stderr);
        if (!out || !err) ::_exit(127);
        std::vector<char*> argv;
        std::string program = test_paths::program;
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ~Program() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && !has_ended(); }
    void signal(int number) const {
        if (running()) ::kill(pid_, number);
    }

    /// Waits for the end, at most `bound` seconds; killed when it has not ended by then.
    Ended wait(double bound) {
        if (ended_) return *ended_;
        const auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        Ended e;
        for (;;) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                e.in_time = true;
                e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
                break;
            }
            if (elapsed() > bound) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        e.seconds = elapsed();
        ended_ = e;
        return e;
    }

    std::string output() const { return read(out_); }
    std::string errors() const { return read(err_); }

    /// Waits until its stdout holds `text`, at most `bound` seconds; false when it never did (or
    /// the program ended first).
    bool wait_for_output(const std::string& text, double bound) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(bound);
        while (std::chrono::steady_clock::now() < until) {
            if (output().find(text) != std::string::npos) return true;
            if (has_ended()) return output().find(text) != std::string::npos;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    /// It has ended (left for `wait` to collect).
    bool has_ended() const {
        if (ended_) return true;
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::string out_, err_;
    pid_t pid_ = -1;
    std::optional<Ended> ended_;
};

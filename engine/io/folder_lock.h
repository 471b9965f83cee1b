// One program at a time in a data folder.
//
// Two copies of a program writing the same save overwrite each other's progress, whatever each
// write does to stay whole. The first copy takes an advisory lock (flock) on a file in the folder
// and holds it while it runs; the system lets go of it when the process ends, however it ends
// (a crash or a kill included), so a lock can never be left behind. A later copy finds the lock
// taken, is told which process holds it, and can stop before it reads or writes anything.
//
// The lock file stays in the folder between runs, holding the number of the process that holds
// it, and is never removed: removing it while another copy is opening it would let both hold a
// lock, each on a file of its own. The program names the file (the engine names no program).
//
// Where no lock can be taken (no folder, one that cannot be made or written, a file system without
// locks) the outcome says so and why; the caller decides to go on without one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FolderLock {
public:
    enum class Outcome {
        /// This process holds the folder.
        Held,
        /// Another process holds it: leave the folder alone.
        TakenByAnother,
        /// No lock could be taken, nor told to be held by another.
        Unavailable,
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        /// Held: the lock, released when it is destroyed (or when the process ends).
        std::unique_ptr<FolderLock> lock;
        /// TakenByAnother: the process that holds it, when the lock file says so; 0 otherwise.
        long holder = 0;
        /// Unavailable: why ("Read-only file system", "there is no data folder").
        std::string why;
    };

    /// Takes the lock on `file_name` in `folder`, creating the folder and the file when missing.
    /// Never waits: a lock held by another process is an answer at once.
    static Result take(const std::string& folder, std::string_view file_name);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine

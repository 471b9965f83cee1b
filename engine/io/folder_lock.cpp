// flock rather than fcntl's record locks: a record lock belongs to the process and goes as soon as
// the process closes any descriptor of the file, which any other code reading it would do; flock
// belongs to the open file, and is tested against every other open of it, in this process too.
#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine {

namespace {

/// The process number the holder wrote into the file; 0 when it has none (yet).
long holder_of(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    if (n > 0) std::from_chars(text, text + n, pid);
    return pid > 0 ? pid : 0;
}

// Only a help for the copy that is refused, to say who holds the folder: the lock holds without it.
void write_holder(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
}

}  // namespace

FolderLock::Result FolderLock::take(const std::string& folder, std::string_view file_name) {
    Result result;
    if (folder.empty()) {
        result.why = "there is no data folder";
        return result;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        result.why = "the folder " + folder + " cannot be made";
        return result;
    }
    const std::string path = (std::filesystem::path(folder) / std::string(file_name)).string();
    // Never through a link nor onto a FIFO (which could block the open); a folder that cannot be
    // written may still hold the file from an earlier run, and a read-only open locks as well.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0) {
        const int error = errno;
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
        if (fd < 0) {
            result.why = std::strerror(error);
            return result;
        }
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.why = path + " is not a regular file";
        return result;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        if (errno == EWOULDBLOCK) {
            result.outcome = Outcome::TakenByAnother;
            // A holder that took the lock a moment ago may not have written its number yet.
            for (int look = 0; look < 20 && result.holder == 0; ++look) {
                if (look > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                result.holder = holder_of(fd);
            }
        } else {
            result.why = std::strerror(errno);
        }
        ::close(fd);
        return result;
    }
    if (writable) write_holder(fd);
    result.outcome = Outcome::Held;
    result.lock.reset(new FolderLock(fd));
    return result;
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace engine

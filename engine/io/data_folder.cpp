// POSIX calls rather than streams: a crash-safe write needs the file's data on the disk before the
// rename, and every error has to come back as a result, never as an exception.
#include "engine/io/data_folder.h"

#include <SDL_filesystem.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

namespace engine {

namespace {

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

/// Where a write to `path` must land: the file at the end of its chain of symbolic links, so
/// that a save linked into another folder (a synced one, say) keeps being updated there instead
/// of the link being replaced by a file. A dangling link names the file to create. Nothing for a
/// loop, or a chain longer than the system itself follows.
std::optional<std::string> final_target(const std::string& path) {
    constexpr int max_links = 40;
    std::filesystem::path current = path;
    for (int hop = 0; hop <= max_links; ++hop) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(current, ec);
        if (ec || !std::filesystem::is_symlink(status)) return current.string();
        std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) return std::nullopt;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

/// A name for a write's temporary beside `target` that no other write, in this process or
/// another, uses: "<file>.<pid>.<random>.tmp". Two copies of a program on one folder would
/// otherwise remove each other's temporary mid-write.
std::string temporary_for(const std::string& target) {
    static std::atomic<std::uint64_t> sequence{std::random_device{}()};
    char tail[48];
    const int length = std::snprintf(tail, sizeof tail, ".%ld.%016llx.tmp", static_cast<long>(::getpid()),
                                     static_cast<unsigned long long>(sequence.fetch_add(0x9E3779B97F4A7C15ull)));
    return target + std::string(tail, static_cast<std::size_t>(std::max(length, 0)));
}

/// A temporary is stale once the write that made it can no longer finish: its process is gone
/// (a crash, a kill, a power cut), or it is older than any write takes, which also covers a
/// process id used again since and the "<file>.tmp" of earlier versions, which carries none.
constexpr std::time_t stale_temporary_seconds = 60 * 60;

/// The process id in "<file>.<pid>.<random>.tmp" for `file`; 0 for the older "<file>.tmp";
/// nothing when `entry` is not a temporary of `file`.
std::optional<long> temporary_owner(std::string_view entry, std::string_view file) {
    if (!entry.starts_with(file) || !entry.ends_with(".tmp")) return std::nullopt;
    std::string_view middle = entry.substr(file.size(), entry.size() - file.size() - 4);
    if (middle.empty()) return 0;
    if (middle.front() != '.') return std::nullopt;
    middle.remove_prefix(1);
    long pid = 0;
    const auto [end, ec] = std::from_chars(middle.data(), middle.data() + middle.size(), pid);
    const std::string_view random(end, static_cast<std::size_t>(middle.data() + middle.size() - end));
    if (ec != std::errc() || pid <= 0 || random.size() < 2 || random.front() != '.' ||
        random.find_first_not_of("0123456789abcdef", 1) != std::string_view::npos)
        return std::nullopt;
    return pid;
}

bool process_is_gone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

/// Makes the entries of `folder` durable (a rename in it, say); best effort, since some file
/// systems refuse to sync a folder and the entry is in place by then.
void sync_folder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string DataFolder::resolve(const std::string& flag_value, std::string_view environment_variable,
                                std::string_view organisation, std::string_view application) {
    if (!flag_value.empty()) return flag_value;
    if (const char* env = std::getenv(std::string(environment_variable).c_str()); env && *env) return env;
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL takes $XDG_DATA_HOME and $HOME as they stand: an empty one puts the folder at the root
    // of the file system, a relative one under whatever the working directory is. The XDG base
    // directory rules say to ignore such a value and use ~/.local/share; without an absolute home
    // there is no folder.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!xdg || xdg[0] != '/') {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        if (xdg) {
            std::string path = home;
            if (path.back() != '/') path += '/';
            return path + ".local/share/" + std::string(organisation) + "/" + std::string(application) + "/";
        }
    }
#endif
    if (char* pref = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str())) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    return {};
}

bool DataFolder::is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string DataFolder::file_path(std::string_view name) const {
    if (path_.empty() || !is_plain_name(name)) return {};
    std::string path = path_;
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

bool DataFolder::ensure_folder() const {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    return std::filesystem::is_directory(path_, ec);
}

std::optional<std::string> DataFolder::read(std::string_view name, std::uint64_t max_bytes) const {
    std::string path = file_path(name);
    if (path.empty()) return std::nullopt;
    // Non-blocking, so that a FIFO or a device in the file's place cannot hang the game in
    // open(); anything but a regular file is then turned away unread.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > max_bytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A file that grows past the limit while it is read is refused as well.
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > max_bytes) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool DataFolder::copy(std::string_view from, std::string_view to, std::uint64_t max_bytes) {
    const std::optional<std::string> text = read(from, max_bytes);
    if (!text) {
        last_error_ = std::string(from) + " cannot be read, or is larger than a copy may be";
        return false;
    }
    return write(to, *text);
}

bool DataFolder::write(std::string_view name, std::string_view text) {
    auto failed = [this](std::string why) {
        last_error_ = std::move(why);
        return false;
    };
    std::string link = file_path(name);
    if (path_.empty()) return failed("there is no data folder");
    if (link.empty()) return failed("not a plain file name");
    if (!ensure_folder()) return failed("the data folder " + path_ + " cannot be made");
    const std::optional<std::string> resolved = final_target(link);
    if (!resolved) return failed(std::strerror(ELOOP));
    const std::string& target = *resolved;
    clear_stale_temporaries(target);

    // The temporary is created afresh under a name of its own, never opened through a link or as
    // a FIFO; a name taken by chance is passed over for the next.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = temporary_for(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return failed(std::strerror(errno));
    const std::string temporary_name = std::filesystem::path(temporary).filename().string();
    // The first step that fails says why; errno is read before anything else can change it.
    int error = 0;
    if (!write_all(fd, text) || ::fdatasync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && before_replace_ && !before_replace_(temporary_name)) error = EIO;
    // The mirror is where the file lasts: it holds the new text before the new file takes the old
    // one's place, so the two never disagree on a write that counted.
    std::string refused;
    if (error == 0 && mirror_ && !mirror_->store(name, text, refused)) error = ENOSPC;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failed(refused.empty() ? std::strerror(error) : refused);
    }
    // The rename is only durable once the folder that holds it is: without this a power cut can
    // bring back the file as it was before.
    sync_folder(std::filesystem::path(target).parent_path().string());
    last_error_.clear();
    return true;
}

// Once per file and folder object: a crashed write leaves one temporary, and the next run's first
// write of that file takes it away.
void DataFolder::clear_stale_temporaries(const std::string& target) {
    if (!swept_.insert(target).second) return;
    const std::filesystem::path where = std::filesystem::path(target).parent_path();
    const std::string file = std::filesystem::path(target).filename().string();
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(where.empty() ? "." : where, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<long> owner = temporary_owner(it->path().filename().string(), file);
        if (!owner) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0) continue;
        const bool old = now - info.st_mtime > stale_temporary_seconds;
        if (old || (*owner > 0 && process_is_gone(*owner))) ::unlink(it->path().c_str());
    }
}

bool DataFolder::remove(std::string_view name) {
    std::string path = file_path(name);
    if (path.empty() || ::unlink(path.c_str()) != 0) return false;
    if (mirror_) mirror_->forget(name);
    return true;
}

bool DataFolder::is_link(std::string_view name) const {
    std::string path = file_path(name);
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool DataFolder::exists(std::string_view name) const {
    std::string path = file_path(name);
    return !path.empty() && is_regular_file(path);
}

bool DataFolder::rename(std::string_view from, std::string_view to) {
    std::string source = file_path(from);
    std::string target = file_path(to);
    if (source.empty() || target.empty() || !is_regular_file(source)) return false;
    if (::rename(source.c_str(), target.c_str()) != 0) return false;
    if (mirror_ && !mirror_->move(from, to)) {
        ::rename(target.c_str(), source.c_str());
        return false;
    }
    sync_folder(path_);
    return true;
}

std::vector<std::string> DataFolder::list() const {
    std::vector<std::string> names;
    if (path_.empty()) return names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(path_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine

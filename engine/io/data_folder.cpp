// POSIX calls rather than streams: a crash-safe write needs the file's data on the disk before the
// rename, and every error has to come back as a result, never as an exception.
#include "engine/io/data_folder.h"

#include <SDL_filesystem.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

}  // namespace

std::string DataFolder::resolve(const std::string& flag_value, std::string_view environment_variable, std::string_view organisation,
                                std::string_view application) {
    if (!flag_value.empty()) return flag_value;
    if (const char* env = std::getenv(std::string(environment_variable).c_str()); env && *env) return env;
    if (char* pref = SDL_GetPrefPath(std::string(organisation).c_str(), std::string(application).c_str())) {
        std::string path = pref;
        SDL_free(pref);
        return path;
    }
    return {};
}

bool DataFolder::is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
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

// Makes the rename itself durable; best effort, since some file systems refuse to sync a folder
// and the new file is already in place by then.
void DataFolder::sync_folder() const {
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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
    const std::string temporary = target + ".tmp";
    const std::string temporary_name = std::filesystem::path(temporary).filename().string();

    // The temporary is ours alone: whatever a crash or a stranger left under its name goes
    // first, and it is created afresh, never opened through a link or as a FIFO.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return failed(std::strerror(errno));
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
    last_error_.clear();
    return true;
}

bool DataFolder::remove(std::string_view name) {
    std::string path = file_path(name);
    if (path.empty() || ::unlink(path.c_str()) != 0) return false;
    if (mirror_) mirror_->forget(name);
    return true;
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
    sync_folder();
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

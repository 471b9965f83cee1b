// The persistent data folder and whole-file operations in it.
//
// Files are addressed by plain names only (no separators, not "." or ".."), so a name that
// comes from outside can never reach beyond the folder. Every operation reports failure by its
// result and never throws; with an empty path there is no folder and every operation fails.
// Writes are crash-safe: the text goes to a temporary beside the target, its data is flushed to
// the disk, it is renamed over the target and the folder holding it is flushed too, so a kill or
// a power cut at any moment leaves either the old file or the new one. Every write's temporary
// has a name of its own ("<name>.<pid>.<random>.tmp"), so two programs writing one folder never
// take each other's; one that a crash left behind goes at the next run's first write of its file
// (its process is gone, or it is older than an hour). A file that is a symbolic link is written
// where the link points (the new file beside the link's target, renamed onto it), so the link
// stays a link.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::string path) : path_(std::move(path)) {}

    /// A second home for the folder's files where the folder itself does not last (a browser's
    /// file system is memory, gone with the page): each write, removal and rename reaches it
    /// before it counts as done, and a write it refuses fails like a full disk.
    class Mirror {
    public:
        virtual ~Mirror() = default;
        /// Keeps `bytes` as the file `name`, replacing it whole; false, with why, when refused.
        virtual bool store(std::string_view name, std::string_view bytes, std::string& why) = 0;
        virtual void forget(std::string_view name) = 0;
        /// Moves the file `from` to `to`, replacing it; false when refused (`from` then stays).
        virtual bool move(std::string_view from, std::string_view to) = 0;
    };
    void set_mirror(std::unique_ptr<Mirror> mirror) { mirror_ = std::move(mirror); }

    /// `flag_value` when given, else $`environment_variable` when set and not empty, else the
    /// platform's preference folder for the program (`organisation`, `application`); empty when
    /// none of these exists. On a desktop that follows the XDG rules, an empty or relative
    /// $XDG_DATA_HOME is ignored for ~/.local/share, and a home that is not an absolute path
    /// gives no folder. The program names all three: the engine names no program.
    static std::string resolve(const std::string& flag_value, std::string_view environment_variable,
                               std::string_view organisation, std::string_view application);

    /// Not empty, no '/', '\\' or NUL, not "." or "..".
    static bool is_plain_name(std::string_view name);

    const std::string& path() const { return path_; }

    /// The whole file; empty when it is missing, unreadable, not a regular file (a FIFO or a
    /// device is never opened for long enough to block) or longer than `max_bytes`.
    std::optional<std::string> read(std::string_view name, std::uint64_t max_bytes = UINT64_MAX) const;
    /// Replaces the whole file, creating the folder when missing. On failure the previous file
    /// is left as it was, no temporary remains and `last_error` says why.
    bool write(std::string_view name, std::string_view text);
    /// Replaces `to` with a copy of the regular file `from`, written as `write` writes (where
    /// `from` is a link, the copy is of what it points to, and the link stays); false when `from`
    /// cannot be read or is longer than `max_bytes`, which the copy is held in memory to.
    bool copy(std::string_view from, std::string_view to, std::uint64_t max_bytes);
    /// Why the last failed write or copy failed ("Read-only file system"); empty after a good one.
    const std::string& last_error() const { return last_error_; }
    /// False when the file was not there or could not be removed.
    bool remove(std::string_view name);
    bool exists(std::string_view name) const;
    /// Whether the file is a symbolic link (followed or not).
    bool is_link(std::string_view name) const;
    /// Replaces `to` when it exists.
    bool rename(std::string_view from, std::string_view to);
    /// Names of the regular files in the folder, sorted.
    std::vector<std::string> list() const;

    /// Test seam: runs once the temporary (its file name, beside the target) is written and synced,
    /// before it replaces the target; returning false fails the write at that point, the way a
    /// failing disk would.
    using BeforeReplace = std::function<bool(std::string_view temporary)>;
    void set_before_replace(BeforeReplace hook) { before_replace_ = std::move(hook); }

private:
    /// Empty when there is no folder or the name is not plain.
    std::string file_path(std::string_view name) const;
    bool ensure_folder() const;
    /// Removes the stale temporaries of `target`, the first time it is written.
    void clear_stale_temporaries(const std::string& target);

    std::string path_;
    BeforeReplace before_replace_;
    std::unique_ptr<Mirror> mirror_;
    std::string last_error_;
    std::set<std::string> swept_;
};

}  // namespace engine

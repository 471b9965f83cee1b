// A data folder for a run that plays nobody's game: made fresh under the system's temporary
// folder ($TMPDIR, else /tmp), and removed with everything in it when it is destroyed, so that
// whatever the run saves is gone once it ends. (A process that is killed outright leaves it
// behind, for the system's own clean-up of the temporary folder.)
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ThrowawayFolder {
public:
    /// A new, empty folder named `prefix` and a few random letters; null, with `why` set, when
    /// none can be made. The program names the prefix (the engine names no program).
    static std::unique_ptr<ThrowawayFolder> make(std::string_view prefix, std::string& why);

    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    explicit ThrowawayFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

}  // namespace engine

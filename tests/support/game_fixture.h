// What every game test starts from: no singleton left over from an earlier test, and a data
// folder of its own that is gone afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

/// Forgets every game singleton and the process-wide bus and pools.
void reset_game_singletons();

/// A fresh temporary folder named after the running test; removed when this goes.
class TempDataDir {
public:
    explicit TempDataDir(const std::string& prefix);
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace test_support

// A save may be as large as 8 MiB (a larger file is no save of ours). However that much text is
// made up, the program reaches the menu on it in little more memory than the text itself, and
// leaves the save as the compact record it holds, so that later reads are small: the peak
// resident memory of the program on each, against the same program on an ordinary save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kSaveLimit = 8u << 20;
/// Above the program on an ordinary save, for any save under the limit: four times the limit.
constexpr long kExtraKibAllowed = 4 * static_cast<long>(kSaveLimit / 1024);
/// What the save may be once the program has read it: its record, compact.
constexpr std::uintmax_t kCompactSaveBytes = 64u << 10;

const char* const kSave = "ArchiveData_StoreData.json";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// `count` copies of `element`, comma-separated.
std::string repeated(const std::string& element, std::size_t count) {
    std::string out;
    out.reserve(count * (element.size() + 1));
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += element;
    }
    return out;
}

/// Runs the program headless on `data_dir` for one frame of the menu; its peak resident memory
/// in KiB, or -1 when it did not exit 0.
long peak_kib(const fs::path& data_dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Under AddressSanitizer freed memory is held back to catch late uses of it, and would
        // count here as if it were in use.
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : std::string()) + "quarantine_size_mb=0").c_str(), 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(test_paths::program, test_paths::program, "--headless", "--frames", "1", "--data-dir", data_dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

}  // namespace

TEST(SaveMemory, AnySaveUnderTheLimitTakesAFewTimesItsSizeAndIsLeftCompact) {
    const fs::path dir = fs::temp_directory_path() / ("undead_wraps_save_memory_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string player = read_file(fs::path(test_paths::tests_dir) / "saves" / "mid_game.json");
    while (!player.empty() && (player.back() == '\n' || player.back() == ' ')) player.pop_back();
    const std::string items_end = "}],\"currentCoins\"";
    ASSERT_NE(player.find(items_end), std::string::npos);

    // Each just under the limit.
    const std::size_t room = kSaveLimit - player.size() - 64;
    struct Case {
        const char* what;
        std::string text;
    };
    std::vector<Case> cases;
    {
        std::string after_the_players = player;
        after_the_players.replace(after_the_players.find(items_end), items_end.size(),
                                  "}," + repeated("{}", room / 3) + "],\"currentCoins\"");
        cases.push_back({"empty items after the player's own", std::move(after_the_players)});
    }
    cases.push_back({"only empty items", "{\"shopItems\":[" + repeated("{}", room / 3) + "]}"});
    cases.push_back({"items that name no equipment", "{\"shopItems\":[" + repeated("{\"name\":99}", room / 12) + "]}"});
    cases.push_back({"items with values of the wrong type", "{\"shopItems\":[" + repeated("{\"id\":\"x\"}", room / 11) + "]}"});
    cases.push_back({"a balance of the wrong type, millions of values long",
                     "{\"currentCoins\":[" + repeated("[]", room / 3) + "],\"cur_day\":3}"});
    cases.push_back(
        {"a key the game does not know, holding millions of values", "{\"future\":[" + repeated("{}", room / 3) + "]}"});
    {
        std::string keys = "{";
        for (std::size_t i = 0; keys.size() < room - 32; ++i) keys += "\"k" + std::to_string(i) + "\":0,";
        cases.push_back({"hundreds of thousands of keys the game does not know", keys + "\"cur_day\":3}"});
    }
    cases.push_back({"a description as long as the limit allows",
                     "{\"shopItems\":[{\"name\":5,\"describe_1\":\"" + std::string(room - 64, 'x') + "\"}]}"});
    cases.push_back({"spaces", "{\"currentCoins\":5," + std::string(room, ' ') + "\"cur_day\":3}"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_LT(cases[i].text.size(), kSaveLimit) << cases[i].what;
        fs::create_directories(dir / std::to_string(i));
        std::ofstream(dir / std::to_string(i) / kSave, std::ios::binary) << cases[i].text;
        cases[i].text = {};  // this process stays as small for every run
        cases[i].text.shrink_to_fit();
    }
    fs::create_directories(dir / "ordinary");
    std::ofstream(dir / "ordinary" / kSave, std::ios::binary) << player;
    const long ordinary = peak_kib(dir / "ordinary");
    ASSERT_GT(ordinary, 0);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const fs::path data = dir / std::to_string(i);
        const long peak = peak_kib(data);
        ASSERT_GT(peak, 0) << "the program failed";
        EXPECT_LE(peak - ordinary, kExtraKibAllowed) << "peak " << peak << " KiB, on an ordinary save " << ordinary << " KiB";
        EXPECT_LE(fs::file_size(data / kSave), kCompactSaveBytes);
        // Rewritten once: the next run finds nothing more to mend.
        const std::string once = read_file(data / kSave);
        ASSERT_GT(peak_kib(data), 0);
        EXPECT_EQ(read_file(data / kSave), once);
        EXPECT_FALSE(fs::exists(data / (std::string(kSave) + ".bad.2")));
    }
    fs::remove_all(dir);
}

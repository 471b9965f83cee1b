// The autoplayer under every save trouble the menu tells the player of: it closes the notice as a
// player would and plays on; when a day's end cannot be written it stops after that day, and the
// run's last line says what was not saved. Each run ends within a bound, and the exit code says
// whether every day played was saved (0) or not (3). The full and the read-only disk are small
// file systems of the test's own (tmpfs), made where the test may mount them (as root).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

/// A mid-game save: day 12, 2345 coins.
std::string fixture() { return Program::read(std::string(test_paths::tests_dir) + "/saves/mid_game.json"); }

/// A file system of a few hundred kilobytes of its own, for a disk that fills or turns read-only.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& where) : where_(where) {
        fs::create_directories(where_);
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    /// Nothing more fits: a file of zeros takes all that is left.
    void fill() const {
        FILE* f = std::fopen((where_ / "filler").c_str(), "wb");
        static const char zeros[4096] = {};
        while (f && std::fwrite(zeros, 1, sizeof zeros, f) == sizeof zeros) {
        }
        if (f) std::fclose(f);
    }
    bool make_read_only() const { return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    fs::path where_;
    bool mounted_ = false;
};

std::vector<std::string> day_lines(const std::string& out) {
    std::vector<std::string> days;
    const std::regex line("day ([0-9]+): ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        days.push_back((*it)[1]);
    return days;
}

std::string last_line(const std::string& text) {
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST(SaveTroubles, TheAutoplayerPlaysOnOrStopsAfterTheDayItCouldNotSaveAndTheExitCodeSaysWhich) {
    struct Case {
        const char* name;
        /// Lays the trouble down in the test's folder; the data folder to name (none: no
        /// --data-dir), or nothing when the trouble cannot be made here.
        std::function<std::optional<std::string>(const fs::path& dir, std::vector<Program::Env>& env,
                                                 std::unique_ptr<SmallDisk>& disk)>
            lay;
        int code;
        std::vector<std::string> days;
        /// In the last line on stderr, or nothing to find there when empty.
        std::string last;
        /// The save file afterwards holds it (or is the fixture unchanged, "fixture").
        std::string saved;
    };
    auto with_fixture = [](const fs::path& data) {
        fs::create_directories(data);
        std::ofstream(data / "ArchiveData_StoreData.json", std::ios::binary) << fixture();
        return data.string();
    };
    const Case cases[] = {
        {"unwritable: the folder cannot be made",
         [](const fs::path& dir, auto&, auto&) {
             std::ofstream(dir / "file") << "a file where the folder would go";
             return std::optional<std::string>((dir / "file" / "data").string());
         },
         3,
         {"1"},
         "the autoplayer stopped after day 1, whose end could not be saved: day 2 and ",
         "(no save file)"},
        {"full",
         [&](const fs::path& dir, auto&, std::unique_ptr<SmallDisk>& disk) -> std::optional<std::string> {
             disk = std::make_unique<SmallDisk>(dir / "disk");
             if (!disk->mounted()) return std::nullopt;
             std::string data = with_fixture(dir / "disk" / "data");
             disk->fill();
             return data;
         },
         3,
         {"12"},
         "(No space left on device); the save file there still holds day 12 and 2345 coins",
         "fixture"},
        {"read-only",
         [&](const fs::path& dir, auto&, std::unique_ptr<SmallDisk>& disk) -> std::optional<std::string> {
             disk = std::make_unique<SmallDisk>(dir / "disk");
             if (!disk->mounted()) return std::nullopt;
             std::string data = with_fixture(dir / "disk" / "data");
             if (!disk->make_read_only()) return std::nullopt;
             return data;
         },
         3,
         {"12"},
         "(Read-only file system); the save file there still holds day 12 and 2345 coins",
         "fixture"},
        {"repaired: a value out of range is mended",
         [](const fs::path& dir, auto&, auto&) {
             fs::create_directories(dir / "data");
             std::ofstream(dir / "data" / "ArchiveData_StoreData.json", std::ios::binary)
                 << std::regex_replace(fixture(), std::regex("\"bgm_volum\":1\\.0"), "\"bgm_volum\":7.0");
             return std::optional<std::string>((dir / "data").string());
         },
         0,
         {"12", "13"},
         "",
         "\"cur_day\":14,"},
        {"unreadable: a new game begins",
         [](const fs::path& dir, auto&, auto&) {
             fs::create_directories(dir / "data");
             std::ofstream(dir / "data" / "ArchiveData_StoreData.json", std::ios::binary) << "{\"shopItems\":[{\"id\":1,";
             return std::optional<std::string>((dir / "data").string());
         },
         0,
         {"1", "2"},
         "",
         "\"cur_day\":3,"},
        {"HOME unset: no player's folder, and none is needed",
         [](const fs::path& dir, std::vector<Program::Env>& env, auto&) {
             fs::create_directories(dir / "tmp");
             env.insert(env.end(), {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"TMPDIR", (dir / "tmp").string()}});
             return std::optional<std::string>("");
         },
         0,
         {"1", "2"},
         "",
         ""},
        {"no folder at all: HOME unset and no temporary folder",
         [](const fs::path& dir, std::vector<Program::Env>& env, auto&) {
             std::ofstream(dir / "file") << "a file where the temporary folder would be";
             env.insert(env.end(),
                        {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"TMPDIR", (dir / "file").string()}});
             return std::optional<std::string>("");
         },
         3,
         {"1"},
         " coins could not be written (there is no data folder); there is no save file",
         ""},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir("save_trouble");
        std::vector<Program::Env> env = {
            {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"UNDEAD_WRAPS_DATA", std::nullopt}};
        std::unique_ptr<SmallDisk> disk;
        const std::optional<std::string> data = c.lay(dir.path(), env, disk);
        if (!data) {
            skipped += std::string(skipped.empty() ? "" : ", ") + c.name;
            continue;
        }
        std::vector<std::string> args = {"--headless", "--autoplay", "--days", "2", "--seed", "1"};
        if (!data->empty()) args.insert(args.end(), {"--data-dir", *data});
        Program game(args, env, dir.path() / "run");
        const Program::Ended end = game.wait(120);
        ASSERT_TRUE(end.in_time) << "it never ended\n" << game.output() << game.errors();
        EXPECT_EQ(end.code, c.code) << game.output() << game.errors();
        EXPECT_EQ(day_lines(game.output()), c.days) << game.output();
        const std::string last = last_line(game.errors());
        if (c.last.empty()) {
            EXPECT_EQ(game.errors().find("not saved"), std::string::npos) << game.errors();
            EXPECT_EQ(game.errors().find("could not be saved"), std::string::npos) << game.errors();
        } else {
            EXPECT_EQ(last.rfind("undead-wraps: ", 0), 0u) << last;
            EXPECT_NE(last.find(c.last), std::string::npos) << last;
        }
        if (!data->empty()) {
            const std::string save = Program::read((fs::path(*data) / "ArchiveData_StoreData.json").string());
            if (c.saved == "fixture")
                EXPECT_EQ(save, fixture()) << "the save changed";
            else if (c.saved == "(no save file)")
                EXPECT_FALSE(fs::exists(fs::path(*data) / "ArchiveData_StoreData.json"));
            else
                EXPECT_NE(save.find(c.saved), std::string::npos) << save;
        }
    }
    if (!skipped.empty()) GTEST_SKIP() << "not made here (a file system of the test's own needs root): " << skipped;
}

}  // namespace

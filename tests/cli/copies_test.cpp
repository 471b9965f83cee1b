// One copy of the game at a time in a data folder. Two copies on one save (a second window, a
// second autoplay, a launcher pressed twice) would write their days over each other's; the first
// holds the folder, every later one says so (one line on stderr, and in a window a panel that can
// only close the game), exits 1 and touches nothing: no false write error, and the day never goes
// back. The windowed half runs on an Xvfb server of its own (window.one_copy_per_folder); without
// a display it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "support/program.h"
#include "support/temp_folder.h"
#if ENGINE_HAS_X11
#include "support/test_paths.h"
#include "support/x11_windows.h"
#endif

namespace fs = std::filesystem;

namespace {

const std::vector<Program::Env> kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

/// A mid-game save: day 12.
std::string fixture() { return Program::read(std::string(test_paths::tests_dir) + "/saves/mid_game.json"); }
constexpr int kFixtureDay = 12;

fs::path lay_save(const fs::path& dir) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "ArchiveData_StoreData.json", std::ios::binary) << fixture();
    return data;
}

int saved_day(const fs::path& data) {
    std::smatch m;
    const std::string save = Program::read((data / "ArchiveData_StoreData.json").string());
    return std::regex_search(save, m, std::regex("\"cur_day\":([0-9]+)")) ? std::stoi(m[1]) : -1;
}

int day_lines(const std::string& out) {
    const std::regex line("(^|\n)day [0-9]+: ");
    return static_cast<int>(std::distance(std::sregex_iterator(out.begin(), out.end(), line), std::sregex_iterator()));
}

/// A refused copy: exit 1, one line naming the holder, nothing played, no write error.
void expect_refused(Program& copy, pid_t holder, const std::string& what) {
    const Program::Ended end = copy.wait(60);
    ASSERT_TRUE(end.in_time) << what << " never ended";
    EXPECT_EQ(end.code, 1) << what << "\n" << copy.errors();
    const std::string message =
        "undead-wraps: another copy of the game (process " + std::to_string(holder) + ") is using the data folder ";
    const std::string errors = copy.errors();
    EXPECT_EQ(errors.rfind(message, 0), 0u) << what << ": " << errors;
    // One line of its own (a sanitized build's report of what it ignored is not the program's).
    const std::regex own_line("(^|\n)(undead-wraps|error|warning): ");
    EXPECT_EQ(std::distance(std::sregex_iterator(errors.begin(), errors.end(), own_line), std::sregex_iterator()), 1)
        << what << ": one line\n"
        << errors;
    EXPECT_EQ(day_lines(copy.output()), 0) << what;
}

TEST(Copies, HeadlessOnlyTheFirstPlaysAndTheOthersAreRefusedWithoutTouchingTheSave) {
    for (int copies : {2, 4}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        TempFolder dir("copies");
        const fs::path data = lay_save(dir.path());
        constexpr int kDays = 8;
        std::vector<std::unique_ptr<Program>> runs;
        for (int i = 0; i < copies; ++i)
            runs.push_back(
                std::make_unique<Program>(std::vector<std::string>{"--headless", "--autoplay", "--days", std::to_string(kDays),
                                                                   "--seed", "1", "--data-dir", data.string()},
                                          kHeadless, dir.path() / ("copy" + std::to_string(i))));
        int played = 0;
        pid_t winner = 0;
        for (auto& run : runs) {
            const Program::Ended end = run->wait(120);
            ASSERT_TRUE(end.in_time);
            EXPECT_EQ(run->errors().find("could not be written"), std::string::npos) << run->errors();
            if (end.code == 0) ++played, winner = run->pid();
        }
        ASSERT_EQ(played, 1) << "exactly one copy plays";
        for (auto& run : runs) {
            if (run->pid() == winner) {
                EXPECT_EQ(day_lines(run->output()), kDays) << run->output();
            } else {
                expect_refused(*run, winner, "a later copy");
            }
        }
        EXPECT_EQ(saved_day(data), kFixtureDay + kDays) << "the day went back";
    }
}

#if ENGINE_HAS_X11

TEST(CopiesInAWindow, TheFirstHoldsTheFolderAndEveryLaterWindowOrRunIsRefused) {
    XServer x;
    if (!x.open() || std::getenv("UNDEAD_WRAPS_BARE_X11") == nullptr) GTEST_SKIP() << "needs an X server of the test's own";
    struct Case {
        bool first_windowed;
        bool later_windowed;
        int copies;
    };
    const Case cases[] = {{true, true, 2}, {true, true, 4}, {true, false, 2}, {false, true, 2}};
    for (const Case& c : cases) {
        auto kind = [](bool windowed) { return windowed ? std::string("window") : std::string("headless run"); };
        SCOPED_TRACE("a " + kind(c.first_windowed) + " holds, " + std::to_string(c.copies - 1) + " " + kind(c.later_windowed) +
                     " later");
        TempFolder dir("copies_window");
        const fs::path data = lay_save(dir.path());
        const std::vector<Program::Env> env = {{"SDL_AUDIODRIVER", "dummy"}};
        std::vector<std::string> first_args = {"--data-dir", data.string()};
        if (!c.first_windowed) first_args.insert(first_args.begin(), {"--headless", "--autoplay", "--days", "50"});
        Program first(first_args, env, dir.path() / "first");
        // It holds the folder once the lock file names it.
        const std::string holder = std::to_string(first.pid()) + "\n";
        for (int i = 0; i < 500 && Program::read((data / "undead-wraps.lock").string()) != holder; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(Program::read((data / "undead-wraps.lock").string()), holder) << first.errors();

        std::vector<std::unique_ptr<Program>> later;
        for (int i = 1; i < c.copies; ++i) {
            const std::string shot = (dir.path() / ("refused" + std::to_string(i) + ".png")).string();
            std::vector<std::string> args = {"--data-dir", data.string()};
            if (c.later_windowed)
                args.insert(args.end(), {"--screenshot", shot});
            else
                args.insert(args.begin(), {"--headless", "--autoplay"});
            later.push_back(std::make_unique<Program>(args, env, dir.path() / ("later" + std::to_string(i))));
        }
        // A refused window stays up until it is closed (here by a signal: its button is the
        // scenario folder_in_use's to press).
        if (c.later_windowed) {
            for (auto& copy : later) EXPECT_NE(x.window_of(copy->pid(), 20), 0u) << "the refused copy shows no window";
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (auto& copy : later) copy->signal(SIGTERM);
        }
        for (auto& copy : later) expect_refused(*copy, first.pid(), "a later " + kind(c.later_windowed));
        // The panel a refused window showed, kept beside the test to look at.
        if (c.later_windowed && c.copies == 2)
            fs::copy_file(dir.path() / "refused1.png", "folder_in_use_window.png", fs::copy_options::overwrite_existing);

        ASSERT_TRUE(first.running()) << "the first copy is left to play";
        first.signal(SIGTERM);
        const Program::Ended end = first.wait(10);
        ASSERT_TRUE(end.in_time);
        EXPECT_EQ(end.code, c.first_windowed ? 0 : 128 + SIGTERM) << first.errors();
        EXPECT_EQ(first.errors().find("could not be written"), std::string::npos) << first.errors();
        if (c.first_windowed) {
            EXPECT_EQ(Program::read((data / "ArchiveData_StoreData.json").string()), fixture()) << "the menu changed the save";
        } else {
            EXPECT_EQ(saved_day(data), kFixtureDay + day_lines(first.output())) << "the day went back";
        }
    }
}

#endif

}  // namespace

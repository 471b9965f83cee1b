// SIGTERM, SIGINT and SIGHUP end the program promptly, the way the window's close does on its
// "leave" answer but with no question asked: the window's place written to the preferences, the
// save as it was at the day's start (a day in progress is not banked: its takings go to the
// balance at the day's end). Headless, the run ends with 128 + the signal, the days it finished
// saved. The windowed half runs on an Xvfb server of its own (window.stops_on_a_signal); without
// a display it is skipped.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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

/// How long a stopped program may take to end: the promise is a second; this is a bound on
/// behaviour (a program that asks a question never ends), not a figure of its speed.
constexpr double kPromptly = 2.0;

struct Signal {
    int number;
    const char* name;
};
constexpr Signal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

const std::vector<Program::Env> kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

std::string save_in(const fs::path& folder) { return Program::read((folder / "ArchiveData_StoreData.json").string()); }

int number_after(const std::string& text, const std::string& key) {
    std::smatch m;
    return std::regex_search(text, m, std::regex("\"" + key + "\":(-?[0-9]+)")) ? std::stoi(m[1]) : -1;
}

TEST(StopTheProgram, AHeadlessRunEndsAtOnceWithTheDaysItFinishedSaved) {
    for (const Signal& s : kSignals) {
        SCOPED_TRACE(s.name);
        TempFolder dir("stop_headless");
        const fs::path data = dir.path() / "data";
        Program game({"--headless", "--autoplay", "--days", "30", "--seed", "1", "--data-dir", data.string()}, kHeadless,
                     dir.path() / "run");
        ASSERT_TRUE(game.wait_for_output("day 1: ", 60)) << game.output() << game.errors();
        game.signal(s.number);
        const Program::Ended end = game.wait(10);
        ASSERT_TRUE(end.in_time) << "still running after a " << s.name;
        EXPECT_LT(end.seconds, kPromptly);
        EXPECT_EQ(end.code, 128 + s.number) << game.errors();
        EXPECT_NE(game.errors().find(std::string("undead-wraps: stopped by ") + s.name), std::string::npos) << game.errors();

        // The save holds the start of the day after the last one reported: its day, and the
        // balance that day's line gave less what the store visit after it bought.
        const std::string out = game.output();
        int days = 0, balance = 0, bought = 0;
        std::smatch m;
        for (auto it = out.cbegin();
             std::regex_search(it, out.cend(), m, std::regex("day ([0-9]+): [^\n]*balance ([0-9]+)([^\n]*)"));
             it = m.suffix().first) {
            days = std::stoi(m[1]), balance = std::stoi(m[2]), bought = 0;
            const std::string rest = m[3];
            std::smatch price;
            for (auto p = rest.cbegin(); std::regex_search(p, rest.cend(), price, std::regex("for ([0-9]+)"));
                 p = price.suffix().first)
                bought += std::stoi(price[1]);
        }
        const std::string save = save_in(data);
        EXPECT_EQ(number_after(save, "cur_day"), days + 1) << out;
        EXPECT_EQ(number_after(save, "currentCoins"), balance - bought) << out;
    }
}

#if ENGINE_HAS_X11

// Where the game stands when the signal comes.
enum class Moment { Menu, MidDay, Paused };

TEST(StopTheProgramInAWindow, EndAtOnceAtTheMenuMidDayAndPausedWithThePlaceWrittenAndTheDayNotBanked) {
    XServer x;
    if (!x.open() || std::getenv("UNDEAD_WRAPS_BARE_X11") == nullptr) GTEST_SKIP() << "needs an X server of the test's own";
    struct Case {
        Moment moment;
        const char* name;
    };
    const Case moments[] = {{Moment::Menu, "at the menu"}, {Moment::MidDay, "mid-day"}, {Moment::Paused, "paused"}};
    const std::string fixture = Program::read(std::string(test_paths::tests_dir) + "/saves/mid_game.json");
    ASSERT_FALSE(fixture.empty());
    for (const Case& c : moments) {
        for (const Signal& s : kSignals) {
            SCOPED_TRACE(std::string(s.name) + " " + c.name);
            TempFolder dir("stop_window");
            const fs::path data = dir.path() / "data";
            fs::create_directories(data);
            std::ofstream(data / "ArchiveData_StoreData.json", std::ios::binary) << fixture;
            std::vector<std::string> args = {"--data-dir", data.string()};
            if (c.moment != Moment::Menu) args.insert(args.end(), {"--scene", "game_play"});
            Program game(args, {{"SDL_AUDIODRIVER", "dummy"}}, dir.path() / "run");
            const ::Window window = x.window_of(game.pid(), 20);
            ASSERT_NE(window, 0u) << "no window came up\n" << game.errors();
            // Let the scene draw, and the day run a little.
            std::this_thread::sleep_for(std::chrono::milliseconds(c.moment == Moment::Menu ? 500 : 1500));
            if (c.moment == Moment::Paused) {
                // The window loses the focus: the day pauses, and while nobody looks at a paused
                // day the window draws nothing new and waits on its events instead.
                auto still = [&] {
                    const std::uint64_t before = x.picture(window);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
                    return x.picture(window) == before;
                };
                ASSERT_FALSE(still()) << "the day is not under way";
                x.focus(window);
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                x.focus(0);
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                ASSERT_TRUE(still()) << "the day did not pause";
            }
            game.signal(s.number);
            const Program::Ended end = game.wait(10);
            ASSERT_TRUE(end.in_time) << "still running after a " << s.name;
            EXPECT_LT(end.seconds, kPromptly);
            EXPECT_EQ(end.code, 0) << game.errors();
            EXPECT_NE(game.errors().find(std::string("stopped by ") + s.name), std::string::npos) << game.errors();
            EXPECT_NE(Program::read((data / "preferences.json").string()).find("\"window\":"), std::string::npos)
                << "the window's place is not written";
            EXPECT_EQ(save_in(data), fixture) << "the save changed";
        }
    }
}

#endif

}  // namespace

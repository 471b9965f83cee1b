// The player's own save is touched only by a run that plays it: a window, or a folder named on
// purpose (--data-dir, UNDEAD_WRAPS_DATA). Any other run (no display, --headless, a scenario)
// plays in a throwaway data folder, says so, and removes it at its end. The manual page's
// examples do what they say, on a machine where a player has a game of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

/// A player's machine: a home whose per-user data folder holds a game at day 12, a temporary
/// folder of its own, and no display.
class PlayersMachine {
public:
    PlayersMachine() : dir_("players_machine") {
        fs::create_directories(folder());
        fs::create_directories(temporary());
        std::ofstream(folder() / "ArchiveData_StoreData.json", std::ios::binary)
            << Program::read(std::string(test_paths::tests_dir) + "/saves/mid_game.json");
        std::ofstream(folder() / "preferences.json", std::ios::binary) << R"({"start":1,"window":"10 20 1280 720"})";
        before_ = files();
    }

    fs::path home() const { return dir_.path() / "home"; }
    fs::path folder() const { return home() / ".local" / "share" / "UndeadWraps" / "undead-wraps"; }
    fs::path temporary() const { return dir_.path() / "tmp"; }
    fs::path work() const { return dir_.path(); }

    std::vector<Program::Env> env(bool display_named = false) const {
        std::vector<Program::Env> e = {
            {"HOME", home().string()},         {"XDG_DATA_HOME", (home() / ".local" / "share").string()},
            {"TMPDIR", temporary().string()},  {"UNDEAD_WRAPS_DATA", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
        // A display is named, but SDL is told to draw nowhere: there is no display all the same.
        if (display_named)
            e.insert(e.end(), {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}});
        else
            e.push_back({"DISPLAY", std::nullopt});
        return e;
    }

    /// Every file of the player's home, by path, with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(home()))
            if (entry.is_regular_file()) all[entry.path().string()] = Program::read(entry.path().string());
        return all;
    }
    bool untouched() const { return files() == before_; }
    bool temporary_empty() const { return fs::is_empty(temporary()); }

private:
    TempFolder dir_;
    std::map<std::string, std::string> before_;
};

std::vector<int> days_played(const std::string& out) {
    std::vector<int> days;
    const std::regex line("(^|\n)day ([0-9]+): ");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        days.push_back(std::stoi((*it)[2]));
    return days;
}

TEST(PlayersSave, ARunWithNoWindowAndNoFolderNamedLeavesItByteIdentical) {
    PlayersMachine machine;
    const fs::path script = machine.work() / "new_game.scn";
    std::ofstream(script) << "fresh\nscene game_play\nwait 2\nexpect GameManager.Game_Manager.cur_day == 1\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool display_named;
        std::vector<int> days;
    };
    const Case cases[] = {
        {"no option and no display (./play on a server)", {}, false, {1}},
        {"no option, SDL told to draw nowhere", {}, true, {1}},
        {"--autoplay and no display", {"--autoplay", "--days", "2"}, false, {1, 2}},
        {"--headless --autoplay", {"--headless", "--autoplay", "--days", "2"}, false, {1, 2}},
        {"a scenario that starts a new game", {"--headless", "--script", script.string()}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program game(c.args, machine.env(c.display_named), machine.work() / "run");
        const Program::Ended end = game.wait(120);
        ASSERT_TRUE(end.in_time);
        EXPECT_EQ(end.code, 0) << game.output() << game.errors();
        EXPECT_EQ(days_played(game.output()), c.days) << game.output();
        EXPECT_NE(game.errors().find("this run plays in a throwaway data folder, removed when it ends ("), std::string::npos)
            << game.errors();
        EXPECT_TRUE(machine.untouched()) << "the player's save or preferences changed";
        EXPECT_TRUE(machine.temporary_empty()) << "the throwaway folder is left behind";
    }

    // A folder named on purpose is used as it is, by a run with no window too: the player's game
    // goes on from its day 12.
    std::vector<Program::Env> env = machine.env();
    env.push_back({"UNDEAD_WRAPS_DATA", machine.folder().string()});
    Program game({"--headless", "--autoplay"}, env, machine.work() / "named");
    ASSERT_TRUE(game.wait(120).in_time);
    EXPECT_EQ(days_played(game.output()), std::vector<int>{12}) << game.output();
    EXPECT_EQ(game.errors().find("throwaway"), std::string::npos) << game.errors();
    EXPECT_FALSE(machine.untouched());
}

/// The manual page's examples: each command (roff's escapes undone) and what it says it does.
std::vector<std::string> manual_examples() {
    std::ifstream in(std::string(test_paths::tests_dir) + "/../dist/undead-wraps.6");
    std::vector<std::string> commands;
    bool examples = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(".SH", 0) == 0) examples = line == ".SH EXAMPLES";
        if (!examples || line.rfind(".B ", 0) != 0) continue;
        std::string command = line.substr(3);
        command = std::regex_replace(command, std::regex("\\\\-"), "-");
        commands.push_back(command);
    }
    return commands;
}

std::vector<std::string> words(const std::string& command, const fs::path& home) {
    std::vector<std::string> out;
    std::istringstream in(command);
    for (std::string w; in >> w;) out.push_back(w.rfind("~/", 0) == 0 ? (home / w.substr(2)).string() : w);
    return out;
}

TEST(ManualPage, ItsExamplesDoWhatTheySayAndLeaveThePlayersGameAlone) {
    PlayersMachine machine;
    // What each example says, checked: the runs it takes, and the days each must play.
    struct Check {
        std::string command;
        std::vector<std::vector<int>> runs;
        std::string file_made;  // in the folder it runs in
    };
    auto count = [](int from, int to) {
        std::vector<int> days;
        for (int d = from; d <= to; ++d) days.push_back(d);
        return days;
    };
    const Check checks[] = {
        {"undead-wraps --headless --autoplay --days 30 --seed 1 --report days.png", {count(1, 30)}, "days.png"},
        // Run again, it plays the three days after them.
        {"undead-wraps --headless --autoplay --days 3 --data-dir ~/autoplayed", {count(1, 3), count(4, 6)}, ""},
    };
    const std::vector<std::string> examples = manual_examples();
    ASSERT_FALSE(examples.empty());
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        const Check* check = nullptr;
        for (const Check& c : checks)
            if (c.command == example) check = &c;
        ASSERT_NE(check, nullptr) << "an example of the manual page that this test does not check";
        std::vector<std::string> args = words(example, machine.home());
        args.erase(args.begin());  // the program's name
        for (const std::vector<int>& days : check->runs) {
            Program game(args, machine.env(), machine.work() / "example", machine.work());
            const Program::Ended end = game.wait(300);
            ASSERT_TRUE(end.in_time);
            EXPECT_EQ(end.code, 0) << game.errors();
            EXPECT_EQ(days_played(game.output()), days);
        }
        if (!check->file_made.empty()) {
            EXPECT_TRUE(fs::exists(machine.work() / check->file_made));
        }
    }
    // The examples' own folder aside, the player's game is as it was.
    fs::remove_all(machine.home() / "autoplayed");
    EXPECT_TRUE(machine.untouched());
}

}  // namespace

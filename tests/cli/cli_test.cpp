// The program's command line, end to end: bad input is a clear one-line error and exit 2, never
// a crash; a scenario's failed expectation says what it expected and what it found; --help and
// the manual page describe every option; --version is the build's; --report draws a chart.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr together
};

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("undead_wraps_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string script(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p) << text;
        return p.string();
    }

    /// The program in the system language `lang` (LANG; LANGUAGE empty), with the `environment`'s
    /// variables; its stdout and stderr together, unless `merged` is false (`args` then redirects).
    Outcome run(const std::string& args, const std::string& lang = "zh_CN.UTF-8", const std::string& environment = "",
                bool merged = true) {
        std::string command = "env LANG=" + lang + " LANGUAGE= " + environment + std::string(test_paths::program) +
                              " --data-dir '" + (dir_ / "data").string() + "' " + args + (merged ? " 2>&1" : "");
        Outcome o;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return o;
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) o.output += buffer.data();
        int status = pclose(pipe);
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return o;
    }

    fs::path dir_;
};

TEST_F(CommandLine, BadInputIsAnErrorWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--headless --frames ten", "--frames wants a whole number of frames, got 'ten'"},
        {"--days 0", "--days wants a number of days (1 or more), got '0'"},
        {"--headless --script /no/such/file.scn", "cannot read the script '/no/such/file.scn'"},
        {"--headless --scene nowhere --frames 1", "unknown scene 'nowhere'"},
        {"--report", "--report needs a value"},
        {"--report days.png", "--report draws the days the autoplayer plays: add --autoplay"},
        {"--autoplay --report days.jpg", "--report wants a FILE.png or a FILE.svg, got 'days.jpg'"},
    };
    for (const auto& c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << c.args << "\n" << o.output;
        EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << "one line: " << o.output;
    }
}

TEST_F(CommandLine, ScriptErrorsNameTheLineOrTheMissingThing) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"scene sandbox\n# fine so far\njump Box\n", "bad.scn:3: unknown command 'jump'"},
        {"wait soon\n", "bad.scn:1: 'wait' wants a number of seconds"},
        {"expect Counter.PressCounter.presses =~ 1\n", "bad.scn:1: '=~' is not one of == != < <= > >="},
        {"expect Counter.PressCounter.presses == two\n", "bad.scn:1: VALUE is not JSON"},
        {"scene sandbox\npress Nope\n", "bad.scn:2: no object at 'Nope'"},
        {"scene sandbox\nprint Counter.PressCounter.nope\n", "bad.scn:2: PressCounter has no field 'nope'"},
        {"scene sandbox\nprint Counter.Slider.value\n", "bad.scn:2: 'Counter' has no component 'Slider'"},
        {"scene kitchen_of_doom\n", "bad.scn:1: unknown scene 'kitchen_of_doom'"},
        {"grab Box\n", "bad.scn:1: 'grab' wants PATH PATH or PATH X Y"},
        {"release now\n", "bad.scn:1: 'release' takes no arguments"},
        {"pixel 1\n", "bad.scn:1: 'pixel' wants X Y"},
        {"expect #Box[*].GameObject.name distinct []\n", "bad.scn:1: 'distinct' takes no VALUE"},
        {"autoplay until Counter.PressCounter.presses\n", "bad.scn:1: 'autoplay until' wants PATH.Component.field OP VALUE"},
        {"autoplay until Counter.PressCounter.presses >= x\n", "bad.scn:1: VALUE is not JSON"},
        {"follow_guide soon\n", "bad.scn:1: 'follow_guide' wants nothing, a number of seconds"},
        {"follow_guide until Counter.PressCounter.presses\n",
         "bad.scn:1: 'follow_guide until' wants PATH.Component.field OP VALUE"},
        {"scene sandbox\nfollow_guide 1\n", "bad.scn:2: 'follow_guide' wants a kitchen day to play"},
        {"scene sandbox\nprint #SpriteRenderer[flip_x=yes].GameObject.name\n",
         "bad.scn:2: the value in '#SpriteRenderer[flip_x=yes]' is not JSON"},
        {"scene sandbox\npixel 40 0\n", "bad.scn:2: the point is off the screen"},
    };
    for (const auto& c : cases) {
        Outcome o = run("--headless --script " + script("bad.scn", c.text));
        EXPECT_EQ(o.code, 2) << c.text;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << c.text << "\n" << o.output;
    }
}

TEST_F(CommandLine, AFailedExpectationPrintsTheFieldTheExpectedAndTheActualValue) {
    Outcome o = run("--headless --script " + script("fail.scn", "scene sandbox\nexpect Counter.PressCounter.presses == 5\n"));
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.output.find("fail.scn:2: expect failed: Counter.PressCounter.presses == 5, actual 0"), std::string::npos)
        << o.output;
}

// "#Type[*]" reads a field of every active object of a type, "#Type[field=VALUE]" of those whose
// own field reads VALUE, as one list; `distinct` holds when no value in it comes twice.
TEST_F(CommandLine, AFieldOfEveryObjectOfATypeIsOneList) {
    Outcome o = run("--headless --script " + script("lists.scn",
                                                    "scene sandbox\n"
                                                    "print #PressCounter[*].PressCounter.presses\n"
                                                    "print #SpriteRenderer[flip_x=true].GameObject.name\n"
                                                    "expect #SpriteRenderer[*].GameObject.name distinct\n"
                                                    "expect #SpriteRenderer[*].SpriteRenderer.flip_x distinct\n"));
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.output.find("#PressCounter[*].PressCounter.presses = [0]"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("#SpriteRenderer[flip_x=true].GameObject.name = [\"CookFlipped\"]"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("lists.scn:5: expect failed: #SpriteRenderer[*].SpriteRenderer.flip_x distinct, actual [false,"),
              std::string::npos)
        << o.output;
}

// The autoplayer plays a first day to its end panel; a condition that never held by then fails.
TEST_F(CommandLine, AutoplayUntilAConditionThatNeverHoldsFailsAtTheDaysEnd) {
    Outcome o = run("--headless --script " + script("until.scn",
                                                    "fresh\nscene game_play\n"
                                                    "autoplay until GameManager.Game_Manager.Consumer_count >= 1\n"
                                                    "autoplay until GameManager.Game_Manager.coin_count > 100000\n"));
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(
        o.output.find("until.scn:4: autoplay until: GameManager.Game_Manager.coin_count > 100000 never held while it played"),
        std::string::npos)
        << o.output;
}

TEST_F(CommandLine, PrintWritesTheFieldAsJson) {
    Outcome o = run("--headless --script " +
                    script("print.scn", "scene sandbox\nprint Counter.Text.text\nprint Box.GameObject.active\n"));
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_NE(o.output.find("Counter.Text.text = \"按了 0 次 · pressed 0\""), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("Box.GameObject.active = true"), std::string::npos) << o.output;
}

// The game speaks the system's language (LANG) until the player picks one in the menu, English
// for English and Chinese for Chinese or any language it does not have; the pick outlasts the
// run, and --lang holds for one run without changing it.
TEST_F(CommandLine, TheLanguageFollowsTheSystemUntilTheMenuSwitchPicksOneThatIsKept) {
    const std::string look = script("look.scn", "scene menu_scene\nprint NewGameButton/Label.Text.text\n");
    auto new_game_label = [&](const std::string& lang, const std::string& extra = "") {
        Outcome o = run("--headless " + extra + " --script " + look, lang);
        EXPECT_EQ(o.code, 0) << o.output;
        const std::string key = "NewGameButton/Label.Text.text = ";
        const std::size_t at = o.output.find(key);
        return at == std::string::npos ? o.output : o.output.substr(at + key.size(), o.output.find('\n', at) - at - key.size());
    };
    EXPECT_EQ(new_game_label("en_US.UTF-8"), "\"New game\"");
    EXPECT_EQ(new_game_label("zh_CN.UTF-8"), "\"新游戏\"");
    EXPECT_EQ(new_game_label("de_DE.UTF-8"), "\"新游戏\"");  // a language the game does not have
    EXPECT_EQ(new_game_label("zh_CN.UTF-8", "--lang en"), "\"New game\"");

    // Pressed in the menu on a Chinese system, English stays: after a restart, and after a run
    // asked for Chinese on the command line.
    Outcome pressed = run("--headless --script " + script("pick.scn",
                                                          "scene menu_scene\npress EnglishButton\n"
                                                          "expect NewGameButton/Label.Text.text == \"New game\"\n"
                                                          "expect StoreButton/Label.Text.text == \"Store\"\n"),
                          "zh_CN.UTF-8");
    EXPECT_EQ(pressed.code, 0) << pressed.output;
    EXPECT_EQ(new_game_label("zh_CN.UTF-8"), "\"New game\"");
    EXPECT_EQ(new_game_label("zh_CN.UTF-8", "--lang zh"), "\"新游戏\"");
    EXPECT_EQ(new_game_label("zh_CN.UTF-8"), "\"New game\"");

    Outcome bad = run("--headless --lang fr");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--lang wants zh (Chinese) or en (English), got 'fr'"), std::string::npos) << bad.output;
}

TEST_F(CommandLine, HeadlessRunWritesAScreenshotWithoutADisplay) {
    fs::path png = dir_ / "shot.png";
    Outcome o = run("--headless --scene sandbox --frames 5 --screenshot '" + png.string() + "'");
    EXPECT_EQ(o.code, 0) << o.output;
    std::ifstream in(png, std::ios::binary);
    std::string magic(8, '\0');
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
}

/// The options --help describes: the first word of each line that starts with "  -", and the
/// word after a comma ("-h, --help").
std::vector<std::string> described_options(const std::string& help) {
    std::vector<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word && word[0] == '-';) {
            const bool more = word.back() == ',';
            if (more) word.pop_back();
            options.push_back(word);
            if (!more) break;
        }
    }
    return options;
}

TEST_F(CommandLine, HelpDescribesEveryOptionInALineAndPointsToTheScenarioFormat) {
    // Every option the program takes, with the word its value is shown as.
    const char* options[] = {"--headless", "--data-dir DIR",        "--seed N",      "--scene NAME",
                             "--frames N", "--screenshot FILE.png", "--script FILE", "--autoplay",
                             "--days N",   "--report FILE",         "--lang zh|en",  "--version",
                             "-h, --help"};
    Outcome o = run("--help");
    EXPECT_EQ(o.code, 0);
    for (const char* option : options) {
        const std::string start = std::string("\n  ") + option + "  ";
        const std::size_t at = o.output.find(start);
        ASSERT_NE(at, std::string::npos) << option << " is not described:\n" << o.output;
        const std::string line = o.output.substr(at + 1, o.output.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find_first_not_of(' ', start.size() - 1), std::string::npos) << "says what it does: " << line;
        EXPECT_LE(line.size(), 79u) << line;
    }
    EXPECT_EQ(described_options(o.output).size(), std::size(options) + 1) << "-h and --help on one line";
    EXPECT_NE(o.output.find("README"), std::string::npos);
    EXPECT_NE(o.output.find("\"Scenarios\""), std::string::npos);
    EXPECT_EQ(run("-h").output, o.output);
}

/// The text of the manual page's section `name` (roff's escaped hyphens undone), up to the next.
std::string manual_section(const std::string& page, const std::string& name) {
    const std::size_t at = page.find(".SH " + name + "\n");
    if (at == std::string::npos) return {};
    const std::size_t end = page.find("\n.SH ", at + 1);
    return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

/// The exit codes a text names: "0", "1", "2", "3", "128+N".
std::vector<std::string> exit_codes(const std::string& text) {
    std::vector<std::string> codes;
    const std::regex code("(^|[^0-9A-Za-z+])(128\\+N|[0-9])(?=[^0-9]|$)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), code); it != std::sregex_iterator(); ++it)
        if (std::find(codes.begin(), codes.end(), (*it)[2]) == codes.end()) codes.push_back((*it)[2]);
    std::sort(codes.begin(), codes.end());
    return codes;
}

TEST_F(CommandLine, TheManualPageAndHelpDescribeTheSameOptionsAndExitCodes) {
    std::ifstream in(std::string(test_paths::tests_dir) + "/../dist/undead-wraps.6");
    std::string page{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(page.empty());
    page.erase(std::remove(page.begin(), page.end(), '\\'), page.end());  // roff's escaped hyphens
    const std::string help = run("--help").output;
    const std::vector<std::string> options = described_options(help);
    ASSERT_FALSE(options.empty());
    for (const std::string& option : options)
        EXPECT_NE(page.find(option), std::string::npos) << option << " is not in the manual page";

    // And the other way: every option the page's OPTIONS describe is one --help lists.
    const std::string described = manual_section(page, "OPTIONS");
    std::vector<std::string> in_page;
    const std::regex option_line("\n\\.(B|BI|BR) (-[-a-z]+)");
    for (auto it = std::sregex_iterator(described.begin(), described.end(), option_line); it != std::sregex_iterator(); ++it)
        in_page.push_back((*it)[2]);
    ASSERT_FALSE(in_page.empty());
    for (const std::string& option : in_page)
        EXPECT_NE(std::find(options.begin(), options.end(), option), options.end())
            << option << " is in the manual page, not in --help";

    // The exit codes: the same ones in both.
    const std::size_t status = help.find("Exit status:");
    ASSERT_NE(status, std::string::npos);
    const std::vector<std::string> codes = exit_codes(help.substr(status + 12));
    EXPECT_EQ(codes, (std::vector<std::string>{"0", "1", "128+N", "2", "3"}));
    std::string page_codes;
    const std::string exit_section = manual_section(page, "EXIT STATUS");
    const std::regex tagged("\n\\.TP\n\\.B ([^\n]+)");
    for (auto it = std::sregex_iterator(exit_section.begin(), exit_section.end(), tagged); it != std::sregex_iterator(); ++it)
        page_codes += std::string((*it)[1]) + " ";
    EXPECT_EQ(exit_codes(page_codes), codes) << exit_section;
}

TEST_F(CommandLine, VersionIsTheNameAndTheVersionSetInCMake) {
    Outcome o = run("--version");
    EXPECT_EQ(o.code, 0);
    EXPECT_EQ(o.output, std::string("Undead Wraps ") + UNDEAD_WRAPS_VERSION + "\n");
}

// A full disk: what could not be written is an error, not a success that printed nothing.
TEST_F(CommandLine, HelpOrVersionThatCannotBeWrittenIsAnError) {
    for (const char* option : {"--help", "--version"}) {
        Outcome o = run(std::string(option) + " 2>&1 >/dev/full", "zh_CN.UTF-8", "", false);
        EXPECT_EQ(o.code, 1) << option;
        EXPECT_EQ(o.output, std::string("undead-wraps: cannot write the ") +
                                (option == std::string("--help") ? "help" : "version") + ": No space left on device\n")
            << option;
    }
}

TEST_F(CommandLine, AutoplayDrawsTheDaysItPlayedAsAPngOrAnSvg) {
    struct Case {
        std::string file;
        std::string start;  // what the file begins with
    };
    const Case cases[] = {
        {"days.png", std::string("\x89PNG\r\n\x1a\n", 8)},
        {"days.svg", "<?xml"},
    };
    // Days on which the store buys (Chinese names), where fontconfig knows no font at all: the
    // chart's texts still draw, from the game's own font file.
    std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    for (const Case& c : cases) {
        const fs::path file = dir_ / c.file;
        Outcome o = run("--headless --autoplay --days 3 --seed 1 --report '" + file.string() + "'", "zh_CN.UTF-8",
                        "FONTCONFIG_FILE='" + (dir_ / "fonts.conf").string() + "' ");
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_NE(o.output.find("day 3: "), std::string::npos) << o.output;
        EXPECT_NE(o.output.find("bought "), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("no glyph"), std::string::npos) << o.output;
        std::ifstream in(file, std::ios::binary);
        std::string head(c.start.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.start) << c.file;
        fs::remove_all(dir_ / "data");
    }
    Outcome o = run("--headless --autoplay --days 1 --seed 1 --report /no/such/folder/days.png");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.output.find("cannot draw the report '/no/such/folder/days.png'"), std::string::npos) << o.output;
}

// Input that once ran the memory out or did nothing at all: each is an error with exit 2, and the
// game never starts on it.
TEST_F(CommandLine, EndlessOrOutOfRangeScriptInputIsAnErrorNotACrash) {
    struct Case {
        std::string args;
        std::string message;
    };
    const std::string kitchen = "scene sandbox\n";
    const Case cases[] = {
        {"--script " + script("hold.scn", kitchen + "hold Box 1e7\n"), "hold.scn:2: 'hold' wants PATH SECONDS (0 to 86400)"},
        {"--script " + script("sweep.scn", kitchen + "sweep 0 0 1 1 1e9\n"),
         "sweep.scn:2: 'sweep' wants X1 Y1 X2 Y2 [SECONDS], at most 600"},
        {"--script " + script("wait.scn", kitchen + "wait 1e30\n"),
         "wait.scn:2: 'wait' wants a number of seconds from 0 to 86400"},
        {"--script " + script("nan.scn", kitchen + "wait nan\n"), "nan.scn:2: 'wait' wants a number of seconds"},
        {"--script " + script("follow.scn", kitchen + "follow_guide 1e9\n"),
         "follow.scn:2: 'follow_guide' wants nothing, a number of seconds (at most 86400)"},
        {"--script /dev/zero", "cannot read the script '/dev/zero' (it is not a regular file)"},
        {"--script '" + dir_.string() + "'", "cannot read the script '" + dir_.string() + "' (it is not a regular file)"},
    };
    for (const auto& c : cases) {
        Outcome o = run("--headless " + c.args);
        EXPECT_EQ(o.code, 2) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << c.args << "\n" << o.output;
    }

    // The longest hold allowed is one step of the hand, not a frame's worth of memory each.
    Outcome o = run("--headless --script " + script("long.scn", kitchen + "hold Box 3\nexpect Box.GameObject.active == true\n"));
    EXPECT_EQ(o.code, 0) << o.output;
}

}  // namespace

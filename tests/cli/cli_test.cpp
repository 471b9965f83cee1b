// The program's command line, end to end: bad input is a clear error and a non-zero exit, never
// a crash; a scenario's failed expectation says what it expected and what it found.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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

    Outcome run(const std::string& args) {
        std::string command = std::string(UNDEAD_WRAPS_BIN) + " --data-dir '" + (dir_ / "data").string() + "' " + args + " 2>&1";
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
    };
    for (const auto& c : cases) {
        Outcome o = run(c.args);
        EXPECT_EQ(o.code, 2) << c.args;
        EXPECT_NE(o.output.find(c.message), std::string::npos) << c.args << "\n" << o.output;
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
    EXPECT_NE(o.output.find("fail.scn:2: expect failed: Counter.PressCounter.presses == 5, actual 0"), std::string::npos) << o.output;
}

TEST_F(CommandLine, PrintWritesTheFieldAsJson) {
    Outcome o = run("--headless --script " + script("print.scn", "scene sandbox\nprint Counter.Text.text\nprint Box.GameObject.active\n"));
    EXPECT_EQ(o.code, 0) << o.output;
    EXPECT_NE(o.output.find("Counter.Text.text = \"按了 0 次 · pressed 0\""), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("Box.GameObject.active = true"), std::string::npos) << o.output;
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

}  // namespace

// The program on assets that are not whole, run as a player would run it: a copy of the built
// assets with one thing missing, cut short or turned to garbage after its header. Each fault is
// one line naming the file and what is wrong, and no other; the game plays on where it can (a
// day autoplayed headless), and where it cannot (no assets, no font) it stops with exit 1 before
// anything else happens. And the program with no assets beside it at all says where it looked.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuiltAssets = test_paths::assets;

struct Outcome {
    int code = -1;
    std::vector<std::string> lines;  // stdout and stderr together
};

Outcome run(const std::string& command) {
    Outcome o;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return o;
    std::string output;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) o.lines.push_back(line);
    return o;
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

/// `text` as a regular expression that matches it alone.
std::string as_pattern(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

/// The file the built manifest lists for an asset of `kind` (the first, or the one named `name`).
std::string listed(const std::string& kind, const std::string& name = "") {
    std::istringstream in(read(kBuiltAssets / "manifest.txt"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string k, n, file;
        if (words >> k >> n >> file && k == kind && (name.empty() || n == name)) return file;
    }
    ADD_FAILURE() << "the manifest lists no " << kind << " " << name;
    return {};
}

enum class Damage { Missing, Cut, Garbage };

/// How many leading bytes of a file are its header, which garbage leaves as it was: a font's
/// table directory, the first Ogg page (the stream's identification), a manifest's first line.
std::size_t header_of(const std::string& bytes, const fs::path& file) {
    if (file.extension() == ".ttf")
        return 12 + 16 * (static_cast<unsigned char>(bytes[4]) << 8 | static_cast<unsigned char>(bytes[5]));
    if (file.extension() == ".ogg") return bytes.find("OggS", 4);
    return bytes.find('\n') + 1;
}

void damage(const fs::path& file, Damage how) {
    if (how == Damage::Missing) {
        fs::remove(file);
        return;
    }
    std::string bytes = read(file);
    ASSERT_GT(bytes.size(), 100u) << file;
    if (how == Damage::Cut) {
        bytes.resize(bytes.size() * 45 / 100);
    } else {
        std::mt19937 noise(7);
        for (std::size_t i = header_of(bytes, file); i < bytes.size(); ++i) bytes[i] = static_cast<char>(noise());
    }
    write(file, bytes);
}

class DamagedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("undead_wraps_assets_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// A fresh copy of the built assets.
    fs::path copy_of_assets() {
        const fs::path copy = dir_ / "assets";
        fs::remove_all(copy);
        fs::copy(kBuiltAssets, copy, fs::copy_options::recursive);
        return copy;
    }

    /// A day autoplayed headless on `assets`, on a data folder of its own.
    Outcome play_a_day(const fs::path& assets, const std::string& environment = "") {
        fs::remove_all(dir_ / "data");
        return run(environment + " UNDEAD_WRAPS_ASSETS=" + quoted(assets) + " " + test_paths::program + " --data-dir " +
                   quoted(dir_ / "data") + " --headless --autoplay --days 1 --seed 1");
    }

    /// A fontconfig that knows no font at all, as on a system without one for the texts.
    std::string without_system_fonts() {
        const fs::path conf = dir_ / "fonts.conf";
        write(conf, "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><cachedir>" +
                        (dir_ / "fontconfig").string() + "</cachedir></fontconfig>\n");
        return "FONTCONFIG_FILE=" + quoted(conf);
    }

    fs::path dir_;
};

TEST_F(DamagedAssets, EachFaultIsOneLineNamingTheFileAndTheGamePlaysOnWhereItCan) {
    const std::string font = listed("font"), music = listed("music", "bgm");
    ASSERT_FALSE(font.empty());
    ASSERT_FALSE(music.empty());
    const std::string natural = ": pictures (it does not list )?are drawn at their natural size";
    struct Case {
        const char* what;
        std::function<void(const fs::path& assets)> damage;
        std::string line;  // a regular expression; @ stands for the asset folder
        bool plays_on;
        std::string environment{};
    };
    const Case cases[] = {
        {"font missing", [&](const fs::path& a) { damage(a / font, Damage::Missing); },
         "error: ui: font @/" + font + " is missing; texts use /.+ instead", true},
        {"font cut", [&](const fs::path& a) { damage(a / font, Damage::Cut); },
         "error: ui: font @/" + font + " is cut short \\([0-9]+ bytes, where its tables need [0-9]+\\); texts use /.+ instead",
         true},
        {"font garbage after its header", [&](const fs::path& a) { damage(a / font, Damage::Garbage); },
         "error: ui: font @/" + font + " is damaged \\(its .+ table fails its checksum\\); texts use /.+ instead", true},
        {"font missing, and no font of the system's to stand in", [&](const fs::path& a) { damage(a / font, Damage::Missing); },
         "error: ui: font @/" + font + " is missing, and no other font can stand in: texts cannot be drawn", false,
         without_system_fonts()},
        {"music missing", [&](const fs::path& a) { damage(a / music, Damage::Missing); },
         "warning: assets: @/" + music + " is missing: the game plays without the music \"bgm\"", true},
        {"music cut", [&](const fs::path& a) { damage(a / music, Damage::Cut); },
         "warning: audio: @/" + music + " cannot be played \\(cut short: .+\\): the game plays without \"bgm\"", true},
        {"music garbage after its header", [&](const fs::path& a) { damage(a / music, Damage::Garbage); },
         "warning: audio: @/" + music + " cannot be played \\(damaged: .+\\): the game plays without \"bgm\"", true},
        {"manifest missing", [](const fs::path& a) { damage(a / "manifest.txt", Damage::Missing); },
         "warning: assets: the asset manifest @/manifest.txt is missing" + natural, true},
        {"manifest cut", [](const fs::path& a) { damage(a / "manifest.txt", Damage::Cut); },
         "warning: assets: the asset manifest @/manifest.txt is cut short after line [0-9]+ \\(its end line is gone\\)" + natural,
         true},
        {"manifest garbage after its first line", [](const fs::path& a) { damage(a / "manifest.txt", Damage::Garbage); },
         "warning: assets: the asset manifest @/manifest.txt has [0-9]+ lines that are not assets \\(the first is line 2\\)" +
             natural,
         true},
        {"folder missing", [](const fs::path& a) { fs::remove_all(a); },
         "undead-wraps: cannot find the game's assets: UNDEAD_WRAPS_ASSETS names @ \\(no such folder\\); set it to the folder "
         "that "
         "holds them, or unset it to look in /.+/assets and /.+/share/undead-wraps/assets",
         false},
        {"folder cut: a copy that stopped half way",
         [](const fs::path& a) {
             fs::remove_all(a / "sound");
             fs::remove_all(a / "art" / "kitchen");
         },
         "warning: assets: [0-9]+ of the [0-9]+ pictures and sounds the manifest lists are missing from @ \\(sound/.+ and [0-9]+ "
         "more\\): "
         "pictures show as magenta boxes, sounds are silent",
         true},
        {"folder garbage: a file where it should be",
         [](const fs::path& a) {
             fs::remove_all(a);
             write(a, std::string(4096, '\x5a'));
         },
         "undead-wraps: cannot find the game's assets: UNDEAD_WRAPS_ASSETS names @ \\(not a folder\\); .+", false},
        {"folder garbage: a folder of other things",
         [](const fs::path& a) {
             fs::remove_all(a);
             fs::create_directories(a / "photos");
         },
         "undead-wraps: cannot find the game's assets: UNDEAD_WRAPS_ASSETS names @ \\(no assets in it\\); .+", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path assets = copy_of_assets();
        c.damage(assets);
        const Outcome o = play_a_day(assets, c.environment);
        std::string line = c.line;
        for (std::size_t at; (at = line.find('@')) != std::string::npos;) line.replace(at, 1, as_pattern(assets.string()));
        std::vector<std::string> told;
        bool played = false;
        std::string output;
        for (const std::string& l : o.lines) {
            output += l + "\n";
            if (l.starts_with("day 1: "))
                played = true;
            else
                told.push_back(l);
        }
        EXPECT_EQ(told.size(), 1u) << "one line, and only one:\n" << output;
        EXPECT_TRUE(told.size() == 1 && std::regex_match(told[0], std::regex(line))) << output << "  is not\n" << line;
        EXPECT_EQ(o.code, c.plays_on ? 0 : 1) << output;
        EXPECT_EQ(played, c.plays_on) << output;
        if (!c.plays_on) {
            EXPECT_FALSE(fs::exists(dir_ / "data" / "ArchiveData_StoreData.json")) << "stopped before the game began";
        }
    }
}

TEST_F(DamagedAssets, WholeAssetsPlayWithoutALineAboutThem) {
    const Outcome o = play_a_day(copy_of_assets());
    EXPECT_EQ(o.code, 0);
    ASSERT_EQ(o.lines.size(), 1u) << o.lines.front();
    EXPECT_TRUE(o.lines[0].starts_with("day 1: ")) << o.lines[0];
}

// The program alone, as a desktop user might copy it somewhere: one line naming both places it
// looked and the variable, exit 1, and nothing started (no data folder, no window: a window would
// have written its place into the data folder's preferences).
TEST_F(DamagedAssets, TheProgramWithNoAssetsBesideItSaysWhereItLookedAndStops) {
    const fs::path prefix = dir_ / "prefix", program = prefix / "bin" / "undead-wraps";
    fs::create_directories(program.parent_path());
    std::error_code ec;
    fs::create_hard_link(test_paths::program, program, ec);
    if (ec) fs::copy_file(test_paths::program, program);
    const std::string expected = "undead-wraps: cannot find the game's assets: looked in " +
                                 (prefix / "bin" / "assets").string() + " (no such folder) and " +
                                 (prefix / "share" / "undead-wraps" / "assets").string() +
                                 " (no such folder); set UNDEAD_WRAPS_ASSETS to the folder that holds them";
    write(dir_ / "day.scn", "scene game_play\nwait 1\n");
    // The windowed runs are bounded, so that a program that went on would end and be caught
    // rather than play on (on a display, the test runs again on an X server of its own).
    const std::string runs[] = {"--frames 30", "--autoplay --frames 30", "--headless", "--headless --autoplay --days 2",
                                "--headless --script " + quoted(dir_ / "day.scn")};
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        const Outcome o =
            run("env -u UNDEAD_WRAPS_ASSETS " + quoted(program) + " --data-dir " + quoted(dir_ / "data") + " " + args);
        EXPECT_EQ(o.code, 1);
        ASSERT_EQ(o.lines.size(), 1u) << o.lines.back();
        EXPECT_EQ(o.lines[0], expected);
        EXPECT_FALSE(fs::exists(dir_ / "data")) << "nothing started";
    }
    // What needs no assets still works.
    const Outcome version = run("env -u UNDEAD_WRAPS_ASSETS " + quoted(program) + " --version");
    EXPECT_EQ(version.code, 0);
}

}  // namespace

// An asset folder's manifest and the faults of the folder: each told once, in one line that names
// the file and what is wrong, and what the manifest still lists used.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/platform/asset_manifest.h"
#include "engine/render/render_system.h"
#include "engine/world/world.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Binary mode keeps "\r\n" and stray bytes exactly as given. The temporary stream closes at the
// end of the statement, so the text is on disk before anything reads it.
void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Returns void because the ASSERT macros need it; a failure here ends only this helper, not the
// test that called it. Tests look at the size of the picture, not its colour.
void write_png(const fs::path& path, int width, int height) {
    fs::create_directories(path.parent_path());
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(png, nullptr);
    SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(png, path.c_str()), 0);
    SDL_FreeSurface(png);
}

// Takes each line that is not Debug, so even an unexpected notice spoils the tests that count
// lines.
std::vector<std::string> warnings(World& world) {
    std::vector<std::string> out;
    for (const Log::Line& line : world.log().lines())
        if (line.level != Log::Level::Debug) out.push_back(line.text);
    return out;
}

constexpr const char* kWhole =
    "# kind name file (relative to this folder)\n"
    "art plank art/plank.png 2\n"
    "sound pop sound/pop.wav\n"
    "font face fonts/face.ttf\n"
    "# end: 3 assets\n";

TEST(AssetManifest, AManifestThatIsMissingCutShortOrNotOneIsOneLineAndWhatItListsIsStillUsed) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no manifest
        std::string problem;              // after "the asset manifest <folder>/manifest.txt "
        std::size_t entries;
    };
    // The cases also fix which fault is told when several apply. The garbage text has no end line
    // and the bad density leaves 0 entries against an end line of 1, yet both are reported as
    // lines that are not assets. The cut inside a line leaves "sound pop so", which has the three
    // words of an asset but is dropped, so only plank remains.
    const std::string whole = kWhole;
    const Case cases[] = {
        {"whole", whole, "", 3},
        {"whole, with Windows line ends and a blank line", "art plank art/plank.png 2\r\n\r\n# end: 1 assets\r\n", "", 1},
        {"missing", std::nullopt, "is missing", 0},
        {"empty", "", "is empty", 0},
        {"cut in a line: the half line is not trusted", whole.substr(0, whole.find("sound pop") + 12),
         "is cut short after line 2 (its end line is gone)", 1},
        {"cut between lines", whole.substr(0, whole.find("# end")), "is cut short after line 4 (its end line is gone)", 3},
        {"garbage after its first line", whole.substr(0, whole.find('\n') + 1) + "\x89\x02\xff\xfe zz\n\x01\x02\n",
         "has 2 lines that are not assets (the first is line 2)", 0},
        {"a line of two words", "art plank\n# end: 0 assets\n", "has a line that is not an asset (line 1)", 0},
        {"a density that is not one", "art plank art/plank.png big\n# end: 1 assets\n",
         "has a line that is not an asset (line 1)", 0},
        {"a file outside the folder", "art plank ../../etc/passwd\n# end: 1 assets\n", "has a line that is not an asset (line 1)",
         0},
        {"lines after the end", whole + "art beam art/beam.png 1\n", "has a line that is not an asset (line 6)", 3},
        {"lines lost in the middle", "art plank art/plank.png 2\n# end: 3 assets\n", "lists 1 assets where its end line says 3",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("manifest");
        if (c.text) write(folder.path() / "manifest.txt", *c.text);
        // The listed picture and sound exist in every case, so a line in the log can only be about
        // the manifest. The font is never written, and the whole manifest still gives no line.
        write_png(folder.path() / "art" / "plank.png", 216, 108);
        write(folder.path() / "sound" / "pop.wav", "not read here");
        const AssetManifest manifest = AssetManifest::read(folder.path().string());
        EXPECT_EQ(manifest.problem(),
                  c.problem.empty() ? "" : "the asset manifest " + (folder.path() / "manifest.txt").string() + " " + c.problem);
        EXPECT_EQ(manifest.entries().size(), c.entries);

        World world(World::Options{.seed = 1, .data_dir = "", .echo_log = false});
        world.set_asset_dir(folder.path().string());
        const std::vector<std::string> told = warnings(world);
        if (c.problem.empty()) {
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(told.empty()) << told.front();
            continue;
        }
        ASSERT_EQ(told.size(), 1u) << "one line for the manifest";
        // A position of 0 means the line starts with the manifest's own problem; what follows
        // "pictures " is left open.
        EXPECT_EQ(told[0].find("assets: " + manifest.problem() + ": pictures "), 0u) << told[0];
        // A picture it lists keeps its density; one it does not is drawn at its natural size.
        EXPECT_EQ(world.render().image("plank")->density, manifest.find("art", "plank") ? 2.0f : 1.0f);
    }
}

TEST(AssetManifest, FindsAnAssetByKindAndName) {
    TempFolder folder("manifest");
    write(folder.path() / "manifest.txt", kWhole);
    const AssetManifest manifest = AssetManifest::read(folder.path().string());
    // Only the manifest is in this folder: reading it lists the assets without needing their
    // files. Kind and name must both match, so there is no sound called plank although there is a
    // picture.
    ASSERT_NE(manifest.find("art", "plank"), nullptr);
    EXPECT_EQ(manifest.find("art", "plank")->file, "art/plank.png");
    EXPECT_FLOAT_EQ(manifest.find("art", "plank")->density, 2);
    EXPECT_EQ(manifest.find("sound", "plank"), nullptr);
    EXPECT_EQ(manifest.find("art", "beam"), nullptr);
    EXPECT_EQ(AssetManifest().problem(), "") << "no folder, nothing to tell";
}

// A folder that lost pictures and sounds (a copy that stopped half way) says so in one line, and
// each stands in (a magenta box, silence) without a line of its own.
TEST(AssetManifest, PicturesAndSoundsItListsThatAreMissingAreOneLineForAllOfThem) {
    struct Case {
        const char* what;
        std::vector<std::string> removed;
        std::string line;  // after the folder's name
    };
    // The line is empty for two different reasons: with nothing removed no message is due, and for
    // the last case the full text is spelled out in the check below.
    const Case cases[] = {
        {"nothing", {}, ""},
        {"one sound", {"sound/pop.wav"}, "/sound/pop.wav is missing: the game plays without the sound \"pop\""},
        {"one picture", {"art/plank.png"}, "/art/plank.png is missing: the picture \"plank\" shows as a magenta box"},
        {"most of them", {"art/plank.png", "art/beam.png", "art/crate.png", "art/nail.png", "sound/pop.wav"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder("cut_folder");
        // Seven assets, but six pictures and sounds: the font is not counted, and its file is
        // missing in every case without a word about it.
        write(folder.path() / "manifest.txt",
              "art plank art/plank.png 1\nart beam art/beam.png 1\nart crate art/crate.png 1\nart nail art/nail.png 1\n"
              "sound pop sound/pop.wav\nmusic tune sound/tune.ogg\nfont face fonts/face.ttf\n# end: 7 assets\n");
        for (const char* name : {"plank", "beam", "crate", "nail"})
            write_png(folder.path() / "art" / (std::string(name) + ".png"), 4, 4);
        write(folder.path() / "sound" / "pop.wav", "not read here");
        write(folder.path() / "sound" / "tune.ogg", "not read here");
        for (const std::string& file : c.removed) fs::remove(folder.path() / file);

        World world(World::Options{.seed = 1, .data_dir = "", .echo_log = false});
        world.set_asset_dir(folder.path().string());
        for (const char* name : {"plank", "beam", "crate", "nail"}) world.render().image(name);
        // The sound file holds plain text, so the clip is asked for only in the cases that removed
        // it, where the answer is null.
        if (std::find(c.removed.begin(), c.removed.end(), "sound/pop.wav") != c.removed.end()) {
            EXPECT_EQ(world.audio().clip("pop"), nullptr);
        }
        const std::vector<std::string> told = warnings(world);
        if (c.removed.empty()) {
            EXPECT_TRUE(told.empty()) << told.front() << "\n(the font is not the folder's to tell of: its library does)";
        } else if (c.removed.size() == 1) {
            ASSERT_EQ(told.size(), 1u) << "one line, and no other for the stand-in";
            EXPECT_EQ(told[0], "assets: " + folder.path().string() + c.line);
        } else {
            ASSERT_EQ(told.size(), 1u) << "one line for them all";
            // The first three missing files are named and the rest counted: plank, beam and crate,
            // then nail and the sound as "2 more".
            EXPECT_EQ(told[0], "assets: 5 of the 6 pictures and sounds the manifest lists are missing from " +
                                   folder.path().string() +
                                   " (art/plank.png, art/beam.png, art/crate.png and 2 more): pictures show as magenta boxes, "
                                   "sounds are silent");
        }
        for (const std::string& file : c.removed) {
            if (file.starts_with("art/")) {
                // Cuts "art/" and ".png" off to get the picture's name: "art/plank.png" has 13
                // characters, and 5 of them from position 4 give "plank".
                EXPECT_TRUE(world.render().image(file.substr(4, file.size() - 8))->placeholder) << file;
            }
        }
    }
}

TEST(AssetManifest, WhatIsMissingAtTheStartIsStillLookedForWhenAsked) {
    // The browser's page lays its second pack of assets down after the game has started: what the
    // manifest found missing then is read once it is there, and told of no second time if not.
    TempFolder folder("filling_folder");
    // None of the three files exists yet, so pointing the world at the folder tells of all of them
    // in a single line.
    write(folder.path() / "manifest.txt",
          "art plank art/plank.png 1\nart beam art/beam.png 1\nsound pop sound/pop.wav\n# end: 3 assets\n");
    World world(World::Options{.seed = 1, .data_dir = "", .echo_log = false});
    world.set_asset_dir(folder.path().string());
    const std::size_t told_at_start = warnings(world).size();
    EXPECT_EQ(told_at_start, 1u);

    // The file appears after the folder was checked and before the picture is first asked for. Its
    // width of 6 shows that the real file was read.
    write_png(folder.path() / "art" / "plank.png", 6, 4);
    const Image* plank = world.render().image("plank");
    EXPECT_FALSE(plank->placeholder);
    EXPECT_EQ(plank->width, 6);
    EXPECT_TRUE(world.render().image("beam")->placeholder) << "still missing: the stand-in";
    EXPECT_EQ(world.audio().clip("pop"), nullptr);
    // The requests for beam and pop found nothing, yet the count must stay where it was at the
    // start.
    EXPECT_EQ(warnings(world).size(), told_at_start) << "nothing told twice";
}

TEST(AssetFolder, HoldsAssetsWhenItHasAManifestPicturesOrSounds) {
    TempFolder folder("holds");
    EXPECT_FALSE(holds_assets(folder.path().string())) << "empty";
    EXPECT_FALSE(holds_assets((folder.path() / "nowhere").string()));
    // Any one of the three is enough on its own, even an empty art or sound folder, so each is
    // tried in a fresh folder.
    for (const char* inside : {"manifest.txt", "art", "sound"}) {
        TempFolder one("holds");
        if (std::string_view(inside) == "manifest.txt")
            write(one.path() / inside, kWhole);
        else
            fs::create_directories(one.path() / inside);
        EXPECT_TRUE(holds_assets(one.path().string())) << inside;
    }
    write(folder.path() / "file", "x");
    // The path exists but names a file, a different case from the path above that does not exist.
    EXPECT_FALSE(holds_assets((folder.path() / "file").string())) << "a file is not a folder";
}

}  // namespace
}  // namespace engine

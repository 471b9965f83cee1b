// The built assets against what the content asks for: every requested clip exists, every listed
// file is there, and the sounds keep to the art direction (short cues, loops of 20 to 40 s).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/ogg_vorbis.h"
#include "support/test_paths.h"
#include "tools/synth/recipe.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = test_paths::assets;
const fs::path kSource = test_paths::source_dir;

std::string read_text(const fs::path& path) {
    // Opened in binary mode so the bytes reach the caller unchanged, which the audio checks below
    // need. A file that cannot be opened gives an empty string, not an error, so callers have to
    // notice emptiness themselves.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Entry {
    std::string kind, name, file;
};

// Parses manifest.txt anew on each call. A line is three words split by whitespace, so neither a
// name nor a path may contain a space. "art food/coin_gold x.png" would give kind "art", name
// "food/coin_gold" and file "x.png", the file being relative to the asset folder.
std::vector<Entry> manifest() {
    std::vector<Entry> entries;
    std::istringstream in(read_text(kAssets / "manifest.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        Entry e;
        words >> e.kind >> e.name >> e.file;
        entries.push_back(e);
    }
    return entries;
}

std::set<std::string> built_clips() {
    std::set<std::string> names;
    for (const Entry& e : manifest())
        if (e.kind == "sound" || e.kind == "music") names.insert(e.name);
    return names;
}

/// The names in content/sound/clips.txt, without the groups' own names.
std::vector<std::string> listed_clips() {
    std::vector<std::string> names;
    std::istringstream in(read_text(kSource / "content/sound/clips.txt"));
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find returns npos and substr keeps the whole line; with one, the rest of
        // the line is dropped before it is split into words.
        std::istringstream words(line.substr(0, line.find('#')));
        for (std::string w; words >> w;)
            if (!w.ends_with(':')) names.push_back(w);
    }
    return names;
}

/// The first quoted argument of every call matching `call` in the content code.
std::vector<std::string> names_in_content_code(const std::regex& call) {
    std::vector<std::string> names;
    for (const auto& file : fs::recursive_directory_iterator(kSource / "content")) {
        auto ext = file.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string code = read_text(file.path());
        // Group 1 of the match is taken, so every pattern passed in needs a capturing group around
        // the name. The iterators point into code, which therefore has to stay alive and unchanged
        // for the whole loop.
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) names.push_back((*m)[1]);
    }
    return names;
}

/// Clip names written into the content code: clip("pay"), set_clip("bgm"), play_one_shot("hit").
std::vector<std::string> clips_named_in_content_code() {
    // Only string literals directly after the bracket are found; a name put together at run time
    // or held in a constant goes unnoticed.
    return names_in_content_code(std::regex(R"((?:clip|set_clip|play_one_shot)\(\s*"([^"]+)\")"));
}

/// Art named in the content code: every text that names a picture by its folder, such as
/// sprite("food/coin_gold") or make_art(..., "ui/panel_end").
std::vector<std::string> art_named_in_content_code() {
    // The quotes are part of the pattern, so the whole literal has to be folder, slash and name:
    // "food/coin_gold" matches, "food/coin_gold.png" does not because of the dot. A new art folder
    // must be added to the alternatives or its pictures go unchecked.
    return names_in_content_code(
        std::regex(R"re("((?:kitchen|food|plants|effects|customers|boss|ui|menu|store)/[a-z0-9_]+)")re"));
}

}  // namespace

TEST(Assets, EveryPictureTheContentAsksForIsBuilt) {
    std::set<std::string> built;
    for (const Entry& e : manifest())
        if (e.kind == "art") built.insert(e.name);
    std::vector<std::string> named = art_named_in_content_code();
    // With no names the loop below would pass without testing anything, for instance after the
    // pattern stops fitting the code.
    ASSERT_FALSE(named.empty()) << "no picture names found in the content code";
    for (const std::string& name : named)
        EXPECT_TRUE(built.count(name)) << "the content asks for \"" << name << "\", which is not built";
}

TEST(Assets, EveryClipTheContentAsksForIsBuilt) {
    std::set<std::string> built = built_clips();
    std::vector<std::string> listed = listed_clips();
    ASSERT_FALSE(listed.empty()) << "content/sound/clips.txt was not read";
    for (const std::string& name : listed) EXPECT_TRUE(built.count(name)) << "no clip \"" << name << "\" in the manifest";
    for (const std::string& name : clips_named_in_content_code())
        EXPECT_TRUE(built.count(name)) << "the content code asks for \"" << name << "\", which is not built";
}

TEST(Assets, EveryListedFileExistsWithTheFontsLicence) {
    std::vector<Entry> entries = manifest();
    std::set<std::string> kinds;
    for (const Entry& e : entries) {
        kinds.insert(e.kind);
        EXPECT_TRUE(fs::is_regular_file(kAssets / e.file)) << e.kind << " " << e.name << ": no " << e.file;
        EXPECT_GT(fs::file_size(kAssets / e.file), 0u) << e.file;
    }
    // These two also fail when the manifest is missing or empty, a case in which the loop above
    // checks nothing.
    EXPECT_TRUE(kinds.count("font"));
    EXPECT_TRUE(kinds.count("licence"));
    EXPECT_NE(read_text(kAssets / "fonts/wqy-microhei-copyright.txt").find("Apache-2.0"), std::string::npos);
}

TEST(Assets, CuesAreShortAndDistinctAndMusicLoopsLastTwentyToFortySeconds) {
    std::map<std::string, std::string> seen;  // samples → clip, to catch two recipes that sound alike
    for (const Entry& e : manifest()) {
        if (e.kind != "sound" && e.kind != "music") continue;
        SCOPED_TRACE(e.name);
        std::string bytes = read_text(kAssets / e.file);
        // The first 44 bytes are the length of a plain PCM WAV header, so only what follows is
        // compared. emplace leaves an existing key alone: on a repeat, fresh is false and other
        // points to the clip that came first.
        auto [other, fresh] = seen.emplace(bytes.substr(44), e.name);
        EXPECT_TRUE(fresh) << "sounds just like " << other->second;
        std::span<const std::uint8_t> image{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
        std::string error;
        if (e.kind == "music") {
            auto info = engine::read_ogg_vorbis_info(image, &error);
            ASSERT_TRUE(info) << error;
            EXPECT_EQ(info->sample_rate, 44100);
            // Length comes from the frame count without decoding: 1323000 frames at 44100 are 30
            // seconds.
            const float seconds = static_cast<float>(info->frames) / static_cast<float>(info->sample_rate);
            EXPECT_GE(seconds, 20.0f);
            EXPECT_LE(seconds, 40.0f);
            continue;
        }
        auto clip = engine::decode_wav(image, e.name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sample_rate, 44100);
        // Whether a sound loops is read from its recipe, not from the built clip. Only sounds that
        // do not loop are held to half a second, 22050 frames.
        if (!synth::parse_sound(read_text(kSource / "content/sound" / (e.name + ".sfx"))).loop) {
            EXPECT_LE(clip->length(), 0.5f);
        }
    }
}

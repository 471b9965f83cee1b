/*
 * Exercises the audio code from the playing component down to the file formats. The source tests
 * step a world and read back what its silent recorder noted, so they need no device; the mixer
 * tests open SDL's dummy driver and follow voice ids. Other tests feed whole, cut and altered
 * files to the Ogg Vorbis and WAV readers. The synthesiser tests take recipe text through parsing,
 * rendering, writing and decoding, and compare length and loudness at the end. Music tests read
 * the encoded track and the PCM it was made from, so the assets have to be built first.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/ogg_vorbis.h"
#include "engine/audio/silent_backend.h"
#include "engine/world/world.h"
#include "support/test_paths.h"
#include "tools/synth/recipe.h"
#include "tools/synth/render.h"
#include "tools/synth/wav.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

World::Options quiet() { return {.seed = 1, .data_dir = "", .echo_log = false}; }

AudioClip silence(std::string name, float seconds) {
    // The vector starts out as zeros, one per mono frame, so 0.5 seconds gives 22050 samples. Only
    // the length matters to the tests that use it.
    return AudioClip{std::move(name), 44100, 1, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100))};
}

/// The recorder's events as "play beep 0.40" lines, so a test reads like the sequence it expects.
std::vector<std::string> described(const SilentBackend& recorder) {
    // Indexed by the number of the recorder's action enum, so the words must stay in the enum's
    // order.
    static constexpr const char* actions[] = {"play", "pause", "resume", "stop", "volume"};
    std::vector<std::string> out;
    for (const auto& e : recorder.events()) {
        // snprintf cuts off what does not fit, so a very long clip name would lose its end and the
        // volume after it.
        char line[96];
        std::snprintf(line, sizeof line, "%s %s %.2f%s", actions[static_cast<int>(e.action)], e.clip.c_str(), e.volume,
                      e.loop ? " loop" : "");
        out.push_back(line);
    }
    return out;
}

std::size_t log_lines_containing(World& world, std::string_view text) {
    std::size_t n = 0;
    // Adds one for a line that contains the text, however often it occurs there.
    for (const auto& line : world.log().lines()) n += line.text.find(text) != std::string::npos;
    return n;
}

// A fresh folder that is deleted with its contents when the object goes out of scope. Tests that
// write files declare it first, so it outlives the world reading from it.
class TempDir {
public:
    TempDir()
        : path_(fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++))) {
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

/// Sets an environment variable for the scope's life; the device tests choose SDL's audio driver
/// themselves so they never reach real hardware, however the test was launched.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv has run.
        if (const char* old = std::getenv(name)) saved_ = old;
        ::setenv(name, value, 1);
    }
    // An empty optional means the variable did not exist, and it is then removed again, which
    // differs from setting it to an empty text.
    ~ScopedEnv() { saved_ ? (void)::setenv(name_, saved_->c_str(), 1) : (void)::unsetenv(name_); }
    // A copy would restore the variable a second time, at the wrong moment, so copying is ruled
    // out.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept and it is used again in the destructor, so the name must outlive
    // the object; string literals do.
    const char* name_;
    std::optional<std::string> saved_;
};

// A file that cannot be opened gives an empty vector, which the readers under test then reject.
std::vector<std::uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own world, an empty
// recorder and a source that has played nothing.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The address is kept while another clip is added on the next line, so the audio system
        // must not move clips it already holds.
        beep = &world.audio().add_clip(silence("beep", 0.5f));
        tune = &world.audio().add_clip(silence("tune", 2.0f));
        source = &world.create_object("speaker").add_component<AudioSource>();
    }
    SilentBackend& recorder() { return *world.audio().recorder(); }
    void run(float seconds) {
        // Steps of 10 ms, so 0.3 seconds are 30 steps. Rounding matters: truncating a product that
        // falls just under a whole number would lose a step.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) world.step(0.01f);
    }

    World world{quiet()};
    const AudioClip* beep = nullptr;
    const AudioClip* tune = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

// ---- the source on the recorder ----

TEST_F(AudioSourceTest, RecordsPlayPauseResumeStopWithVolumes) {
    source->set_volume(0.8f);
    // The source's volume times the shot's own scale: 0.8 × 0.5 = 0.40, the figure in the first
    // three events.
    source->play_one_shot(beep, 0.5f);
    EXPECT_TRUE(source->is_playing());
    source->pause();
    EXPECT_FALSE(source->is_playing());  // paused is not playing, though the sound is kept
    EXPECT_TRUE(source->is_paused());
    source->unpause();
    EXPECT_TRUE(source->is_playing());
    source->set_volume(0.5f);  // reaches the sound already playing, times its scale
    source->stop();
    EXPECT_FALSE(source->is_playing());
    // The change to 0.5 gives 0.5 × 0.5 = 0.25, and the stop event carries that last volume, not
    // the one the sound began with.
    EXPECT_EQ(described(recorder()), (std::vector<std::string>{"play beep 0.40", "pause beep 0.40", "resume beep 0.40",
                                                               "volume beep 0.25", "stop beep 0.25"}));
}

TEST_F(AudioSourceTest, SoundsEndAfterTheirLengthInRealTimeNotCountingPauses) {
    world.time().set_time_scale(0);  // the game stands still; sound does not
    source->play_one_shot(beep);
    run(0.3f);
    source->pause();
    run(1.0f);
    source->unpause();
    EXPECT_TRUE(source->is_playing());
    // The beep lasts 0.5 seconds. It has sounded for 0.3 before the pause and 0.3 after it, 0.6 in
    // all, so it is over now; had the 1.0 of the pause counted, it would have been over at the
    // check above.
    run(0.3f);
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(recorder().sounding().empty());
}

TEST_F(AudioSourceTest, PlayReplacesItsClipButNotTheOneShots) {
    source->set_clip(tune);
    source->loop = true;
    source->play();
    source->play_one_shot(beep);
    source->play();  // restarts the tune; the one-shot rings on
    std::vector<std::string> sounding;
    for (const auto& s : recorder().sounding()) sounding.push_back(s.clip);
    // The tune was played twice but is listed once: the second play ended the first voice before
    // starting its own.
    EXPECT_EQ(sounding, (std::vector<std::string>{"beep", "tune"}));
    EXPECT_EQ(described(recorder()).back(), "play tune 1.00 loop");
    // Longer than the beep's 0.5 and the tune's 2.0 seconds, so only the loop can still be
    // sounding.
    run(3.0f);
    EXPECT_TRUE(source->is_playing());  // a looping clip never ends by itself
    EXPECT_FLOAT_EQ(source->clip_length(), 2.0f);
}

TEST_F(AudioSourceTest, AOneShotOnAPausedSourceWaitsForUnpause) {
    source->play_one_shot(tune);
    source->pause();
    source->play_one_shot(beep);
    // sounding() leaves out paused voices, so it is empty although two sounds are waiting; unpause
    // brings back both, the one begun before the pause and the one asked for during it.
    EXPECT_TRUE(recorder().sounding().empty());
    EXPECT_FALSE(source->is_playing());
    source->unpause();
    EXPECT_EQ(recorder().sounding().size(), 2u);
}

// Each round starts the two-second tune anew, and only one step of 0.01 seconds is run in the
// whole test. An empty list therefore means the sound was cut off, not that it ran out.
TEST_F(AudioSourceTest, FallsSilentWhenDisabledDeactivatedOrDestroyed) {
    source->play_one_shot(tune);
    source->set_enabled(false);
    EXPECT_TRUE(recorder().sounding().empty());
    source->play_one_shot(tune);  // a disabled source plays nothing
    EXPECT_TRUE(recorder().sounding().empty());

    source->set_enabled(true);
    source->play_one_shot(tune);
    source->game_object().set_active(false);
    EXPECT_TRUE(recorder().sounding().empty());

    source->game_object().set_active(true);
    source->play_one_shot(tune);
    world.destroy(source->game_object());
    // The destroyed object is looked at only after the world has taken a step.
    world.step(0.01f);
    EXPECT_TRUE(recorder().sounding().empty());
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndCopiesSettingsButNotSounds) {
    GameObject& prefab = world.create_template("jingle");
    auto& original = prefab.add_component<AudioSource>();
    original.set_clip("beep");
    original.set_volume(0.3f);
    original.play_on_awake = true;
    original.play();  // a template is never in the scene: nothing plays
    EXPECT_TRUE(recorder().events().empty());

    // Instantiating from a component gives back the matching component of the new object. The copy
    // starts by itself with the template's clip and volume, hence "play beep 0.30", while the
    // template stays silent.
    auto& copy = world.instantiate(original);
    EXPECT_EQ(described(recorder()), (std::vector<std::string>{"play beep 0.30"}));
    EXPECT_TRUE(copy.is_playing());
    EXPECT_FALSE(original.is_playing());
}

TEST_F(AudioSourceTest, AMissingClipIsSilenceAndOneLogLine) {
    TempDir empty;
    // Points the lookup at an empty folder, so the name cannot be found. Setting the clip, playing
    // it twice and a one-shot by name must together leave a single log line, or a missing file
    // would flood the log during play.
    world.audio().set_asset_dir(empty.path().string());
    source->set_clip("no_such_clip");
    source->play();
    source->play();
    source->play_one_shot("no_such_clip");
    EXPECT_FALSE(source->is_playing());
    EXPECT_EQ(source->clip_length(), 0.0f);
    EXPECT_TRUE(recorder().events().empty());
    EXPECT_EQ(log_lines_containing(world, "no_such_clip"), 1u);
}

TEST(AudioSystem, LoadsClipsByNameFromTheAssetDir) {
    TempDir assets;
    fs::create_directories(assets.path() / "sound");
    World world(quiet());
    world.audio().set_asset_dir(assets.path().string());
    // Asking before the file exists makes the system remember the name as missing, which is what
    // the second set_asset_dir has to clear.
    EXPECT_EQ(world.audio().clip("pop"), nullptr);

    synth::SoundRecipe recipe = synth::parse_sound("length 0.2\nvoice sine\n  freq 660\n");
    ASSERT_TRUE(synth::write_wav((assets.path() / "sound" / "pop.wav").string(), synth::render_sound(recipe)));
    world.audio().set_asset_dir(assets.path().string());  // names that were missing are looked for again
    const AudioClip* pop = world.audio().clip("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->name, "pop");
    EXPECT_FLOAT_EQ(pop->length(), 0.2f);
    // Comparing addresses shows that the second request gave back the same clip and not a newly
    // loaded one.
    EXPECT_EQ(world.audio().clip("pop"), pop);  // loaded once, kept
}

TEST(AudioSystem, ADeviceThatWillNotOpenLeavesSilenceAndOneLogLine) {
    World world(quiet());
    // written() is read before and after, so only lines added by the two attempts count; both
    // fail, but the failure is logged once.
    std::uint64_t lines = world.log().written();
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        EXPECT_FALSE(world.audio().open_device());
        EXPECT_FALSE(world.audio().open_device());
    }
    EXPECT_EQ(world.log().written() - lines, 1u);
    EXPECT_FALSE(world.audio().has_device());

    auto& source = world.create_object("speaker").add_component<AudioSource>();
    // The source gets the address of the clip the audio system keeps, not of the temporary handed
    // to add_clip.
    source.play_one_shot(&world.audio().add_clip(silence("beep", 0.5f)));
    EXPECT_TRUE(source.is_playing());  // still on the recorder
}

// SDL's dummy driver opens a device that consumes sound in real time.
TEST(MixerBackend, TracksVoicesAcrossChannelReuse) {
    // Has to come before open, since SDL reads the variable when it starts its audio. Being
    // declared first, it is also restored last, after the mixer is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto mixer = MixerBackend::open(1, &error);
    ASSERT_NE(mixer, nullptr) << error;
    AudioClip clip = silence("hum", 0.25f);
    // Looped, because the dummy device uses up sound in real time and a cue of 0.25 seconds could
    // otherwise end between two checks on a slow machine.
    VoiceId first = mixer->play(clip, 0.5f, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(mixer->alive(first));
    mixer->pause(first);
    EXPECT_TRUE(mixer->alive(first));  // a paused channel still holds its sound
    mixer->stop(first);
    EXPECT_FALSE(mixer->alive(first));

    // The freed channel is taken by the next sound; the old voice must not claim it.
    VoiceId second = mixer->play(clip, 0.5f, true);
    EXPECT_TRUE(mixer->alive(second));
    EXPECT_FALSE(mixer->alive(first));
    // A stop with the old id must do nothing; if ids were plain channel numbers, this would
    // silence the second sound.
    mixer->stop(first);
    EXPECT_TRUE(mixer->alive(second));

    std::vector<VoiceId> voices;
    // One channel is already held by second, so of kChannels further sounds all but the last find
    // room, and that one gets 0, the id that means no voice.
    for (int i = 0; i < MixerBackend::kChannels; ++i) voices.push_back(mixer->play(clip, 1, true));
    EXPECT_EQ(voices.back(), 0u);  // every channel busy: dropped, nothing cut short
    EXPECT_TRUE(mixer->alive(second));
}

// ---- streamed music ----

namespace {

const fs::path kBuiltMusic = fs::path(test_paths::assets) / "sound" / "bgm.ogg";
// The synthesiser's output the build encoded it from.
const fs::path kMusicPcm = fs::path(test_paths::assets) / ".." / "music-pcm" / "bgm.wav";

}  // namespace

// Vorbis is lossy, so the samples themselves cannot be compared. Rate, channels and frame count
// have to survive the encoding exactly, and the PCM input supplies the expected values.
TEST(OggVorbisInfo, ReadsTheRateChannelsAndLengthOfTheEncodedMusic) {
    std::string error;
    auto info = read_ogg_vorbis_info(read_bytes(kBuiltMusic), &error);
    ASSERT_TRUE(info) << error;
    auto pcm = decode_wav(read_bytes(kMusicPcm), "bgm", &error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(info->sample_rate, pcm->sample_rate);
    EXPECT_EQ(info->channels, pcm->channels);
    EXPECT_EQ(info->frames, pcm->frames()) << "the length of what was encoded, to the frame";
}

/// Sets the checksum of the page at `at` to what its bytes sum to (bit by bit, as the format
/// defines it), so that a change made on purpose reads as the page's own.
void reseal_page(std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Byte 26 of an Ogg page header gives the number of segments, and the table after the 27 fixed
    // bytes gives their sizes. Three segments of 255, 255 and 10 make a page of 27 + 3 + 520 = 550
    // bytes.
    const std::size_t segments = bytes[at + 26];
    std::size_t end = at + 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) end += bytes[at + 27 + i];
    // The checksum is defined over the page with its own four bytes set to zero, so they are
    // cleared before the sum is taken.
    for (std::size_t i = 22; i < 26; ++i) bytes[at + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = at; i < end; ++i) {
        // Ogg's CRC starts at zero, takes the highest bit first and has no final inversion, so the
        // common zlib crc32 gives other values and cannot replace this loop.
        crc ^= std::uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    // Stored lowest byte first, as Ogg keeps its numbers.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

/// Where each page of `bytes` starts.
std::vector<std::size_t> page_starts(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::size_t> starts;
    // Jumps from page to page by the lengths in the headers, without looking for the page mark or
    // checking that the table lies within the data. Pass it a whole file only, as the test below
    // does with the untouched music.
    for (std::size_t at = 0; at + 27 <= bytes.size();) {
        starts.push_back(at);
        const std::size_t segments = bytes[at + 26];
        std::size_t length = 0;
        for (std::size_t i = 0; i < segments; ++i) length += bytes[at + 27 + i];
        at += 27 + segments + length;
    }
    return starts;
}

TEST(OggVorbisInfo, RejectsWhatIsNotWholeOggVorbisAndSaysWhatIsWrong) {
    const std::vector<std::uint8_t> music = read_bytes(kBuiltMusic);
    ASSERT_GT(music.size(), 4096u);
    const std::vector<std::size_t> pages = page_starts(music);
    // The cases index pages up to pages[3] and need that one not to be the last, hence more than
    // four.
    ASSERT_GT(pages.size(), 4u);
    // Each case begins with a fresh copy of the good file, so it holds just one kind of damage and
    // the error can be matched exactly.
    auto changed = [&](auto change) {
        std::vector<std::uint8_t> bytes = music;
        change(bytes);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    // Messages count pages from 1, so pages[1] is "page 2". The codec case alters the first letter
    // of "vorbis" in the first packet and reseals the page; without that the checksum would fail
    // first and the codec check would not be reached. The cut between pages leaves only whole
    // pages behind, so no checksum can reveal it.
    const Case cases[] = {
        {"a WAV", read_bytes(kMusicPcm), "not an Ogg file"},
        {"cut in a page", changed([](auto& b) { b.resize(b.size() - 100); }), "cut short: its last page is incomplete"},
        {"cut between pages", changed([&](auto& b) { b.resize(pages.back()); }), "cut short: it stops before its last page"},
        {"another codec", changed([](auto& b) { b[28 + 1] = 'X', reseal_page(b, 0); }), "not Ogg Vorbis"},
        {"a byte changed in the second page", changed([&](auto& b) { b[pages[1] + 40] ^= 0x10; }),
         "damaged: page 2 fails its checksum"},
        {"garbage after the first pages, the size kept",
         changed([&](auto& b) { std::fill(b.begin() + pages[3] + 100, b.end(), 0x5a); }), "damaged: page 4 fails its checksum"},
        {"a byte between two pages", changed([&](auto& b) { b.insert(b.begin() + pages[2], 'x'); }),
         "damaged: byte " + std::to_string(pages[2]) + " is not the start of a page"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(read_ogg_vorbis_info(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // However short the cut, it is told (and read within bounds).
    for (std::size_t length = 0; length < music.size(); length += 997)
        EXPECT_FALSE(read_ogg_vorbis_info(std::span(music).first(length))) << "cut to " << length << " bytes";
}

TEST(AudioSystem, MusicIsStreamedFromItsOggFileAndCuesComeFromWav) {
    TempDir assets;
    fs::create_directories(assets.path() / "sound");
    // Copied under another name, so the clip is found by its file name and not by anything inside
    // the file.
    fs::copy_file(kBuiltMusic, assets.path() / "sound" / "tune.ogg");
    synth::SoundRecipe recipe = synth::parse_sound("length 0.2\nvoice sine\n  freq 660\n");
    ASSERT_TRUE(synth::write_wav((assets.path() / "sound" / "pop.wav").string(), synth::render_sound(recipe)));
    World world(quiet());
    world.audio().set_asset_dir(assets.path().string());

    const AudioClip* tune = world.audio().clip("tune");
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(tune->streamed());
    EXPECT_TRUE(tune->samples.empty()) << "nothing decoded ahead";
    EXPECT_EQ(tune->stream_file, (assets.path() / "sound" / "tune.ogg").string());
    // The length is known although no samples are held, and it equals that of the PCM the track
    // was encoded from.
    EXPECT_EQ(tune->frames(), decode_wav(read_bytes(kMusicPcm), "bgm")->frames());
    const AudioClip* pop = world.audio().clip("pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(pop->streamed());
    EXPECT_FLOAT_EQ(pop->length(), 0.2f);

    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the clip is asked for. The text begins with Ogg's mark but is 22 bytes long, less than the
    // 27 of a page header.
    std::ofstream(assets.path() / "sound" / "broken.ogg") << "OggS but nothing after";
    EXPECT_EQ(world.audio().clip("broken"), nullptr);
    EXPECT_EQ(log_lines_containing(world, "broken.ogg cannot be played (not an Ogg file)"), 1u);
}

TEST(MixerBackend, PlaysStreamedMusicOneTrackAtATimeBesideTheCues) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto mixer = MixerBackend::open(1, &error);
    ASSERT_NE(mixer, nullptr) << error;
    auto info = read_ogg_vorbis_info(read_bytes(kBuiltMusic));
    ASSERT_TRUE(info);
    // Empty samples together with a file path make this a streamed clip. The frame count has to be
    // given, since there are no samples to count.
    AudioClip music{"bgm", info->sample_rate, info->channels, {}, kBuiltMusic.string(), info->frames};
    AudioClip cue = silence("hum", 0.25f);

    VoiceId first = mixer->play(music, 0.5f, false);
    ASSERT_NE(first, 0u) << Mix_GetError();
    // Looped so that it is sure to be sounding at the last check, which shows that music coming
    // and going leaves the cue channels alone.
    VoiceId hum = mixer->play(cue, 1, true);
    EXPECT_TRUE(mixer->alive(first));
    mixer->pause(first);
    EXPECT_TRUE(mixer->alive(first)) << "paused music still holds the stream";
    mixer->resume(first);

    // SDL_mixer plays one music stream at a time, so starting a second track ends the first and
    // its id has to be reported as over.
    VoiceId second = mixer->play(music, 0.5f, false);
    ASSERT_NE(second, 0u);
    EXPECT_FALSE(mixer->alive(first)) << "the new track took the stream over";
    EXPECT_TRUE(mixer->alive(second));
    // The id belongs to the replaced track. Halting the music without comparing ids would stop the
    // new one here.
    mixer->stop(first);
    EXPECT_TRUE(mixer->alive(second)) << "stopping a track that is over leaves the playing one";
    mixer->stop(second);
    EXPECT_FALSE(mixer->alive(second));
    EXPECT_TRUE(mixer->alive(hum)) << "the cues' channels are not the music's";

    // The clip looks complete and claims one second of frames, so the missing file shows only when
    // play tries to open it; the answer is the id 0.
    AudioClip gone{"gone", 44100, 1, {}, "/nonexistent/gone.ogg", 44100};
    EXPECT_EQ(mixer->play(gone, 1, false), 0u);
}

// ---- the synthesiser ----

TEST(SynthRecipe, ErrorsNameTheirLine) {
    struct Case {
        bool music;
        const char* text;
        // Counted from 1, with blank lines and comments included. What is found missing only at
        // the end of the text, such as a voice or a song line, is reported at the last line.
        int line;
        const char* says;
    };
    // A track may have fewer steps than its pattern if they divide it evenly: one or four fit into
    // 16, three do not. The recipes that test a later error rely on this to get past the step
    // check.
    const Case cases[] = {
        {false, "voice sine\n  frq 440\n", 2, "unknown key \"frq\""},
        {false, "# a comment\n\npeak 0.5\nvoice sawtooth\n", 4, "unknown waveform"},
        {false, "voice sine\n  env 0.1 0.1 0.5\n", 2, "ATTACK DECAY SUSTAIN RELEASE"},
        {false, "voice sine\n  freq 440 220\n", 2, "HZ [-> HZ [SECONDS]]"},
        {false, "voice sine\n  volume loud\n", 2, "expected a number"},
        {false, "voice square\n  duty 1.5\n", 2, "between 0.01 and 0.99"},
        {false, "voice sine\nlength 0.2\n", 2, "before the first voice"},
        {false, "peak 0.5\n# no voice\n", 2, "at least one voice"},
        {true, "tempo 120\ninstrument bass\n", 2, "NAME WAVEFORM"},
        {true, "instrument bass sine\npattern a\n  lead c4\n", 3, "names no instrument"},
        {true, "instrument bass sine\npattern a\n  bass c4 . .\n", 3, "3 steps do not fit the pattern's 16"},
        {true, "instrument bass sine\npattern a\n  bass . - . .\n", 3, "\"-\" at step 2 has no note to hold"},
        {true, "instrument bass sine\npattern a\n  bass h4 . . .\n", 3, "\"h4\" is not a note"},
        {true, "instrument bass sine\npattern a\n  bass c4\nsong a b\n", 4, "no pattern named \"b\""},
        {true, "instrument bass sine\ntempo 90\n", 2, "before the first instrument"},
        {true, "instrument bass sine\npattern a\n  bass c4\n", 3, "needs a \"song\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.music ? (void)synth::parse_music(c.text) : (void)synth::parse_sound(c.text);
            // Reached only when parsing did not throw, so a faulty recipe that is accepted counts
            // as a failure.
            ADD_FAILURE() << "parsed without an error";
        } catch (const synth::ParseError& e) {
            EXPECT_EQ(e.line(), c.line);
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
    }
}

TEST(SynthRecipe, ReadsNotesHoldsChordsAndHits) {
    EXPECT_FLOAT_EQ(synth::note_frequency("a4"), 440.0f);
    // C4 lies nine semitones below A4: 440 × 2^(-9/12) = 261.63.
    EXPECT_NEAR(synth::note_frequency("c4"), 261.63f, 0.01f);
    // The first b is the note and the second the flat, so this is the same key as a sharp. Below,
    // a lone "b" has no octave, and 0 is the answer for what is not a note.
    EXPECT_FLOAT_EQ(synth::note_frequency("bb3"), synth::note_frequency("a#3"));
    EXPECT_EQ(synth::note_frequency("b"), 0.0f);

    synth::MusicRecipe m = synth::parse_music(
        "steps 2\nbars 1\ninstrument pad sine\npattern a\n  pad c4+e4 - | X . x .  . .  # a bar line is not a step\nsong a a\n");
    ASSERT_EQ(m.patterns[0].tracks.size(), 1u);
    const synth::Track& t = m.patterns[0].tracks[0];
    // The chord takes step 0, "-" step 1, X step 2 and x step 4; with the dots that makes 8. The
    // four notes are c4, e4 and the two hits, since a chord is stored as separate notes.
    EXPECT_EQ(t.steps, 8);
    ASSERT_EQ(t.notes.size(), 4u);
    EXPECT_EQ(t.notes[0].steps, 2);  // the chord is held for a second step, both its notes
    EXPECT_EQ(t.notes[1].steps, 2);
    EXPECT_EQ(t.notes[2].step, 2);
    EXPECT_EQ(t.notes[2].freq, 0.0f);  // a hit at the instrument's own pitch
    // A capital X is a stronger hit than a small x.
    EXPECT_GT(t.notes[2].accent, t.notes[3].accent);
    // The song is kept as indexes into the patterns, so playing "a" twice gives 0 twice.
    EXPECT_EQ(m.song, (std::vector<int>{0, 0}));
}

TEST(Synth, WritesClipsOfTheRecipesLengthAtTheEnginesRate) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<float> samples;
        std::size_t frames;
        float peak;
    };
    // A given length wins over the voice: the first cue would hold for 0.5 seconds but stops at
    // 0.25, which is 11025 frames. Without one the last fade decides: 0.1 + 0.05 + 0.05 = 0.2
    // seconds, 8820 frames. The second recipe names no peak and is expected to reach 0.5.
    Case cases[] = {
        {"cue", synth::render_sound(synth::parse_sound("length 0.25\npeak 0.5\nvoice square\n  freq 880 -> 440\n  hold 0.5\n")),
         11025, 0.5f},
        // Until the last voice has faded: the second starts at 0.1, holds 0.05 and releases 0.05.
        {"faded",
         synth::render_sound(
             synth::parse_sound("voice noise\n  hold 0.05\nvoice sine\n  start 0.1\n  hold 0.05\n  env 0 0 1 0.05\n")),
         8820, 0.5f},
        // Two one-bar patterns at 120 beats a minute: four seconds exactly.
        {"loop",
         synth::render_music(synth::parse_music(
             "tempo 120\nsteps 2\npeak 0.4\ninstrument kick sine\n  freq 150 -> 45 0.08\npattern a\n  kick x .\nsong a a\n")),
         176400, 0.4f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir.path() / (std::string(c.name) + ".wav");
        ASSERT_TRUE(synth::write_wav(file.string(), c.samples));
        std::vector<std::uint8_t> bytes = read_bytes(file);
        std::string error;
        auto clip = decode_wav(bytes, c.name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sample_rate, 44100);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->frames(), c.frames);
        int loudest = 0;
        // Widened to int first, because the magnitude of -32768 does not fit into 16 bits.
        for (std::int16_t s : clip->samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        // The loudest sample should sit at the recipe's peak; the tolerance of 0.001 is about 33
        // of the 32767 levels and absorbs rounding to 16 bits.
        EXPECT_NEAR(loudest / 32767.0f, c.peak, 0.001f);
    }
}

TEST(Synth, NotesRingingPastTheLoopsEndSoundAtItsStart) {
    // One long note on the last step, and nothing else: its tail must wrap to the start.
    auto samples = synth::render_music(synth::parse_music(
        "tempo 120\nsteps 1\ninstrument bell sine\n  freq 440\n  env 0 0 1 1.0\npattern a\n  bell . . . x\nsong a\n"));
    // One bar of four beats at 120 a minute is two seconds. The note starts on the last of four
    // steps, at 1.5, and its fade alone takes 1.0, so it runs beyond the end; the length must stay
    // at 88200 all the same.
    ASSERT_EQ(samples.size(), 88200u);
    float start = 0;
    // The first 4410 samples are a tenth of a second, where no note begins, so anything heard
    // there comes from the wrapped tail.
    for (std::size_t i = 0; i < 4410; ++i) start = std::max(start, std::fabs(samples[i]));
    EXPECT_GT(start, 0.1f);
    // This voice would last from 0.4 to 0.9 seconds but is cut at 0.5, and none of the remainder
    // may turn up in the first sample.
    auto plain = synth::render_sound(synth::parse_sound("length 0.5\nvoice sine\n  start 0.4\n  hold 0.5\n"));
    EXPECT_EQ(plain[0], 0.0f);  // a cue that does not loop just ends
}

TEST(WavDecoding, RejectsWhatTheEngineCannotPlay) {
    std::string error;
    // A valid RIFF start whose form type is AVI instead of WAVE, so checking the first four bytes
    // alone would not be enough.
    const std::uint8_t junk[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '};
    EXPECT_FALSE(decode_wav(junk, "junk", &error));
    EXPECT_EQ(error, "not a WAV file");

    TempDir dir;
    fs::path file = dir.path() / "short.wav";
    ASSERT_TRUE(synth::write_wav(file.string(), std::vector<float>(100, 0.1f)));
    std::vector<std::uint8_t> bytes = read_bytes(file);
    // In a plain PCM header the bits per sample stand at bytes 34 and 35, low byte first, so this
    // one byte changes the format and leaves the rest intact.
    bytes[34] = 8;  // claims 8-bit samples
    EXPECT_FALSE(decode_wav(bytes, "short", &error));
    EXPECT_EQ(error, "not 16-bit PCM");
    // Put back to 16 so that the format check passes and the next failure can come only from the
    // missing bytes.
    bytes[34] = 16;
    // The header still announces 200 bytes for the 100 samples while only 190 are left; the
    // decoder has to refuse, not read past the end or return a shorter clip.
    bytes.resize(bytes.size() - 10);  // the data chunk is cut short
    EXPECT_FALSE(decode_wav(bytes, "short", &error));
    EXPECT_EQ(error, "truncated chunk");
}

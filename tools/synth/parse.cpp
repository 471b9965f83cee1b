// Both recipe forms are line based: a line is a key and its arguments, a word starting with "#"
// begins a comment, and a block header ("voice", "instrument", "pattern") gathers the lines after
// it until the next header. Every mistake names its line, so a recipe can be fixed from the build
// log alone.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "tools/synth/recipe.h"

namespace synth {

namespace {

// One recipe line cut into words. The words are views into the text given to split_lines, so a
// Line must not outlive that text; names a recipe keeps are copied into strings. key() reads
// words[0] unchecked, which holds because split_lines drops lines without words.
struct Line {
    int number;
    std::vector<std::string_view> words;

    std::string_view key() const { return words[0]; }
    std::size_t args() const { return words.size() - 1; }
    std::string_view arg(std::size_t i) const { return words[i + 1]; }
    [[noreturn]] void fail(const std::string& message) const { throw ParseError(number, message); }

    // Call this, or test args() by hand, before reading arguments: arg() does no bounds check. The
    // usage text completes the sentence "KEY takes ...".
    void expect_args(std::size_t min, std::size_t max, std::string_view usage) const {
        if (args() < min || args() > max) fail("\"" + std::string(key()) + "\" takes " + std::string(usage));
    }
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "0.5s". It also reads "inf" and "nan", which isfinite turns away; a nan would otherwise pass
    // the range check, since both of its comparisons are false.
    float number_at(std::size_t i) const {
        std::string_view w = arg(i);
        float value = 0;
        auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
        if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
            fail("expected a number, got \"" + std::string(w) + "\"");
        return value;
    }
    /// A number in [min, max].
    float number_at(std::size_t i, float min, float max) const {
        float value = number_at(i);
        if (value < min || value > max)
            fail("\"" + std::string(key()) + "\" must lie between " + format(min) + " and " + format(max) + ", got " +
                 std::string(arg(i)));
        return value;
    }
    // Goes through float, so "4" and "4.0" both give 4 while "4.5" fails. The range is checked
    // before the cast, so the cast cannot overflow.
    int whole_at(std::size_t i, int min, int max) const {
        float value = number_at(i, static_cast<float>(min), static_cast<float>(max));
        if (value != std::floor(value)) fail("\"" + std::string(key()) + "\" takes a whole number, got " + std::string(arg(i)));
        return static_cast<int>(value);
    }
    // to_string writes six decimals: 0.01 becomes "0.010000" and is cut to "0.01". For 20000 the
    // cutting stops at the decimal point, which keeps the number's own zeros, and then the bare
    // point goes too.
    static std::string format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }
};

// Stands in as the maximum for times in seconds that have no practical limit, since the checked
// number_at needs both bounds; the minimum of 0 passed with it still refuses negative times.
constexpr float kForever = 1e9f;

// Blank and comment lines yield no Line but are still counted, so the numbers match what an editor
// shows. A carriage return counts as white space, so CR LF files read the same.
std::vector<Line> split_lines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    // A final newline leaves the text empty and ends the loop without an extra line; the test for
    // 0 merely lets an empty text through once.
    while (!text.empty() || number == 0) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        Line line{number, {}};
        std::size_t at = 0;
        while (true) {
            at = raw.find_first_not_of(" \t\r", at);
            // A comment begins a word, so that sharps ("f#4") are notes, not comments.
            if (at == std::string_view::npos || raw[at] == '#') break;
            // For the last word stop is npos: substr clamps the oversized length to the end of the
            // line, and the next search, starting at npos, finds nothing.
            std::size_t stop = raw.find_first_of(" \t\r", at);
            line.words.push_back(raw.substr(at, stop - at));
            at = stop;
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
    }
    return lines;
}

// Gives a line to errors about something the whole recipe lacks. "a\nb" and "a\nb\n" both count 2
// lines, and an empty text counts 1.
int last_line(std::string_view text) {
    int n = 1;
    for (char c : text) n += c == '\n';
    return text.ends_with('\n') ? n - 1 : n;
}

Wave parse_wave(const Line& line, std::size_t i) {
    static constexpr std::array<std::pair<std::string_view, Wave>, 5> waves{{{"sine", Wave::Sine},
                                                                             {"square", Wave::Square},
                                                                             {"saw", Wave::Saw},
                                                                             {"triangle", Wave::Triangle},
                                                                             {"noise", Wave::Noise}}};
    for (auto [name, wave] : waves)
        if (line.arg(i) == name) return wave;
    line.fail("unknown waveform \"" + std::string(line.arg(i)) + "\" (sine, square, saw, triangle or noise)");
}

/// The keys every tone understands; false when `line` is not one of them.
bool parse_tone_key(const Line& line, Tone& tone) {
    std::string_view key = line.key();
    if (key == "freq") {
        // freq 880 | freq 880 -> 220 | freq 880 -> 220 0.05
        if (line.args() != 1 && line.args() != 3 && line.args() != 4) line.fail("\"freq\" takes HZ [-> HZ [SECONDS]]");
        // The minimum of 1 keeps 0 free for its meaning in Tone: no pitch given here, no slide in
        // freq_end.
        tone.freq = line.number_at(0, 1, 20000);
        if (line.args() >= 3) {
            if (line.arg(1) != "->") line.fail("expected \"->\" between the two frequencies");
            tone.freq_end = line.number_at(2, 1, 20000);
        }
        if (line.args() == 4) tone.slide = line.number_at(3, 0, kForever);
    } else if (key == "duty") {
        line.expect_args(1, 1, "one part of the period, between 0 and 1");
        // At 0 or 1 the wave would stay on one level for the whole period and sound no pitch, so
        // both ends are shut out.
        tone.duty = line.number_at(0, 0.01f, 0.99f);
    } else if (key == "env") {
        line.expect_args(4, 4, "ATTACK DECAY SUSTAIN RELEASE");
        // The order must match the fields of Envelope. Braces evaluate from left to right, so with
        // several bad numbers the leftmost is the one reported.
        tone.env = {line.number_at(0, 0, kForever), line.number_at(1, 0, kForever), line.number_at(2, 0, 1),
                    line.number_at(3, 0, kForever)};
    } else if (key == "volume") {
        line.expect_args(1, 1, "one level");
        tone.volume = line.number_at(0, 0, 4);
    } else if (key == "lowpass" || key == "highpass") {
        line.expect_args(1, 1, "one corner frequency in Hz");
        (key == "lowpass" ? tone.lowpass : tone.highpass) = line.number_at(0, 1, 20000);
    } else if (key == "vibrato") {
        line.expect_args(2, 2, "RATE_HZ DEPTH_SEMITONES");
        tone.vibrato_rate = line.number_at(0, 0, 100);
        tone.vibrato_depth = line.number_at(1, 0, 24);
    } else {
        // The tone is untouched here, so the caller can still try its own keys, such as "hold" or
        // "gate", before it reports an unknown one.
        return false;
    }
    return true;
}

[[noreturn]] void unknown_key(const Line& line, std::string_view where) {
    line.fail("unknown key \"" + std::string(line.key()) + "\"" + std::string(where));
}

}  // namespace

// Reads a lower-case letter, an optional sharp or flat, and an octave from 0 to 9. Every valid
// name gives a frequency above 0, which is why 0 can mark a failure.
float note_frequency(std::string_view name) {
    // Semitones above c, because octaves begin at c while the table is indexed from a.
    static constexpr std::array<int, 7> semitone{9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return 0;
    int note = semitone[static_cast<std::size_t>(name[0] - 'a')];
    std::size_t at = 1;
    // A "b" in second place is a flat only if something follows it. "bb2" is 11 - 1 = 10 semitones
    // above c2, and "cb4" goes below its octave to the pitch of b3.
    if (name[at] == '#')
        ++note, ++at;
    else if (name[at] == 'b' && at + 1 < name.size())
        --note, ++at;
    int octave = 0;
    auto [end, error] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    // from_chars accepts a minus sign, so "c-1" is stopped by the octave check and "c4x" by the
    // check that the whole name was used.
    if (error != std::errc() || end != name.data() + name.size() || at == name.size() || octave < 0 || octave > 9) return 0;
    int midi = 12 * (octave + 1) + note;
    // MIDI note 69 is a4 at 440 Hz, and 12 semitones double the frequency: c4 is 12 * 5 + 0 = 60,
    // nine semitones lower, about 261.6 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// The voice pointer is null until the first header and then marks the newest voice, so it decides
// both which keys are allowed and where they go. It points into a vector that may reallocate, so
// any code that adds a voice must set it again.
SoundRecipe parse_sound(std::string_view text) {
    SoundRecipe recipe;
    Voice* voice = nullptr;
    for (const Line& line : split_lines(text)) {
        std::string_view key = line.key();
        if (key == "voice") {
            line.expect_args(1, 1, "one waveform");
            voice = &recipe.voices.emplace_back();
            voice->tone.wave = parse_wave(line, 0);
        } else if (key == "length" || key == "peak" || key == "loop") {
            if (voice) line.fail("\"" + std::string(key) + "\" is about the whole sound: put it before the first voice");
            if (key == "loop") {
                line.expect_args(0, 0, "no arguments");
                recipe.loop = true;
            } else if (key == "length") {
                line.expect_args(1, 1, "one length in seconds");
                recipe.length = line.number_at(0, 0, 60);
            } else {
                line.expect_args(1, 1, "one level");
                recipe.peak = line.number_at(0, 0.01f, 1);
            }
        } else if (!voice) {
            unknown_key(line, " before the first voice (length, peak, loop or voice)");
        } else if (parse_tone_key(line, voice->tone)) {
        } else if (key == "start" || key == "hold") {
            // parse_tone_key has already stored the tone keys from within the condition above,
            // which is why that branch is empty.
            line.expect_args(1, 1, "one time in seconds");
            (key == "start" ? voice->start : voice->hold) = line.number_at(0, 0, 60);
        } else if (key == "repeat") {
            line.expect_args(2, 2, "COUNT INTERVAL_SECONDS");
            // The count includes the first playing, so 1 means no repetition.
            voice->repeat = line.whole_at(0, 1, 64);
            voice->interval = line.number_at(1, 0, 60);
        } else {
            unknown_key(line, " in a voice");
        }
    }
    if (recipe.voices.empty()) throw ParseError(last_line(text), "a sound needs at least one voice");
    // Without a length render_sound runs until the last release has faded, which leaves no set
    // point to loop at. Writing "length 0" is refused here as well.
    if (recipe.loop && recipe.length == 0) throw ParseError(last_line(text), "a looping sound needs a length");
    return recipe;
}

namespace {

// Turns one pattern line into a track, one step per word. The track joins the pattern only after
// its checks pass, and two lines for the same instrument become two tracks that sound together.
void parse_track(const Line& line, const MusicRecipe& recipe, Pattern& pattern) {
    Track track;
    auto found = std::find_if(recipe.instruments.begin(), recipe.instruments.end(),
                              [&](const Instrument& i) { return i.name == line.key(); });
    if (found == recipe.instruments.end()) unknown_key(line, " in a pattern: it names no instrument defined above");
    // Kept as an index, which stays right when the instruments vector grows or the recipe is
    // moved.
    track.instrument = static_cast<int>(found - recipe.instruments.begin());

    std::size_t held_from = 0;  // first note of the step being held by "-"
    for (std::size_t i = 0; i < line.args(); ++i) {
        std::string_view word = line.arg(i);
        if (word == "|") continue;  // a bar line, for the reader's eye
        // Bar lines were skipped before this, so they take up no step. The number is from 0 here
        // and from 1 in messages.
        int step = track.steps++;
        if (word == ".") {
            // Pointing past the last note leaves nothing to hold, so a "-" after a rest fails just
            // as one at the start of the line does.
            held_from = track.notes.size();
        } else if (word == "-") {
            if (held_from == track.notes.size()) line.fail("\"-\" at step " + std::to_string(step + 1) + " has no note to hold");
            // Lengthens every note of the chord, and held_from stays put so that further holds add
            // up: "c4+e4 - - ." gives two notes of 3 steps in a track of 4.
            for (std::size_t n = held_from; n < track.notes.size(); ++n) ++track.notes[n].steps;
        } else {
            held_from = track.notes.size();
            // "x" is a hit at the instrument's own pitch, "X" an accented one; "c4+e4+g4" a chord.
            std::size_t at = 0;
            // The test is <= so that a trailing "+" is seen: "c4+" yields a last, empty part,
            // which is no note and fails. Without it the stray sign would pass unnoticed.
            while (at <= word.size()) {
                std::size_t plus = std::min(word.find('+', at), word.size());
                std::string_view part = word.substr(at, plus - at);
                // Starts as a full accent with no pitch, which is just what "X" means; "x" lowers
                // the accent and a note name sets the frequency.
                Note note{step, 1, 0, 1};
                if (part == "x")
                    note.accent = 0.7f;
                else if (part != "X" && (note.freq = note_frequency(part)) == 0)
                    line.fail("\"" + std::string(part) +
                              "\" is not a note (c4, f#3, bb2), a hit (x, X), a rest (.) or a hold (-)");
                track.notes.push_back(note);
                at = plus + 1;
            }
        }
    }
    int pattern_steps = recipe.steps_per_pattern();
    // Must come before the remainder below, which would otherwise divide by zero; a line of
    // nothing but bar lines ends up here too.
    if (track.steps == 0) line.fail("an empty line for \"" + std::string(line.key()) + "\"");
    // With the default 1 bar of 4 beats of 4 steps a pattern has 16 steps: a track of 4 plays four
    // times, while one of 6 is refused because 16 % 6 is 4.
    if (track.steps > pattern_steps || pattern_steps % track.steps != 0)
        line.fail(std::to_string(track.steps) + " steps do not fit the pattern's " + std::to_string(pattern_steps) +
                  " (a line repeats to fill its pattern, so its steps must divide it)");
    pattern.tracks.push_back(std::move(track));
}

}  // namespace

// At most one of the instrument and pattern pointers is set, and it tells which block a line
// without a key of its own belongs to. Each points at the newest element of its vector and is set
// again whenever one is added.
MusicRecipe parse_music(std::string_view text) {
    MusicRecipe recipe;
    Instrument* instrument = nullptr;
    Pattern* pattern = nullptr;
    bool in_blocks = false;
    for (const Line& line : split_lines(text)) {
        std::string_view key = line.key();
        if (key == "tempo" || key == "beats" || key == "steps" || key == "bars" || key == "peak") {
            // parse_track checks its steps against the size of a pattern, so beats, steps and bars
            // must not change once blocks have begun.
            if (in_blocks) line.fail("\"" + std::string(key) + "\" is about the whole loop: put it before the first instrument");
            line.expect_args(1, 1, "one number");
            if (key == "tempo")
                recipe.tempo = line.number_at(0, 20, 400);
            else if (key == "beats")
                recipe.beats = line.whole_at(0, 1, 16);
            else if (key == "steps")
                recipe.steps = line.whole_at(0, 1, 16);
            else if (key == "bars")
                recipe.bars = line.whole_at(0, 1, 64);
            else
                recipe.peak = line.number_at(0, 0.01f, 1);
        } else if (key == "instrument") {
            line.expect_args(2, 2, "NAME WAVEFORM");
            if (pattern) line.fail("instruments come before the patterns that play them");
            for (const Instrument& i : recipe.instruments)
                if (i.name == line.arg(0)) line.fail("a second instrument named \"" + std::string(line.arg(0)) + "\"");
            in_blocks = true;
            instrument = &recipe.instruments.emplace_back();
            instrument->name = line.arg(0);
            instrument->tone.wave = parse_wave(line, 1);
        } else if (key == "pattern") {
            line.expect_args(1, 1, "one name");
            for (const Pattern& p : recipe.patterns)
                if (p.name == line.arg(0)) line.fail("a second pattern named \"" + std::string(line.arg(0)) + "\"");
            in_blocks = true;
            // The instrument is tested before the pattern further down, so a pointer left set
            // would take the pattern's tracks for instrument keys.
            instrument = nullptr;
            pattern = &recipe.patterns.emplace_back();
            pattern->name = line.arg(0);
        } else if (key == "song") {
            if (line.args() == 0) line.fail("\"song\" takes the names of patterns, in playing order");
            in_blocks = true;
            instrument = nullptr;
            pattern = nullptr;
            for (std::size_t i = 0; i < line.args(); ++i) {
                // Looks only at patterns defined so far, so a song line must follow the patterns
                // it names. A name may recur, and a second song line adds to the first.
                auto found = std::find_if(recipe.patterns.begin(), recipe.patterns.end(),
                                          [&](const Pattern& p) { return p.name == line.arg(i); });
                if (found == recipe.patterns.end()) line.fail("no pattern named \"" + std::string(line.arg(i)) + "\"");
                recipe.song.push_back(static_cast<int>(found - recipe.patterns.begin()));
            }
        } else if (instrument) {
            if (parse_tone_key(line, instrument->tone)) continue;
            if (key != "gate") unknown_key(line, " in an instrument");
            line.expect_args(1, 1, "one part of the note's length, between 0 and 1");
            instrument->gate = line.number_at(0, 0.01f, 1);
        } else if (pattern) {
            parse_track(line, recipe, *pattern);
        } else {
            unknown_key(line, " (tempo, beats, steps, bars, peak, instrument, pattern or song)");
        }
    }
    // Song entries name existing patterns, so passing this check also means there is a pattern to
    // play and a loop longer than zero steps.
    if (recipe.song.empty()) throw ParseError(last_line(text), "a music loop needs a \"song\" line");
    return recipe;
}

}  // namespace synth

// Sound recipes: what a short text file says a cue or a music loop is made of.
//
// A cue (".sfx") is a few voices mixed together; a music loop (".mus") is instruments playing
// patterns of notes on a step grid. Both share the tone: how one note sounds. The text forms are
// described in tools/synth/README.md; parsing them is `parse_sound` and `parse_music`.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is a level 0..1.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

/// How one note sounds, apart from when and for how long it plays.
struct Tone {
    Wave wave = Wave::Sine;
    /// Hz. 0 means the default: 440 for pitched waves, fresh noise every sample for noise (a
    /// noise frequency holds each random value for one period, which makes it grainy).
    float freq = 0;
    /// Hz the pitch slides to (exponentially), 0 for none; over `slide` seconds, 0 meaning the
    /// whole note.
    float freq_end = 0;
    float slide = 0;
    /// Square waves: the part of each period spent high.
    float duty = 0.5f;
    Envelope env;
    float volume = 1;
    /// One-pole filter corners in Hz, 0 for off.
    float lowpass = 0;
    float highpass = 0;
    /// Hz and semitones.
    float vibrato_rate = 0;
    float vibrato_depth = 0;
};

/// A voice of a cue: a tone held for `hold` seconds from `start`, then released; `repeat` times
/// in all, each `interval` seconds after the one before.
struct Voice {
    Tone tone;
    float start = 0;
    float hold = 0.1f;
    int repeat = 1;
    float interval = 0;
};

struct SoundRecipe {
    /// Seconds; 0 means until the last voice has faded.
    float length = 0;
    /// The loudest sample after mixing, 0..1: the cue is scaled to it.
    float peak = 0.5f;
    /// Rendered so that its end runs straight into its start.
    bool loop = false;
    std::vector<Voice> voices;
};

struct Instrument {
    std::string name;
    Tone tone;
    /// The part of a note's steps it is held before its release.
    float gate = 0.8f;
};

/// One note of a track: at `step` for `steps` steps. A hit at the instrument's own pitch has
/// freq 0.
struct Note {
    int step = 0;
    int steps = 1;
    float freq = 0;
    float accent = 1;
};

/// One instrument's line in a pattern; `steps` long, repeated to fill the pattern.
struct Track {
    int instrument = 0;
    int steps = 0;
    std::vector<Note> notes;
};

struct Pattern {
    std::string name;
    std::vector<Track> tracks;
};

struct MusicRecipe {
    float tempo = 120;  // beats a minute
    int beats = 4;      // a bar
    int steps = 4;      // a beat
    int bars = 1;       // a pattern
    float peak = 0.4f;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    /// Indices into `patterns`, played in order and then from the top again.
    std::vector<int> song;

    int steps_per_pattern() const { return bars * beats * steps; }
    float step_seconds() const { return 60.0f / tempo / static_cast<float>(steps); }
};

/// A recipe that does not parse, with the line (from 1) at fault.
class ParseError : public std::runtime_error {
public:
    ParseError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line), message_(message) {}
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

SoundRecipe parse_sound(std::string_view text);
MusicRecipe parse_music(std::string_view text);

/// Hz of a note name such as "c4", "f#3" or "bb2" (A4 = 440); 0 when it is not one.
float note_frequency(std::string_view name);

}  // namespace synth

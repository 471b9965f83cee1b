// One note of a tone, rendered into a mix: the oscillator, its pitch slide and vibrato, the
// envelope and the filters.
#pragma once

#include <cstdint>
#include <span>

#include "tools/synth/recipe.h"

namespace synth {

/// A small deterministic generator, so the same recipe always renders the same samples.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    /// Uniform in [-1, 1].
    float next();

private:
    std::uint32_t state_;
};

/// Where and how loud a note goes.
struct NoteSpec {
    /// First sample in the mix.
    std::int64_t start = 0;
    /// Seconds held before the release.
    float hold = 0.1f;
    /// Hz at the start and the end of the slide; 0 and 0 take the tone's own.
    float freq = 0;
    float freq_end = 0;
    float gain = 1;
};

/// Seconds from the start of a note to the end of its release.
float note_seconds(const Tone& tone, float hold);

/// Adds the note to `mix`. With `wrap`, samples past the end land at the start again (a loop);
/// without, they are dropped.
void render_note(const Tone& tone, const NoteSpec& note, std::span<float> mix, bool wrap, Noise& noise);

}  // namespace synth

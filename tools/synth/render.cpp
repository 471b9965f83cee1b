/*
 * Turns parsed recipes into sample buffers. Both renderers size the mix first, then have
 * render_note add every note into it, and scale the sum to the recipe's peak last, once the
 * loudest sample is known. Noise starts from fixed seeds and is drawn in playing order, so the
 * same recipe gives the same noise, and reordering the loops changes it.
 */
#include "tools/synth/render.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/tone.h"

namespace synth {

namespace {

std::int64_t to_samples(double seconds) { return static_cast<std::int64_t>(std::llround(seconds * kSampleRate)); }

// Raises quiet mixes as well as lowering loud ones: a loudest sample of 2 with peak 0.5 scales by
// 0.25. Silence returns early to avoid dividing by zero.
void scale_to_peak(std::vector<float>& mix, float peak) {
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::fabs(s));
    if (loudest == 0) return;
    for (float& s : mix) s *= peak / loudest;
}

}  // namespace

std::vector<float> render_sound(const SoundRecipe& recipe) {
    float length = recipe.length;
    if (length == 0)
        for (const Voice& v : recipe.voices)
            length = std::max(length, v.start + v.interval * static_cast<float>(v.repeat - 1) + note_seconds(v.tone, v.hold));
    std::vector<float> mix(static_cast<std::size_t>(std::max<std::int64_t>(1, to_samples(length))));

    std::uint32_t seed = 0x5eed;
    for (const Voice& v : recipe.voices) {
        // Repeats share their voice's generator, so they differ from one another.
        Noise noise(seed++);
        for (int r = 0; r < v.repeat; ++r) {
            NoteSpec note;
            note.start = to_samples(v.start + v.interval * static_cast<float>(r));
            note.hold = v.hold;
            render_note(v.tone, note, mix, recipe.loop, noise);
        }
    }
    scale_to_peak(mix, recipe.peak);
    return mix;
}

std::vector<float> render_music(const MusicRecipe& recipe) {
    double step = recipe.step_seconds();
    int pattern_steps = recipe.steps_per_pattern();
    auto total_steps = static_cast<std::int64_t>(recipe.song.size()) * pattern_steps;
    // Rounded once from the total, so rounding does not add up over steps.
    std::vector<float> mix(static_cast<std::size_t>(to_samples(static_cast<double>(total_steps) * step)));

    Noise noise(0x5eed);
    for (std::size_t s = 0; s < recipe.song.size(); ++s) {
        const Pattern& pattern = recipe.patterns[static_cast<std::size_t>(recipe.song[s])];
        std::int64_t first_step = static_cast<std::int64_t>(s) * pattern_steps;
        for (const Track& track : pattern.tracks) {
            const Instrument& instrument = recipe.instruments[static_cast<std::size_t>(track.instrument)];
            const Tone& tone = instrument.tone;
            for (int repeat = 0; repeat * track.steps < pattern_steps; ++repeat) {
                for (const Note& n : track.notes) {
                    NoteSpec note;
                    note.start = to_samples(static_cast<double>(first_step + repeat * track.steps + n.step) * step);
                    // At tempo 120 with 4 steps a beat, a step is 0.125 s; 2 steps at gate 0.8
                    // hold for 0.2 s, and the release follows.
                    note.hold = static_cast<float>(n.steps * step) * instrument.gate;
                    note.gain = n.accent;
                    if (n.freq > 0) {
                        // A note keeps the instrument's slide, in proportion to its pitch.
                        float own = tone.freq > 0 ? tone.freq : 440;
                        note.freq = n.freq;
                        // An instrument sliding 880 to 220 plays a 440 note down to 220 * 440 /
                        // 880 = 110.
                        note.freq_end = tone.freq_end > 0 ? tone.freq_end * n.freq / own : 0;
                    }
                    render_note(tone, note, mix, true, noise);
                }
            }
        }
    }
    scale_to_peak(mix, recipe.peak);
    return mix;
}

}  // namespace synth

/*
 * Synthesises one note at a time and adds it to a mix shared with other notes. For each sample the
 * pitch, with slide and vibrato, advances a phase; the phase gives the waveform, which then passes
 * the low pass, the high pass and the envelope. Phase and filter state start afresh with each
 * note, while the noise generator belongs to the caller and carries on.
 */
#include "tools/synth/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// Level of the envelope `t` seconds into a note held for `hold` seconds.
float envelope(const Envelope& e, float hold, float t) {
    // Attack and decay of 0 skip their branches, so neither divides by zero.
    auto held = [&](float at) {
        if (at < e.attack) return at / e.attack;
        at -= e.attack;
        if (at < e.decay) return 1 - (1 - e.sustain) * at / e.decay;
        return e.sustain;
    };
    if (t < hold) return held(t);
    if (e.release <= 0) return 0.0f;
    // Fades from the level reached, which avoids a jump: with attack 0.1 and hold 0.05 the release
    // starts at 0.5.
    return std::max(0.0f, held(hold) * (1 - (t - hold) / e.release));
}

/// One-pole smoothing factor for a corner frequency.
float pole(float corner) { return 1 - static_cast<float>(std::exp(-kTwoPi * corner / kSampleRate)); }

}  // namespace

float Noise::next() {
    // xorshift32: plenty for audio noise, and identical on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float note_seconds(const Tone& tone, float hold) { return hold + tone.env.release; }

void render_note(const Tone& tone, const NoteSpec& note, std::span<float> mix, bool wrap, Noise& noise) {
    if (mix.empty()) return;
    float f0 = note.freq > 0 ? note.freq : tone.freq;
    float f1 = note.freq > 0 ? note.freq_end : tone.freq_end;
    // Must be settled before the default of 440 replaces a missing pitch.
    bool white = tone.wave == Wave::Noise && f0 <= 0;
    if (f0 <= 0) f0 = 440;
    float seconds = note_seconds(tone, note.hold);
    float slide = tone.slide > 0 ? tone.slide : seconds;
    auto count = static_cast<std::int64_t>(std::ceil(seconds * kSampleRate));
    auto size = static_cast<std::int64_t>(mix.size());

    double phase = 0;
    // Drawn for every waveform, so even a sine note moves a shared generator on.
    float held = noise.next();
    float low = 0, high = 0;
    float low_k = tone.lowpass > 0 ? pole(tone.lowpass) : 1;
    float high_k = tone.highpass > 0 ? pole(tone.highpass) : 0;
    for (std::int64_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        double freq = f0;
        // Equal times cover equal musical intervals: halfway from 880 to 220 is 440. The min keeps
        // the end pitch once the slide is over.
        if (f1 > 0) freq = f0 * std::pow(static_cast<double>(f1) / f0, std::min(1.0f, t / slide));
        if (tone.vibrato_depth > 0) freq *= std::pow(2.0, tone.vibrato_depth / 12.0 * std::sin(kTwoPi * tone.vibrato_rate * t));
        phase += freq / kSampleRate;
        bool wrapped = phase >= 1;
        // floor, since strong vibrato on a high pitch can pass more than one period per sample.
        phase -= std::floor(phase);

        float p = static_cast<float>(phase), x = 0;
        switch (tone.wave) {
        case Wave::Sine: x = static_cast<float>(std::sin(kTwoPi * phase)); break;
        case Wave::Square: x = p < tone.duty ? 1.0f : -1.0f; break;
        case Wave::Saw: x = 2 * p - 1; break;
        case Wave::Triangle: x = 1 - 4 * std::fabs(p - 0.5f); break;
        case Wave::Noise:
            if (white || wrapped) held = noise.next();
            x = held;
            break;
        }
        // A factor of 1 makes low equal x, so the filter is off.
        low += low_k * (x - low);
        x = low;
        if (high_k > 0) {
            // The high pass is what a low pass of the same corner leaves out.
            high += high_k * (x - high);
            x -= high;
        }

        std::int64_t at = note.start + i;
        // The second remainder handles negative positions: in a mix of 100, -3 lands on 97 and 105
        // on 5.
        if (wrap)
            at = ((at % size) + size) % size;
        else if (at >= size)
            break;
        else if (at < 0)
            continue;
        mix[static_cast<std::size_t>(at)] += x * envelope(tone.env, note.hold, t) * tone.volume * note.gain;
    }
}

}  // namespace synth

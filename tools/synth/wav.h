// 16-bit PCM WAV files, mono at kSampleRate.
#pragma once

#include <span>
#include <string>

namespace synth {

/// Samples in [-1, 1] (clamped beyond). False when the file cannot be written.
bool write_wav(const std::string& path, std::span<const float> samples);

}  // namespace synth

// The logo built into the program rather than shipped beside it: 128 x 64 pixels of ETC1, made at
// build time from the menu's maker's mark art (cmake/logo.cmake).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace built_in_logo {

inline constexpr int kWidth = 128;
inline constexpr int kHeight = 64;
/// Half a byte a pixel.
inline constexpr std::size_t kBytes = 4096;

/// The ETC1 blocks, left to right and top to bottom.
extern const std::array<std::uint8_t, kBytes> kEtc1;

}  // namespace built_in_logo

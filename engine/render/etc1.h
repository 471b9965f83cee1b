// ETC1, the 4-bits-a-pixel RGB compression that every OpenGL ES 2 phone reads natively.
//
// Only decoding lives here: pictures are compressed at build time, and no renderer the engine
// draws through takes compressed pixels (SDL's renderer has no ETC1 texture format, on the desktop
// or on a phone), so a compressed picture is decoded once, when it is applied, into RGBA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::etc1 {

/// One block: 8 bytes for 4 x 4 pixels.
inline constexpr std::size_t kBlockBytes = 8;

/// Bytes of a `width` x `height` picture: its edges are rounded up to whole blocks.
std::size_t encoded_size(int width, int height);

/// The picture as RGBA8 (opaque: ETC1 keeps no alpha), rows top to bottom. Empty when `data` is
/// not `encoded_size` bytes.
std::vector<std::uint8_t> decode_rgba(std::span<const std::uint8_t> data, int width, int height);

}  // namespace engine::etc1

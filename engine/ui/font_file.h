// Whether a font file is whole, before it is used. FreeType opens a font from its first bytes and
// reads the rest as glyphs are drawn, so a file that was cut short or damaged after its header
// opens without complaint and then draws nothing. This reads the file's table directory (of the
// face asked for, in a collection) and checks that every table lies within the file and matches
// its checksum.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::ui {

/// What is wrong with the TrueType or OpenType font (or collection) in `bytes` as face `face`,
/// as a phrase to follow "the font ... is" ("cut short (...)", "damaged (...)", "not a font
/// file"); empty when it is whole. The "head" table's checksum is not held against it (fonts
/// in the wild often get it wrong; its magic number is checked instead).
std::string font_file_fault(std::span<const std::uint8_t> bytes, int face = 0);

}  // namespace engine::ui

#include "engine/ui/font_file.h"

#include <algorithm>
#include <string_view>

namespace engine::ui {

namespace {

std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] << 8 | b[at + 1]); }

/// The sum of a table's big-endian 32-bit words, the last padded with zeros.
std::uint32_t table_checksum(std::span<const std::uint8_t> table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < table.size() ? table[i + k] : 0);
        sum += word;
    }
    return sum;
}

bool is_sfnt_version(std::uint32_t tag) {
    return tag == 0x00010000u || tag == 0x4f54544fu /* OTTO */ || tag == 0x74727565u /* true */;
}

/// A table's tag as it reads ("cvt ", "glyf"), or its number when the tag is not text.
std::string table_name(std::span<const std::uint8_t> tag, std::size_t number) {
    std::string name;
    for (std::uint8_t c : tag) {
        if (c < 0x20 || c > 0x7e) return "table " + std::to_string(number + 1);
        name += static_cast<char>(c);
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name + " table";
}

std::string cut_short(std::size_t size, std::size_t needed) {
    return "cut short (" + std::to_string(size) + " bytes, where its tables need " + std::to_string(needed) + ")";
}

}  // namespace

std::string font_file_fault(std::span<const std::uint8_t> bytes, int face) {
    constexpr std::size_t kHeader = 12, kRecord = 16;
    if (bytes.size() < kHeader) return bytes.empty() ? "empty" : "not a font file";
    std::size_t directory = 0;
    if (be32(bytes, 0) == 0x74746366u /* ttcf */) {
        const std::uint32_t faces = be32(bytes, 8);
        if (face < 0 || static_cast<std::uint32_t>(face) >= faces) return "not a font file with a face " + std::to_string(face);
        const std::size_t offset_at = kHeader + 4 * static_cast<std::size_t>(face);
        if (offset_at + 4 > bytes.size()) return cut_short(bytes.size(), offset_at + 4);
        directory = be32(bytes, offset_at);
        if (directory + kHeader > bytes.size()) return cut_short(bytes.size(), directory + kHeader);
    } else if (face != 0) {
        return "not a font file with a face " + std::to_string(face);
    }
    if (!is_sfnt_version(be32(bytes, directory))) return "not a font file";
    const std::size_t tables = be16(bytes, directory + 4);
    const std::size_t records_end = directory + kHeader + kRecord * tables;
    if (tables == 0) return "not a font file";
    if (records_end > bytes.size()) return cut_short(bytes.size(), records_end);

    // Where the tables end, for a file cut short; then each table against its checksum.
    std::size_t needed = records_end;
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = directory + kHeader + kRecord * t;
        needed = std::max<std::size_t>(needed, std::size_t{be32(bytes, record + 8)} + be32(bytes, record + 12));
    }
    if (needed > bytes.size()) return cut_short(bytes.size(), needed);
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = directory + kHeader + kRecord * t;
        const std::span<const std::uint8_t> tag = bytes.subspan(record, 4);
        const std::span<const std::uint8_t> table = bytes.subspan(be32(bytes, record + 8), be32(bytes, record + 12));
        if (std::string_view(reinterpret_cast<const char*>(tag.data()), 4) == "head") {
            // Its checksum covers a field that makes the whole file's sum come out, which font
            // tools often leave stale; the magic number is the head's own check.
            constexpr std::size_t kMagicAt = 12;
            if (table.size() < kMagicAt + 4 || be32(table, kMagicAt) != 0x5f0f3cf5u) return "damaged (its head table is not one)";
            continue;
        }
        if (table_checksum(table) != be32(bytes, record + 4))
            return "damaged (its " + table_name(tag, t) + " fails its checksum)";
    }
    return {};
}

}  // namespace engine::ui

/*
 * Reads a manifest into entries, checks which of the listed pictures and sounds can be opened, and
 * words the faults for the log. AssetManifest::read drives this: it loads the whole text, parse
 * hands each asset line to add_entry, which fills entries_ and index_ together, and look_for_files
 * then marks what is present. A fault in the manifest does not stop the later steps, so the good
 * entries stay usable. holds_assets stands apart and looks at the folder without reading any
 * manifest.
 */
#include "engine/platform/asset_manifest.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/float_chars.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::optional<std::string> read_text(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    // SDL_RWread gives 0 at the end of the file and on an error alike, so a read that fails part
    // way returns the text so far; nullopt means the file could not be opened.
    for (std::size_t n; (n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0;) text.append(buffer, n);
    SDL_RWclose(file);
    return text;
}

bool file_exists(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    SDL_RWclose(file);
    return true;
}

/// Text a person could have written: UTF-8, with no control character but a tab.
bool is_text(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t') return false;
            if (lead == 0x7f) return false;
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length: 0xE2 >> 4 is 0xe, so three bytes. A
        // stray continuation byte matches none and gives 0, and a sequence running past the end of
        // the line is refused too.
        const std::size_t n = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        if (n == 0 || i + n > line.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xc0) != 0x80) return false;
        i += n;
    }
    return true;
}

/// A file named relative to the folder, and inside it.
bool is_relative_inside(std::string_view file) {
    if (file.empty() || file.front() == '/' || file.front() == '\\') return false;
    const std::filesystem::path path(file);
    // Compared part by part, so "art/a..b.png" passes while "art/../b.png" does not.
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

/// "# end: N assets": the number, or nothing for any other comment.
std::optional<std::size_t> end_count(std::string_view line) {
    constexpr std::string_view head = "# end: ", tail = " assets";
    if (!line.starts_with(head) || !line.ends_with(tail)) return std::nullopt;
    // The two matches may share a space: "# end: assets" has 13 characters against 7 + 7, so the
    // unsigned length wraps, substr clips it to "assets", and the number parse refuses that.
    const std::string_view number = line.substr(head.size(), line.size() - head.size() - tail.size());
    std::size_t count = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    // The parse must use up the whole text between head and tail: "12x" stops at the x and is no
    // count.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) return std::nullopt;
    return count;
}

// The zero byte keeps pairs apart that would otherwise join to the same text, such as "ab" + "c"
// and "a" + "bc". is_text refuses control characters, so no listed kind or name contains one.
std::string key(std::string_view kind, std::string_view name) {
    std::string k(kind);
    k += '\0';
    k += name;
    return k;
}

bool engine_reads(std::string_view kind) { return kind == kPictureKind || kind == kSoundKind || kind == kMusicKind; }

/// What a missing asset of `kind` becomes.
std::string stands_in(std::string_view kind, const std::string& name) {
    if (kind == kPictureKind) return "the picture \"" + name + "\" shows as a magenta box";
    return "the game plays without the " + std::string(kind == kMusicKind ? "music" : "sound") + " \"" + name + "\"";
}

}  // namespace

AssetManifest AssetManifest::read(const std::string& folder) {
    AssetManifest manifest;
    manifest.folder_ = folder;
    if (folder.empty()) return manifest;
    const std::string path = folder + "/" + std::string(kManifestFile);
    const std::optional<std::string> text = read_text(path);
    if (!text) {
        manifest.problem_ = "the asset manifest " + path + " is missing";
        return manifest;
    }
    if (text->empty())
        manifest.problem_ = "is empty";
    else
        manifest.parse(*text);
    if (!manifest.problem_.empty()) manifest.problem_ = "the asset manifest " + path + " " + manifest.problem_;
    manifest.look_for_files();
    return manifest;
}

void AssetManifest::parse(const std::string& text) {
    std::size_t line_number = 0, bad_lines = 0, first_bad = 0;
    std::optional<std::size_t> declared;  // the count the end line gives
    bool after_end = false;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t newline = text.find('\n', from);
        // A last line with no newline after it was cut in the middle: what it says is not to be trusted.
        if (newline == std::string::npos) break;
        std::string_view line(text.data() + from, newline - from);
        from = newline + 1;
        ++line_number;
        // Lines ending in CR LF read the same as those ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bool good = true;
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            // a blank line
        } else if (after_end || !is_text(line)) {
            good = false;
        } else if (line.front() == '#') {
            // Once the count is taken, whatever follows must be blank; even a comment after the
            // end line counts as a bad line.
            if (auto count = end_count(line)) declared = count, after_end = true;
        } else {
            good = add_entry(line);
        }
        if (!good && bad_lines++ == 0) first_bad = line_number;
    }
    // Bad lines are told first because they also upset the count: one bad line among five leaves
    // four entries against an end line of 5, and the line number is the more useful message.
    if (bad_lines > 0) {
        problem_ = bad_lines == 1 ? "has a line that is not an asset (line " + std::to_string(first_bad) + ")"
                                  : "has " + std::to_string(bad_lines) + " lines that are not assets (the first is line " +
                                        std::to_string(first_bad) + ")";
    } else if (!declared) {
        problem_ = "is cut short after line " + std::to_string(line_number) + " (its end line is gone)";
    } else if (*declared != entries_.size()) {
        // entries_ holds a repeated kind and name once, so the count is compared with distinct
        // assets, not with lines.
        problem_ = "lists " + std::to_string(entries_.size()) + " assets where its end line says " + std::to_string(*declared);
    }
}

// Splits on white space, so no field can contain a space. The position stored in index_ is
// entries_.size() before the push, which is where the new entry lands; a repeat leaves both
// containers alone and still returns true.
bool AssetManifest::add_entry(std::string_view line) {
    std::istringstream words{std::string(line)};
    Entry entry;
    std::string density, extra;
    words >> entry.kind >> entry.name >> entry.file;
    // A line of fewer than three words leaves file empty and is refused here.
    if (entry.file.empty() || !is_relative_inside(entry.file)) return false;
    if (words >> density) {
        auto [end, error] = float_from_chars(density.data(), density.data() + density.size(), entry.density);
        const bool a_density = error == std::errc() && end == density.data() + density.size() && entry.density > 0;
        // A fourth word is allowed for pictures alone and must be entirely a number above zero, so
        // "2x" and "0" fail; a fifth word fails the line as well.
        if (entry.kind != kPictureKind || !a_density || words >> extra) return false;
    }
    // The first line of a name holds; a repeat is no fault of the folder's.
    if (index_.emplace(key(entry.kind, entry.name), entries_.size()).second) entries_.push_back(std::move(entry));
    return true;
}

// Kinds the engine does not read are not looked for and keep present at true.
void AssetManifest::look_for_files() {
    for (Entry& e : entries_)
        if (engine_reads(e.kind)) e.present = file_exists(folder_ + "/" + e.file);
}

// index_ holds positions because entries_ may move its elements as it grows. The pointer returned
// points into entries_, so it lasts no longer than the manifest.
const AssetManifest::Entry* AssetManifest::find(std::string_view kind, std::string_view name) const {
    auto it = index_.find(key(kind, name));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void AssetManifest::report(Log& log) const {
    if (!problem_.empty())
        log.warning("assets: " + problem_ +
                    (entries_.empty() ? ": pictures are drawn at their natural size"
                                      : ": pictures it does not list are drawn at their natural size"));
    std::vector<const Entry*> missing;
    // Counts the engine's own kinds, so that "2 of the 40" is measured against pictures and sounds
    // and not against the program's other assets.
    std::size_t listed = 0;
    for (const Entry& e : entries_) {
        if (!engine_reads(e.kind)) continue;
        ++listed;
        if (!e.present) missing.push_back(&e);
    }
    if (missing.empty()) return;
    if (missing.size() == 1) {
        const Entry& e = *missing.front();
        log.warning("assets: " + folder_ + "/" + e.file + " is missing: " + stands_in(e.kind, e.name));
        return;
    }
    // One line however many are gone (a copy that stopped half way); the first few by name.
    constexpr std::size_t kNamed = 3;
    std::string named;
    for (std::size_t i = 0; i < std::min(kNamed, missing.size()); ++i) named += (i ? ", " : "") + missing[i]->file;
    // With five files missing, three are named and "and 2 more" follows.
    if (missing.size() > kNamed) named += " and " + std::to_string(missing.size() - kNamed) + " more";
    log.warning("assets: " + std::to_string(missing.size()) + " of the " + std::to_string(listed) +
                " pictures and sounds the manifest lists are missing from " + folder_ + " (" + named +
                "): pictures show as magenta boxes, sounds are silent");
}

// Any one of the three names is enough, so a folder without a manifest can still qualify. The
// error_code overloads make a failed lookup count as absent instead of throwing.
bool holds_assets(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path path(folder);
    if (!std::filesystem::is_directory(path, ec)) return false;
    for (std::string_view inside : {kManifestFile, kArtFolder, kSoundFolder})
        if (std::filesystem::exists(path / inside, ec)) return true;
    return false;
}

}  // namespace engine

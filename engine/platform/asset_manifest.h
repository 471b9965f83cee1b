// What an asset folder holds, as its manifest says: "manifest.txt" in the folder, one line per
// asset, "KIND NAME FILE" with the file relative to the folder, a picture's line ("art") adding
// its density (pixels per reference pixel), "#" starting a comment, and a last line
// "# end: N assets" by which a whole manifest is told from one that was cut short.
//
// The folder's faults are told once each, in one line: a manifest that is missing, cut short or
// holding lines that are not assets (what it does list is still used, and a picture it does not
// list is drawn at its natural size, a pixel to a reference pixel), and the pictures and sounds it
// lists that are not in the folder (they stand in as magenta boxes or silence, with no further
// line each). A folder is read through SDL's file layer, as its assets are, so that the packaged
// assets of a phone read the same way.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Log;

/// The manifest's name in an asset folder, and the folders of pictures and sounds beside it.
inline constexpr std::string_view kManifestFile = "manifest.txt";
inline constexpr std::string_view kArtFolder = "art";
inline constexpr std::string_view kSoundFolder = "sound";

/// The kinds of asset the engine reads itself: whatever else a manifest lists is the program's.
inline constexpr std::string_view kPictureKind = "art";
inline constexpr std::string_view kSoundKind = "sound";
inline constexpr std::string_view kMusicKind = "music";

class AssetManifest {
public:
    struct Entry {
        std::string kind;
        std::string name;
        /// Relative to the folder.
        std::string file;
        /// A picture's pixels per reference pixel; 0 when the line does not say.
        float density = 0;
        /// False when it is listed and not in the folder (and that has been told).
        bool present = true;
    };

    /// No folder: lists nothing, and has nothing to tell.
    AssetManifest() = default;
    /// Reads the manifest of `folder`, and looks for every picture and sound it lists.
    static AssetManifest read(const std::string& folder);

    const std::string& folder() const { return folder_; }
    /// What is wrong with the manifest itself, naming it ("the asset manifest /a/manifest.txt is
    /// missing"); empty when it is whole.
    const std::string& problem() const { return problem_; }
    const std::vector<Entry>& entries() const { return entries_; }
    /// The asset of `kind` named `name`, or null when the manifest does not list it.
    const Entry* find(std::string_view kind, std::string_view name) const;
    /// Writes what is wrong to `log`, as warnings: a line for the manifest, a line for the
    /// pictures and sounds that are missing. Nothing when all is well.
    void report(Log& log) const;

private:
    void parse(const std::string& text);
    /// Adds the asset a line names; false when the line is not one.
    bool add_entry(std::string_view line);
    void look_for_files();

    std::string folder_;
    std::string problem_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // kind, a zero byte, name -> entry
};

/// True when `folder` is a folder holding a manifest, pictures or sounds: where assets are.
bool holds_assets(const std::string& folder);

}  // namespace engine

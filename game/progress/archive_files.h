// Whole-record file operations in the persistent data folder.
//
// No failure throws: a save reports whether it was written, a load of a missing or broken file
// gives nothing, and callers decide what either means (the progress record keeps an unwritten
// change pending, and makes a new game of nothing). Writes go through `DataFolder::write`, so a crash mid-save leaves the old file or the
// new one, never a torn one.
#pragma once

#include <optional>
#include <string_view>

#include "engine/io/data_folder.h"
#include "engine/io/record.h"

class System_Archive {
public:
    /// Replaces the whole file with `data` as compact JSON; false when it could not (the folder
    /// says why), the file then being as it was.
    template <engine::HasFields T>
    static bool Save(engine::DataFolder& folder, std::string_view saveFileName, const T& data) {
        return folder.write(saveFileName, engine::to_json_text(data));
    }

    /// Empty when the file is missing, unreadable or not a JSON object.
    template <engine::HasFields T>
    static std::optional<T> Load(engine::DataFolder& folder, std::string_view saveFileName) {
        std::optional<std::string> text = folder.read(saveFileName);
        if (!text) return std::nullopt;
        return engine::from_json_text<T>(*text);
    }

    static void DeleteSaveFile(engine::DataFolder& folder, std::string_view saveFileName) { folder.remove(saveFileName); }

    static bool SaveFileExists(engine::DataFolder& folder, std::string_view saveFileName) { return folder.exists(saveFileName); }
};

/// The marker file's utilities: the same operations under the older name.
class Archidata_system : public System_Archive {};

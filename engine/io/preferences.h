// Key-value preferences stored in the data folder.
//
// The store is one JSON object in "preferences.json", read on first use and written back whole
// (crash-safely) at every change, so a run that is killed loses nothing. A missing or unreadable
// file is an empty store. Each key holds one type; reading it as another type gives the fallback.
// Setters report whether the change reached the disk: a change that could not be stored still
// holds for the rest of the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace engine {

class DataFolder;

class Preferences {
public:
    /// The folder must outlive the preferences.
    explicit Preferences(DataFolder& folder) : folder_(folder) {}

    static constexpr std::string_view kFileName = "preferences.json";

    int get_int(std::string_view key, int fallback = 0) const;
    bool set_int(std::string_view key, int value);
    float get_float(std::string_view key, float fallback = 0.0f) const;
    bool set_float(std::string_view key, float value);
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    bool set_string(std::string_view key, std::string_view value);

    bool has_key(std::string_view key) const;
    bool delete_key(std::string_view key);
    bool delete_all();

private:
    const json::Value& store() const;
    bool set(std::string_view key, json::Value value);
    bool save();

    DataFolder& folder_;
    mutable std::optional<json::Value> store_;  // loaded on first use
};

}  // namespace engine

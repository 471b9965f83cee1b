// Key-value preferences stored in the data folder.
#pragma once

namespace engine {

class DataFolder;

class Preferences {
public:
    explicit Preferences(DataFolder& folder) : folder_(folder) {}

private:
    DataFolder& folder_;
};

}  // namespace engine

// The original-to-copy map built while a template is cloned.
#pragma once

#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

class RemapTable {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    /// The copy of `original`, or null when it lies outside the cloned tree.
    Object* find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine

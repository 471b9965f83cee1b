/*
 * Keeps one JSON object in memory and serves typed reads and writes from it. Getters look a key up
 * through store() and check its kind before converting; setters go through set(), which changes
 * the copy and then rewrites the file with save(). The change is not rolled back when the write
 * fails.
 */
#include "engine/io/preferences.h"

#include <limits>

#include "engine/io/data_folder.h"

namespace engine {

const json::Value& Preferences::store() const {
    if (!store_) {
        std::optional<std::string> text = folder_.read(kFileName);
        std::optional<json::Value> parsed = text ? json::parse(*text) : std::nullopt;
        // A failed parse or a root such as [1] becomes an empty object, which is kept, so the next
        // save replaces the file's old text.
        store_ = parsed && parsed->is_object() ? std::move(*parsed) : json::Value::object();
    }
    return *store_;
}

// Dereferences store_, so callers must fill it first, by store() or by assignment.
bool Preferences::save() { return folder_.write(kFileName, json::write(*store_)); }

bool Preferences::set(std::string_view key, json::Value value) {
    store();
    store_->set(std::string(key), std::move(value));
    return save();
}

int Preferences::get_int(std::string_view key, int fallback) const {
    const json::Value* v = store().find(key);
    if (!v || v->kind() != json::Value::Kind::Int) return fallback;
    std::int64_t i = v->as_int();
    // Compared before narrowing: with a 32-bit int, 3000000000 gives the fallback, not a wrapped
    // value.
    bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(i) : fallback;
}

bool Preferences::set_int(std::string_view key, int value) { return set(key, json::Value(value)); }

// A float is always written with a fraction or an exponent, so it reads back as a Double and
// stays apart from an integer.
float Preferences::get_float(std::string_view key, float fallback) const {
    const json::Value* v = store().find(key);
    bool is_float = v && (v->kind() == json::Value::Kind::Double || v->kind() == json::Value::Kind::Float);
    return is_float ? v->as_float() : fallback;
}

bool Preferences::set_float(std::string_view key, float value) { return set(key, json::Value(value)); }

std::string Preferences::get_string(std::string_view key, std::string_view fallback) const {
    const json::Value* v = store().find(key);
    return v && v->is_string() ? v->as_string() : std::string(fallback);
}

bool Preferences::set_string(std::string_view key, std::string_view value) { return set(key, json::Value(value)); }

bool Preferences::has_key(std::string_view key) const { return store().find(key) != nullptr; }

bool Preferences::delete_key(std::string_view key) {
    store();
    // When erase returns false, nothing is written and the result is true.
    return !store_->erase(key) || save();
}

bool Preferences::delete_all() {
    store_ = json::Value::object();
    return save();
}

}  // namespace engine

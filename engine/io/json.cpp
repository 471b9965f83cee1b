#include "engine/io/json.h"
namespace engine::json {
void Value::set(std::string key, Value v) {
    for (auto& m : members_)
        if (m.first == key) { m.second = std::move(v); return; }
    members_.emplace_back(std::move(key), std::move(v));
}
const Value* Value::find(std::string_view key) const {
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}
bool Value::operator==(const Value&) const { return false; }
std::optional<Value> parse(std::string_view, ParseError*) { return std::nullopt; }
std::string write(const Value&) { return {}; }
std::string format_float(float) { return {}; }
std::string format_double(double) { return {}; }
}

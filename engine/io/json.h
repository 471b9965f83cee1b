// JSON values, a strict parser and the compact writer used for save records.
//
// The writer's number format is part of the save-file contract: integers in decimal, a 32-bit
// float as the shortest text that reads back as the same float, with ".0" after a whole number
// (1 -> "1.0", 0.8f -> "0.8"); strings as raw UTF-8 with only the characters JSON requires
// escaped. The parser accepts raw UTF-8 and \uXXXX escapes (surrogate pairs included). Objects
// keep their keys in insertion order, since records are written in declaration order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), int_(b) {}
    Value(int i) : kind_(Kind::Int), int_(i) {}
    Value(std::int64_t i) : kind_(Kind::Int), int_(i) {}
    /// A 32-bit float: written in the shortest form that reads back as the same float.
    Value(float f) : kind_(Kind::Float), double_(f) {}
    Value(double d) : kind_(Kind::Double), double_(d) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), string_(s) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}

    static Value array() { Value v; v.kind_ = Kind::Array; return v; }
    static Value object() { Value v; v.kind_ = Kind::Object; return v; }

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_bool() const { return kind_ == Kind::Bool; }
    bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Float || kind_ == Kind::Double; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    bool as_bool() const { return int_ != 0; }
    /// Numbers of any kind; a fractional value is truncated toward zero.
    std::int64_t as_int() const { return kind_ == Kind::Int ? int_ : static_cast<std::int64_t>(double_); }
    double as_double() const { return kind_ == Kind::Int ? static_cast<double>(int_) : double_; }
    const std::string& as_string() const { return string_; }

    // Arrays
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    void push_back(Value v) { items_.push_back(std::move(v)); }

    // Objects (keys in insertion order)
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
    void set(std::string key, Value v);
    const Value* find(std::string_view key) const;

    /// Structural equality; numbers compare by value, and a float against any number compares in
    /// float precision, so a float field holding 0.8f equals the text 0.8.
    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Null;
    std::int64_t int_ = 0;
    double double_ = 0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> members_;
};

struct ParseError {
    std::string message;
    std::size_t offset = 0;
};

/// Parses one JSON document (surrounding white space allowed, nothing else after it).
std::optional<Value> parse(std::string_view text, ParseError* error = nullptr);

/// Compact text: no spaces, no line breaks.
std::string write(const Value& value);

/// The number formats on their own, for texts that show numbers the way the save file does.
std::string format_float(float value);
std::string format_double(double value);

}  // namespace engine::json

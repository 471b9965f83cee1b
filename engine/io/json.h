// JSON values, a strict parser and the compact writer used for save records.
//
// The writer's number format is part of the save-file contract: integers in decimal, a 32-bit
// float as the shortest text that reads back as the same float, with ".0" after a whole number
// (1 -> "1.0", 0.8f -> "0.8"); strings as raw UTF-8 with only the characters JSON requires
// escaped. The parser accepts raw UTF-8 and \uXXXX escapes (surrogate pairs included) and skips
// a leading byte-order mark, which text editors like to add. Objects keep their keys in insertion
// order, since records are written in declaration order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

class Reader;

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, Double, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), int_(b) {}
    Value(int i) : kind_(Kind::Int), int_(i) {}
    Value(std::int64_t i) : kind_(Kind::Int), int_(i) {}
    /// A 32-bit float: written in the shortest form that reads back as the same float.
    Value(float f) : kind_(Kind::Float), double_(f), float_(f) {}
    Value(double d) : kind_(Kind::Double), double_(d), float_(static_cast<float>(d)) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), string_(s) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}

    static Value array() {
        Value v;
        v.kind_ = Kind::Array;
        return v;
    }
    static Value object() {
        Value v;
        v.kind_ = Kind::Object;
        return v;
    }

    /// Parsed numbers are Int when written without fraction or exponent and within 64 bits,
    /// Double otherwise; Float only comes from code that stores a float.
    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_bool() const { return kind_ == Kind::Bool; }
    bool is_number() const { return kind_ == Kind::Int || kind_ == Kind::Float || kind_ == Kind::Double; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    bool as_bool() const { return int_ != 0; }
    /// Numbers of any kind; a fractional value is truncated toward zero, one beyond 64 bits
    /// saturates (outside text must not reach an undefined conversion).
    std::int64_t as_int() const;
    double as_double() const { return kind_ == Kind::Int ? static_cast<double>(int_) : double_; }
    /// The nearest float. Parsed text is read straight as a float: through a double it would be
    /// rounded twice, which misses for a few values (7.038531e-26 among the shortest forms).
    float as_float() const { return kind_ == Kind::Int ? static_cast<float>(int_) : float_; }
    const std::string& as_string() const { return string_; }

    // Arrays
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    void push_back(Value v) { items_.push_back(std::move(v)); }

    // Objects (keys in insertion order)
    const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
    /// Replaces the value of a present key in place, so it keeps its position.
    void set(std::string key, Value v);
    const Value* find(std::string_view key) const;
    /// False when the key was not there.
    bool erase(std::string_view key);

    /// Structural equality; numbers compare by value, and a float against any number compares in
    /// float precision, so a float field holding 0.8f equals the text 0.8. Key order is a property
    /// of the text, not of the value: objects with the same members in another order are equal.
    bool operator==(const Value& o) const;

private:
    friend class Reader;

    Kind kind_ = Kind::Null;
    std::int64_t int_ = 0;
    double double_ = 0;
    float float_ = 0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> members_;
};

struct ParseError {
    std::string message;
    /// Bytes from the start of the text to the fault.
    std::size_t offset = 0;

    /// For the log: "invalid escape at byte 12".
    std::string describe() const { return message + " at byte " + std::to_string(offset); }
};

/// Reads one JSON document a value at a time, so that a text of any size can be taken in without a
/// tree of it: a caller walks objects and arrays member by member, takes the values it wants
/// whole (`value`) and passes over the rest (`skip`), the grammar checked throughout, as `parse`
/// checks it. The first fault stops the reader: every call after it fails, and `error` says where.
class Reader {
public:
    enum class Next { Object, Array, Scalar, End };

    explicit Reader(std::string_view text);

    /// What the next value is, by its first byte (a scalar may still turn out malformed).
    Next peek();
    /// The next value whole.
    std::optional<Value> value();
    /// Checks the next value and passes over it, building nothing.
    bool skip();
    /// Enters the object that is next; then `next_member` until it is false.
    bool enter_object();
    /// The object's next key, with the reader at its value, which the caller must read or skip;
    /// false past its last member (the object is then left) or at a fault.
    bool next_member(std::string& key);
    bool enter_array();
    /// Whether the array has another element, the reader at it; false past the last one.
    bool next_element();
    /// After the document: whether only white space is left (a fault otherwise).
    bool finish();

    bool failed() const { return failed_; }
    const ParseError& error() const { return error_; }
    /// Bytes from the start of the text to where the reader is.
    std::size_t offset() const { return pos_; }
    std::string_view text() const { return text_; }

private:
    bool fail(const char* message, std::size_t at);
    bool at_end() const { return pos_ >= text_.size(); }
    char current() const { return at_end() ? '\0' : text_[pos_]; }
    void skip_space();
    /// Reads the next value into `out`, or only checks it without `out`.
    bool read(Value* out);
    bool enter(char open);
    bool next_in(char close, const char* expected);
    bool literal(std::string_view word);
    bool string(std::string* out);
    bool escape(std::string* out);
    bool number(Value* out);
    bool hex4(std::size_t at, std::uint32_t& out) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    /// Per open object or array: whether its first member is still to come.
    std::vector<bool> first_;
    ParseError error_;
    bool failed_ = false;
};

/// Parses one JSON document (surrounding white space allowed, nothing else after it). Strings
/// must be valid UTF-8 and a \u escape may not leave half a surrogate pair; a key given twice
/// keeps its last value. Nesting deeper than `kMaxDepth` is refused so that hostile text cannot
/// exhaust the stack.
std::optional<Value> parse(std::string_view text, ParseError* error = nullptr);
inline constexpr int kMaxDepth = 256;

/// `text` for a message: whole when it is at most `max_bytes`, else cut there (at a character's
/// edge) and ended with "...".
std::string excerpt(std::string_view text, std::size_t max_bytes = 64);

/// Compact text: no spaces, no line breaks. A string holding bytes that are not UTF-8 has them
/// replaced by U+FFFD, so that what is written always reads back.
std::string write(const Value& value);

/// The number formats on their own, for texts that show numbers the way the save file does.
/// Fixed notation from 1e-6 up to below 1e21, exponent notation outside ("1e-7", "1e21").
std::string format_float(float value);
std::string format_double(double value);

}  // namespace engine::json

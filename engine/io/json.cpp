// The reader is a recursive descent over bytes that reports the first fault with its offset and
// never throws. Numbers are laid out from the shortest round-trip digits that std::to_chars
// gives, so the text does not depend on how a standard library pads fixed notation.
#include "engine/io/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_map>

#include "engine/core/float_chars.h"

namespace engine::json {

namespace {

/// Length of the well-formed UTF-8 sequence at `s[i]`, or 0 when it is not one (overlong forms,
/// surrogates and code points beyond U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view s, std::size_t i) {
    // Returning `unsigned char` keeps bytes from 0x80 up positive where `char` is signed, so the
    // range tests below work.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    // An index past the end counts as a failed continuation, so a sequence cut off by the end of
    // the text yields 0 and is never read beyond it.
    auto continuation = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return k < s.size() && byte(k) >= lo && byte(k) <= hi;
    };
    unsigned lead = byte(i);
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes; a stray
    // continuation byte (0x80 to 0xBF) matches no range and falls to the final 0.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would encode something under U+0800, which fits in two
        // bytes; after ED one above 9F would start the surrogates at U+D800.
        unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned hi = lead == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, lo, hi) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The same idea for four bytes: F0 80 to F0 8F would fall below U+10000, and F4 90 would
        // already be U+110000.
        unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
        unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, lo, hi) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// Expects a valid code point, which `escape` ensures by pairing surrogates first. U+20AC takes the
// three-byte branch: 0xE0|2, 0x80|2, 0x80|0x2C, giving E2 82 AC.
void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

namespace {

/// Finds a key given twice in an object. A scan of the members is quickest for the few keys a
/// record has; past `kScanLimit` keys a hash index takes over, so that a text with many keys
/// parses in time linear in its length rather than quadratic.
struct MemberIndex {
    static constexpr std::size_t kScanLimit = 16;
    // Hash of a key to its position in the members. Positions stay right because members are only
    // appended or replaced in place; it is a multimap because different keys may share a hash.
    std::unordered_multimap<std::size_t, std::size_t> by_hash;
};

void add_member(std::vector<std::pair<std::string, Value>>& members, MemberIndex& index, std::string key, Value member) {
    const std::size_t hash = std::hash<std::string>{}(key);
    if (members.size() < MemberIndex::kScanLimit) {
        for (auto& m : members)
            if (m.first == key) {
                m.second = std::move(member);  // the last value wins, at the first one's place
                return;
            }
    } else {
        // Built once, when a key arrives with 16 members already stored. From then on it holds at
        // least those 16 entries, so being empty reliably means "not built yet".
        if (index.by_hash.empty())
            for (std::size_t i = 0; i < members.size(); ++i) index.by_hash.emplace(std::hash<std::string>{}(members[i].first), i);
        // An equal hash is only a candidate; the key itself is compared before a member is
        // replaced.
        auto [first, last] = index.by_hash.equal_range(hash);
        for (auto it = first; it != last; ++it)
            if (members[it->second].first == key) {
                members[it->second].second = std::move(member);
                return;
            }
        // Must run before the append below, while `size()` is still the position the new member
        // will get.
        index.by_hash.emplace(hash, members.size());
    }
    members.emplace_back(std::move(key), std::move(member));
}

/// For a valid number too far from one for a double: whether it is tiny rather than huge.
bool below_one(std::string_view number) {
    // The text has already passed the grammar in `number`, so an exponent mark is followed by at
    // least one digit and `e.front()` is valid.
    std::size_t e_pos = number.find_first_of("eE");
    std::string_view mantissa = number.substr(0, e_pos);
    long long exponent = 0;
    if (e_pos != std::string_view::npos) {
        std::string_view e = number.substr(e_pos + 1);
        bool negative = e.front() == '-';
        if (e.front() == '+' || e.front() == '-') e.remove_prefix(1);
        // Digits beyond what a long long holds only make the exponent more extreme.
        for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // Without a point, the mantissa's end stands in for it. A leading minus shifts `point` and
    // `lead` alike, so it does not affect their distance.
    std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    std::size_t lead = mantissa.find_first_of("123456789");
    // Decimal exponent of the leading nonzero digit.
    long long magnitude = lead < point ? static_cast<long long>(point - lead) - 1 : -static_cast<long long>(lead - point);
    // "0.00123e-400" has its point at 1 and its first nonzero digit at 4, so the magnitude is -3
    // and the sum -403: tiny. "12.5e400" gives 1 + 400: huge.
    return magnitude + exponent < 0;
}

}  // namespace

Reader::Reader(std::string_view text) : text_(text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // The mark is stepped over, not cut off, so fault offsets still count from the true start of
    // the text.
    if (text_.starts_with(bom)) pos_ = bom.size();
}

bool Reader::fail(const char* message, std::size_t at) {
    // Only the first fault is kept, since later ones would merely follow from it. The constant
    // false lets callers write `return fail(...)`.
    if (!failed_) error_ = ParseError{message, at};
    failed_ = true;
    return false;
}

void Reader::skip_space() {
    while (!at_end() && (current() == ' ' || current() == '\t' || current() == '\n' || current() == '\r')) ++pos_;
}

Reader::Next Reader::peek() {
    if (failed_) return Next::End;
    skip_space();
    switch (current()) {
    case '{': return Next::Object;
    case '[': return Next::Array;
    // `current()` gives '\0' both at the end and for a real zero byte, so `at_end()` has to tell
    // them apart. A real one is reported as a scalar and refused when read.
    case '\0': return at_end() ? Next::End : Next::Scalar;
    default: return Next::Scalar;
    }
}

std::optional<Value> Reader::value() {
    Value out;
    // An empty optional means a fault; a JSON null comes back as a present Value of kind Null.
    if (!read(&out)) return std::nullopt;
    return out;
}

bool Reader::skip() { return read(nullptr); }

bool Reader::enter_object() { return enter('{'); }
bool Reader::enter_array() { return enter('['); }
bool Reader::next_member(std::string& key) {
    // False here is either the closing brace or a fault; a caller tells them apart with
    // `failed()`.
    if (!next_in('}', "expected ',' or '}'")) return false;
    skip_space();
    // This also refuses a trailing comma: in {"a":1,} `next_in` accepts the comma, and the brace
    // found here is not a key.
    if (current() != '"') return fail("expected a string key", pos_);
    // `string` appends, and `read` passes back a key it has moved from, so the key has to be
    // emptied first.
    key.clear();
    if (!string(&key)) return false;
    skip_space();
    if (current() != ':') return fail("expected ':' after a key", pos_);
    ++pos_;
    return true;
}
// A trailing comma passes here, since `next_in` does not look beyond it; the read that follows
// then fails on the bracket as an invalid value.
bool Reader::next_element() { return next_in(']', "expected ',' or ']'"); }

bool Reader::finish() {
    if (failed_) return false;
    skip_space();
    // A container is still open, because the text stopped early or the caller did not walk it
    // until `next_member` or `next_element` returned false.
    if (!first_.empty()) return fail("unterminated document", pos_);
    return at_end() || fail("text after the document", pos_);
}

// Nesting is bounded so that hostile text cannot exhaust the stack of a caller that recurses.
bool Reader::enter(char open) {
    if (failed_) return false;
    skip_space();
    if (current() != open) return fail(open == '{' ? "expected an object" : "expected an array", pos_);
    // Tested before the push, so `first_` never holds more than `kMaxDepth` entries, and the
    // recursion in `read` is bounded with it.
    if (first_.size() >= static_cast<std::size_t>(kMaxDepth)) return fail("nesting too deep", pos_);
    ++pos_;
    first_.push_back(true);
    return true;
}

// The shared step of objects and arrays. For [1,2] the first call clears the flag and stops at 1,
// the second takes the comma, and the third takes the bracket, drops the level and returns false.
bool Reader::next_in(char close, const char* expected) {
    if (failed_ || first_.empty()) return false;
    skip_space();
    if (first_.back()) {
        first_.back() = false;
        // In an empty container the closing character comes first, and control falls through to
        // the common exit below.
        if (current() != close) return true;
    } else if (current() == ',') {
        ++pos_;
        return true;
    } else if (current() != close) {
        return fail(expected, pos_);
    }
    ++pos_;
    first_.pop_back();
    return false;
}

// One routine both builds and checks: a null `out` is handed down through every level, so `skip`
// applies the same grammar as `value` without building a tree.
bool Reader::read(Value* out) {
    if (failed_) return false;
    skip_space();
    if (at_end()) return fail(first_.empty() ? "empty text" : "expected a value", pos_);
    switch (current()) {
    case '{': {
        if (!enter_object()) return false;
        MemberIndex index;
        // Gathered outside the Value so that `add_member` can use its index; going through
        // `Value::set` would scan all earlier members for each key.
        std::vector<std::pair<std::string, Value>> members;
        std::string key;
        while (next_member(key)) {
            Value member;
            if (!read(out ? &member : nullptr)) return false;
            if (out) add_member(members, index, std::move(key), std::move(member));
        }
        // The loop ends on a fault as well as on the closing brace, and a half-read object must
        // not be handed out.
        if (failed_) return false;
        if (out) {
            *out = Value::object();
            out->members_ = std::move(members);
        }
        return true;
    }
    case '[': {
        if (!enter_array()) return false;
        if (out) *out = Value::array();
        while (next_element()) {
            Value item;
            if (!read(out ? &item : nullptr)) return false;
            if (out) out->push_back(std::move(item));
        }
        return !failed_;
    }
    case '"': {
        std::string s;
        if (!string(out ? &s : nullptr)) return false;
        if (out) *out = Value(std::move(s));
        return true;
    }
    case 't':
        if (!literal("true")) return false;
        if (out) *out = Value(true);
        return true;
    case 'f':
        if (!literal("false")) return false;
        if (out) *out = Value(false);
        return true;
    case 'n':
        if (!literal("null")) return false;
        if (out) *out = Value();
        return true;
    default: return number(out);
    }
}

bool Reader::literal(std::string_view word) {
    // `substr` shortens itself near the end of the text, so "tru" simply compares unequal. What
    // follows the word is not checked here: in "truex" the x is refused by `next_in` or `finish`.
    if (text_.substr(pos_, word.size()) != word) return fail("invalid value", pos_);
    pos_ += word.size();
    return true;
}

bool Reader::hex4(std::size_t at, std::uint32_t& out) const {
    if (at + 4 > text_.size()) return false;
    auto first = text_.data() + at;
    auto [end, ec] = std::from_chars(first, first + 4, out, 16);
    // `from_chars` stops quietly at the first character that is not a hex digit, so "12G4" would
    // pass as 0x12 without the test that all four were used.
    return ec == std::errc() && end == first + 4;
}

// Called with the reader on the opening quote. Text is appended to `out`, and on success the
// reader is left just past the closing quote.
bool Reader::string(std::string* out) {
    ++pos_;  // opening quote
    for (;;) {
        if (at_end()) return fail("unterminated string", pos_);
        unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c < 0x20) return fail("control character in a string", pos_);
        if (c == '\\') {
            if (!escape(out)) return false;
            continue;
        }
        // Copy a whole run of plain characters at once: most strings have no escapes.
        std::size_t run = pos_;
        while (run < text_.size()) {
            unsigned char r = static_cast<unsigned char>(text_[run]);
            if (r == '"' || r == '\\' || r < 0x20) break;
            if (r < 0x80) {
                ++run;
                continue;
            }
            std::size_t length = utf8_sequence_length(text_, run);
            if (length == 0) return fail("invalid UTF-8 in a string", run);
            // Steps over the whole sequence, so its continuation bytes are not examined as lead
            // bytes.
            run += length;
        }
        if (out) out->append(text_.substr(pos_, run - pos_));
        pos_ = run;
    }
}

bool Reader::escape(std::string* out) {
    std::size_t start = pos_;
    // A backslash as the last byte gives '\0', which no case accepts, so it ends as an invalid
    // escape.
    char c = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    // Moved past the backslash and letter before the escape is judged; faults therefore use
    // `start`, to point at the backslash.
    pos_ += 2;
    char plain = 0;
    switch (c) {
    case '"': plain = '"'; break;
    case '\\': plain = '\\'; break;
    case '/': plain = '/'; break;
    case 'b': plain = '\b'; break;
    case 'f': plain = '\f'; break;
    case 'n': plain = '\n'; break;
    case 'r': plain = '\r'; break;
    case 't': plain = '\t'; break;
    // Leaves `plain` at 0, which sends control on to the hex digits below.
    case 'u': break;
    default: return fail("invalid escape", start);
    }
    if (plain != 0) {
        if (out) *out += plain;
        return true;
    }
    std::uint32_t unit = 0;
    if (!hex4(pos_, unit)) return fail("invalid \\u escape", start);
    pos_ += 4;
    // A low half may only appear second, where the branch below consumes it; met first, it has no
    // partner.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("\\u escape with half a surrogate pair", start);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        std::uint32_t low = 0;
        if (text_.substr(pos_, 2) != "\\u" || !hex4(pos_ + 2, low) || low < 0xDC00 || low > 0xDFFF)
            return fail("\\u escape with half a surrogate pair", start);
        pos_ += 6;
        // Each half carries ten bits. For D83D DE00: 0x3D shifted left by ten is 0xF400, plus
        // 0x200, plus 0x10000, gives U+1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    if (out) append_utf8(*out, unit);
    return true;
}

// The grammar is checked here because from_chars accepts forms JSON does not ("01", "1."). A
// number is converted even when only checked: one beyond a double's range is a fault either way.
bool Reader::number(Value* out) {
    std::size_t start = pos_;
    auto digit = [&] { return !at_end() && current() >= '0' && current() <= '9'; };
    auto digits = [&] {
        if (!digit()) return false;
        while (digit()) ++pos_;
        return true;
    };
    if (current() == '-') ++pos_;
    // A leading zero stands alone: "01" ends after the 0, and the 1 is then refused by whatever
    // reads next.
    if (current() == '0') {
        ++pos_;
    } else if (!digits()) {
        // Any byte that starts no JSON value also lands here through the default case of `read`,
        // hence the general message.
        return fail("invalid value", start);
    }
    bool integral = true;
    if (current() == '.') {
        ++pos_;
        integral = false;
        if (!digits()) return fail("invalid number", start);
    }
    if (current() == 'e' || current() == 'E') {
        ++pos_;
        integral = false;
        if (current() == '+' || current() == '-') ++pos_;
        if (!digits()) return fail("invalid number", start);
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    // An integer too large for 64 bits is not a fault: 9223372036854775808 fails this conversion
    // and is read as a double below. "-0" fits, and becomes the integer 0 without a sign.
    if (integral) {
        std::int64_t i = 0;
        if (auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) {
            if (out) *out = Value(i);
            return true;
        }
    }
    double d = 0;
    auto r = float_from_chars(first, last, d);
    // "1e-400" becomes 0.0 and "-1e-400" becomes -0.0, while "1e400" is a fault.
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow to zero is harmless; a number beyond double range has no faithful value.
        if (!below_one({first, static_cast<std::size_t>(last - first)})) return fail("number out of range", start);
        d = *first == '-' ? -0.0 : 0.0;
    }
    if (!out) return true;
    // Converted again from the text rather than from `d`, to avoid rounding twice. A value such as
    // 1e39 fits a double but not a float, and its float becomes infinity.
    float f = 0;
    if (float_from_chars(first, last, f).ec == std::errc::result_out_of_range)
        f = static_cast<float>(d);  // zero or infinity, as rounding from the double gives
    *out = Value(d);
    // Has to follow the assignment, because the constructor from a double fills `float_` with the
    // twice-rounded value.
    out->float_ = f;
    return true;
}

namespace {

void write_string(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            ++i;
            continue;
        case '\\':
            out += "\\\\";
            ++i;
            continue;
        case '\b':
            out += "\\b";
            ++i;
            continue;
        case '\f':
            out += "\\f";
            ++i;
            continue;
        case '\n':
            out += "\\n";
            ++i;
            continue;
        case '\r':
            out += "\\r";
            ++i;
            continue;
        case '\t':
            out += "\\t";
            ++i;
            continue;
        default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            ++i;
            continue;
        }
        // A run of characters that need no escape goes out in one append.
        std::size_t run = i;
        while (run < s.size()) {
            unsigned char r = static_cast<unsigned char>(s[run]);
            if (r == '"' || r == '\\' || r < 0x20) break;
            std::size_t length = r < 0x80 ? 1 : utf8_sequence_length(s, run);
            // Uses the same UTF-8 test as the reader, so a run that is copied raw is also accepted
            // when read back.
            if (length == 0) break;
            run += length;
        }
        if (run > i) {
            out.append(s.substr(i, run - i));
            i = run;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
            // Advances one byte only, so each bad byte gets its own replacement and valid text
            // right after it is kept: C0 80 turns into two U+FFFD.
            ++i;
        }
    }
    out += '"';
}

void write_value(std::string& out, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Bool: out += v.as_bool() ? "true" : "false"; break;
    case Value::Kind::Int: {
        // The longest 64-bit integer, -9223372036854775808, takes 20 characters; `to_chars` adds
        // no terminator, and the length comes from `r.ptr`.
        char buffer[24];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.as_int());
        out.append(buffer, r.ptr);
        break;
    }
    // Kept apart from Double so that the digits are the shortest for a float: 0.8f is written as
    // 0.8, not with the extra digits of its double value.
    case Value::Kind::Float: out += format_float(v.as_float()); break;
    case Value::Kind::Double: out += format_double(v.as_double()); break;
    case Value::Kind::String: write_string(out, v.as_string()); break;
    case Value::Kind::Array: {
        out += '[';
        bool first = true;
        for (const Value& item : v.items()) {
            if (!first) out += ',';
            first = false;
            write_value(out, item);
        }
        out += ']';
        break;
    }
    case Value::Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : v.members()) {
            if (!first) out += ',';
            first = false;
            write_string(out, key);
            out += ':';
            write_value(out, member);
        }
        out += '}';
        break;
    }
    }
}

// Splits the scientific form into bare digits and an exponent, then places the point itself.
// 1234.5 arrives as "1.2345e+03", giving digits 12345 and exponent 3, and leaves as "1234.5".
template <class F>
std::string format_shortest(F value) {
    // JSON has no NaN or infinity, and one in a save would make the whole file unreadable; a
    // zero keeps the record loadable.
    if (!std::isfinite(value)) return "0.0";

    // Scientific to_chars gives the shortest round-trip digits: "-d.ddde+XX".
    char buffer[64];
    auto r = float_to_chars_scientific(buffer, buffer + sizeof buffer, value);
    std::string_view sci(buffer, static_cast<std::size_t>(r.ptr - buffer));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    std::size_t e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exponent_text = sci.substr(e_pos + 1);
    // `from_chars` accepts a minus sign but not a plus, so the plus has to go first.
    if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

    // Here the value is digits[0].digits[1..] times ten to the exponent.
    const int count = static_cast<int>(digits.size());
    if (value == 0 || (exponent >= -6 && exponent < 21)) {
        if (exponent >= 0) {
            // All digits lie before the point: 1500 has digits 15 and exponent 3, so two zeros are
            // added and then ".0". That ending makes the text read back as a Double, not an Int.
            if (count <= exponent + 1) {
                out += digits;
                out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
                out += ".0";
            } else {
                out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
                out += '.';
                out.append(digits, static_cast<std::size_t>(exponent + 1));
            }
        } else {
            out += "0.";
            // 0.00025 has digits 25 and exponent -4, so three zeros go between the point and the
            // digits.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits[0];
        // A single digit gets no point, as in "1e21"; the exponent alone already makes the reader
        // take it as a Double.
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'e';
        out += std::to_string(exponent);
    }
    return out;
}

bool numbers_equal(const Value& a, const Value& b) {
    using Kind = Value::Kind;
    // Tested first, so a Float on either side lowers the comparison to float precision: the
    // integer 16777217 equals the float 16777216. Equality is therefore not transitive across
    // kinds.
    if (a.kind() == Kind::Float || b.kind() == Kind::Float) return a.as_float() == b.as_float();
    if (a.kind() == Kind::Int && b.kind() == Kind::Int) return a.as_int() == b.as_int();
    if (a.kind() == Kind::Double && b.kind() == Kind::Double) return a.as_double() == b.as_double();
    // One side is an Int and the other a Double by now; these two lines sort out which is which,
    // so the test below is written once.
    const Value& i = a.kind() == Kind::Int ? a : b;
    const Value& d = a.kind() == Kind::Int ? b : a;
    // Through double alone, 2^63 - 1 would equal 2^63.
    return d.as_double() == static_cast<double>(i.as_int()) && d.as_double() < 0x1p63 && d.as_int() == i.as_int();
}

}  // namespace

std::int64_t Value::as_int() const {
    // A Bool gives 0 or 1. Float and Double both go on through `double_`, which holds a float
    // exactly.
    if (kind_ == Kind::Int || kind_ == Kind::Bool) return int_;
    if (std::isnan(double_)) return 0;
    // The bounds differ on purpose: 2^63 itself does not fit and saturates, while -2^63 is exactly
    // the smallest integer and converts normally.
    if (double_ >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (double_ < -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(double_);
}

// Does not change the kind, so the Value must already be an object for `write` to show the member.
// Each call scans all the keys.
void Value::set(std::string key, Value v) {
    for (auto& m : members_)
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    members_.emplace_back(std::move(key), std::move(v));
}

const Value* Value::find(std::string_view key) const {
    // The pointer returned leads into the member vector, so adding or erasing members may
    // invalidate it. A Value that is not an object normally has no members and gives null.
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

bool Value::erase(std::string_view key) {
    // The remaining members keep their order, and with it the order in which they are written.
    return std::erase_if(members_, [&](const auto& m) { return m.first == key; }) > 0;
}

bool Value::operator==(const Value& o) const {
    // Comes before the kind test so that the integer 1 and the double 1.0 are equal.
    if (is_number() && o.is_number()) return numbers_equal(*this, o);
    if (kind_ != o.kind_) return false;
    switch (kind_) {
    case Kind::Null: return true;
    case Kind::Bool: return int_ == o.int_;
    case Kind::String: return string_ == o.string_;
    case Kind::Array: return items_ == o.items_;
    case Kind::Object:
        // With equal counts and no key twice, finding each member of one side in the other is
        // enough; `set` and the reader both keep keys unique.
        return members_.size() == o.members_.size() && std::all_of(members_.begin(), members_.end(), [&](const auto& m) {
                   const Value* other = o.find(m.first);
                   return other && *other == m.second;
               });
    default: return false;
    }
}

std::optional<Value> parse(std::string_view text, ParseError* error) {
    Reader reader(text);
    std::optional<Value> root = reader.value();
    // A good value is not enough: `finish` may still find text after it. Either fault ends up in
    // `reader.error()`; on success `error` is left untouched.
    if (root && reader.finish()) return root;
    if (error) *error = reader.error();
    return std::nullopt;
}

std::string excerpt(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return std::string(text);
    // The text is longer than `max_bytes` here, so `text[cut]` exists. "aé" is three bytes; cut at
    // 2 it would split the é, so the cut moves back to 1 and gives "a...". The dots come on top of
    // `max_bytes`.
    std::size_t cut = max_bytes;
    // Back to the start of a character, so that the message stays UTF-8.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string write(const Value& value) {
    std::string out;
    write_value(out, value);
    return out;
}

// The float goes in unwidened: 0.1f gives "0.1", while the same value passed as a double would
// give 0.10000000149011612.
std::string format_float(float value) { return format_shortest(value); }
std::string format_double(double value) { return format_shortest(value); }

}  // namespace engine::json

// One declaration of a type's fields, for every tool that needs to walk them.
//
// A component or record lists its fields once:
//
//     void fields(engine::Fields& f) override { f("Itme_Count", Itme_Count)("is_Frezon", is_Frezon); }
//
// and that list serves cloning (handles into the cloned tree are remapped to the copy), the
// scenario runner's `print` and `expect`, and JSON records (written in declaration order, read
// back with missing keys left at their defaults, and what did not fit reported on request). Enumerations print by member name when the
// game has described them with `EnumNames`, and are stored as their integer value.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/remap.h"
#include "engine/io/json.h"

namespace engine {

/// Specialise for an enumeration to give its member names, indexed by value:
///     template <> struct engine::EnumNames<food_type> { static constexpr std::array names{...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

/// The name a handle prints as: the object's name (a component prints its object's name).
std::string name_of(const Object& object);

class Fields;

/// One value a read could not take as it stood: of another type than its field (the field was
/// left as it was) or beyond the field's range (the field holds the nearest value it can).
/// `path` names it from the root: "currentCoins", "shopItems[3].isPurchased".
struct ReadIssue {
    enum class Kind { WrongType, OutOfRange };
    std::string path;
    Kind kind = Kind::WrongType;
    /// The value as compact JSON, cut to a message's length ("\"448\"", "1e39", "[1,2]").
    std::string value;
};
using ReadIssues = std::vector<ReadIssue>;

/// Where a read is, as a chain up to the root; spelt out only when there is an issue to report,
/// so that a clean read builds no text.
struct ReadPath {
    const ReadPath* parent = nullptr;
    std::string_view key;  // empty for an index
    std::size_t index = 0;

    std::string text() const {
        std::string head = parent ? parent->text() : std::string();
        if (key.empty()) return head + "[" + std::to_string(index) + "]";
        return head.empty() ? std::string(key) : head + "." + std::string(key);
    }
};

template <class T>
concept HasFields = requires(T& t, Fields& f) {
    t.fields(f);
};

template <class T>
concept Sequence = requires(T& t) {
    typename T::value_type;
    t.begin();
    t.end();
    t.size();
}
&&!std::same_as<T, std::string>;

class Fields {
public:
    enum class Mode { Remap, Find, Write, Read, ReadMember };

    static Fields remapper(const RemapTable& table) {
        Fields f(Mode::Remap);
        f.table_ = &table;
        return f;
    }
    /// Looks for one field by name; `found()` and `value()` tell the result (enumerations by name).
    static Fields finder(std::string_view name) {
        Fields f(Mode::Find);
        f.wanted_ = name;
        return f;
    }
    /// Collects every field into a JSON object; enumerations as integers unless `enum_names`.
    static Fields writer(bool enum_names = false) {
        Fields f(Mode::Write);
        f.out_ = json::Value::object();
        f.enum_names_ = enum_names;
        return f;
    }
    /// Reads fields from a JSON object; keys it lacks leave the fields unchanged. With `issues`,
    /// every value that is not of its field's type or range is reported there, under `path`.
    static Fields reader(const json::Value& object, ReadIssues* issues = nullptr, const ReadPath* path = nullptr) {
        Fields f(Mode::Read);
        f.in_ = &object;
        f.issues_ = issues;
        f.path_ = path;
        return f;
    }

    template <class T>
    Fields& operator()(std::string_view name, T& value) {
        switch (mode_) {
        case Mode::Remap: remap(value); break;
        case Mode::Find:
            if (!found_ && name == wanted_) {
                found_ = true;
                out_ = to_json(value, true);
            }
            break;
        case Mode::Write: out_.set(std::string(name), to_json(value, enum_names_)); break;
        case Mode::Read:
            if (const json::Value* v = in_->find(name)) {
                const ReadPath here{path_, name};
                from_json(*v, value, issues_, issues_ ? &here : nullptr);
            }
            break;
        case Mode::ReadMember:
            if (!found_ && name == wanted_) {
                found_ = true;
                const ReadPath here{path_, name};
                read_json(*reader_, value, issues_, issues_ ? &here : nullptr);
            }
            break;
        }
        return *this;
    }

    Mode mode() const { return mode_; }
    bool found() const { return found_; }
    const json::Value& value() const { return out_; }
    json::Value take() { return std::move(out_); }

    /// JSON form of any declared value; `names` selects member names for enumerations.
    template <class T>
    static json::Value to_json(const T& v, bool names);
    /// Reads `j` into `v`; a value of another type leaves `v` as it was, one out of range gives
    /// the nearest value `v` can hold. With `issues`, each of those is reported under `path`.
    template <class T>
    static void from_json(const json::Value& j, T& v, ReadIssues* issues = nullptr, const ReadPath* path = nullptr);
    /// `from_json` of the next value of `in`, without a tree of it: a list is read element by
    /// element and a record member by member, keys it lacks passed over, so that nothing of the
    /// text stays but what `v` takes. A key given twice is read twice; what the first reading
    /// reported is dropped. A fault of the text stops the reading (`in` says so).
    template <class T>
    static void read_json(json::Reader& in, T& v, ReadIssues* issues = nullptr, const ReadPath* path = nullptr);
    /// Reads the next value of `in` into the field of `record` named `key`, under `path` (the
    /// record's own); passes over it and returns false when the record has no such field.
    template <HasFields T>
    static bool read_member(json::Reader& in, std::string_view key, T& record, ReadIssues* issues = nullptr,
                            const ReadPath* path = nullptr);

private:
    explicit Fields(Mode m) : mode_(m) {}

    template <class T>
    void remap(T& v);

    Mode mode_;
    const RemapTable* table_ = nullptr;
    std::string_view wanted_;
    bool found_ = false;
    bool enum_names_ = false;
    json::Value out_;
    const json::Value* in_ = nullptr;
    json::Reader* reader_ = nullptr;
    ReadIssues* issues_ = nullptr;
    const ReadPath* path_ = nullptr;
};

// ---- implementation ----

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<Event<A...>> : std::true_type {};

template <class T>
void Fields::remap(T& v) {
    if constexpr (IsRef<T>::value) {
        if (auto* target = v.get()) {
            if (Object* copy = table_->find(target)) v.reset(static_cast<decltype(target)>(copy));
        }
    } else if constexpr (IsEvent<T>::value) {
        v.remap(*table_);
    } else if constexpr (Sequence<T>) {
        for (auto& e : v) remap(e);
    } else if constexpr (HasFields<T>) {
        v.fields(*this);
    }
}

template <class T>
json::Value Fields::to_json(const T& v, bool names) {
    if constexpr (std::same_as<T, bool>) {
        return json::Value(v);
    } else if constexpr (std::is_enum_v<T>) {
        auto i = static_cast<std::int64_t>(v);
        if constexpr (NamedEnum<T>) {
            if (names && i >= 0 && i < static_cast<std::int64_t>(std::size(EnumNames<T>::names)))
                return json::Value(std::string(EnumNames<T>::names[i]));
        }
        return json::Value(i);
    } else if constexpr (std::integral<T>) {
        return json::Value(static_cast<std::int64_t>(v));
    } else if constexpr (std::same_as<T, float>) {
        return json::Value(v);
    } else if constexpr (std::same_as<T, double>) {
        return json::Value(v);
    } else if constexpr (std::same_as<T, std::string>) {
        return json::Value(v);
    } else if constexpr (std::same_as<T, Vec2>) {
        json::Value o = json::Value::object();
        o.set("x", v.x), o.set("y", v.y);
        return o;
    } else if constexpr (std::same_as<T, Vec3>) {
        json::Value o = json::Value::object();
        o.set("x", v.x), o.set("y", v.y), o.set("z", v.z);
        return o;
    } else if constexpr (std::same_as<T, Color>) {
        json::Value o = json::Value::object();
        o.set("r", v.r), o.set("g", v.g), o.set("b", v.b), o.set("a", v.a);
        return o;
    } else if constexpr (IsRef<T>::value) {
        if (auto* target = v.get()) return json::Value(name_of(*target));
        return json::Value();
    } else if constexpr (IsEvent<T>::value) {
        return json::Value(static_cast<std::int64_t>(v.binding_count()));
    } else if constexpr (Sequence<T>) {
        json::Value a = json::Value::array();
        for (const auto& e : v) a.push_back(to_json(e, names));
        return a;
    } else if constexpr (HasFields<T>) {
        Fields w = writer(names);
        const_cast<T&>(v).fields(w);
        return w.take();
    } else {
        return json::Value("<unprintable>");
    }
}

namespace detail {

/// A JSON number that stands for a whole number: written without a fraction, or with a zero one
/// ("448.0", "1e3").
inline bool is_whole_number(const json::Value& j) {
    if (j.kind() == json::Value::Kind::Int) return true;
    return j.is_number() && std::trunc(j.as_double()) == j.as_double();
}

}  // namespace detail

template <class T>
void Fields::from_json(const json::Value& j, T& v, ReadIssues* issues, const ReadPath* path) {
    auto report = [&](ReadIssue::Kind kind) {
        if (issues) issues->push_back({path ? path->text() : std::string(), kind, json::excerpt(json::write(j))});
    };
    if constexpr (std::same_as<T, bool>) {
        if (j.is_bool())
            v = j.as_bool();
        else
            report(ReadIssue::Kind::WrongType);
    } else if constexpr (std::is_enum_v<T> || std::integral<T>) {
        // A hand-edited or foreign file may hold a number the field cannot: keep the nearest.
        if (!detail::is_whole_number(j)) {
            report(ReadIssue::Kind::WrongType);
            return;
        }
        const std::int64_t read = j.as_int();
        std::int64_t i = read;
        using Stored = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        using Limits = std::numeric_limits<Stored>;
        if constexpr (sizeof(Stored) < sizeof(std::int64_t))
            i = std::clamp<std::int64_t>(i, Limits::min(), Limits::max());
        else if constexpr (std::is_unsigned_v<Stored>)
            i = std::max<std::int64_t>(i, 0);
        const bool beyond_64_bits = j.kind() != json::Value::Kind::Int && (j.as_double() >= 0x1p63 || j.as_double() < -0x1p63);
        if (i != read || beyond_64_bits) report(ReadIssue::Kind::OutOfRange);
        v = static_cast<T>(static_cast<Stored>(i));
    } else if constexpr (std::same_as<T, float>) {
        if (!j.is_number()) {
            report(ReadIssue::Kind::WrongType);
            return;
        }
        float f = j.as_float();
        if (std::isinf(f)) {
            // Beyond what a float holds: the largest one of that sign, never an infinity that
            // would be written back as something else.
            f = std::copysign(std::numeric_limits<float>::max(), f);
            report(ReadIssue::Kind::OutOfRange);
        }
        v = f;
    } else if constexpr (std::floating_point<T>) {
        if (j.is_number())
            v = static_cast<T>(j.as_double());
        else
            report(ReadIssue::Kind::WrongType);
    } else if constexpr (std::same_as<T, std::string>) {
        if (j.is_string())
            v = j.as_string();
        else
            report(ReadIssue::Kind::WrongType);
    } else if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3>) {
        if (const auto* x = j.find("x"); x && x->is_number()) v.x = x->as_float();
        if (const auto* y = j.find("y"); y && y->is_number()) v.y = y->as_float();
        if constexpr (std::same_as<T, Vec3>)
            if (const auto* z = j.find("z"); z && z->is_number()) v.z = z->as_float();
    } else if constexpr (std::same_as<T, Color>) {
        for (auto [key, channel] : {std::pair{"r", &v.r}, {"g", &v.g}, {"b", &v.b}, {"a", &v.a}})
            if (const auto* c = j.find(key); c && c->is_number()) *channel = c->as_float();
    } else if constexpr (Sequence<T> && requires(T & t) { t.emplace_back(); }) {
        if (!j.is_array()) {
            report(ReadIssue::Kind::WrongType);
            return;
        }
        v.clear();
        std::size_t index = 0;
        for (const auto& item : j.items()) {
            const ReadPath here{path, {}, index++};
            from_json(item, v.emplace_back(), issues, issues ? &here : nullptr);
        }
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) {
            report(ReadIssue::Kind::WrongType);
            return;
        }
        Fields r = reader(j, issues, path);
        v.fields(r);
    }
}

template <class T>
void Fields::read_json(json::Reader& in, T& v, ReadIssues* issues, const ReadPath* path) {
    using Next = json::Reader::Next;
    // A value of another shape than the field's is passed over unbuilt, however large.
    auto pass_over = [&] {
        in.peek();  // to the value's first byte
        const std::size_t start = in.offset();
        if (!in.skip() || !issues) return;
        const std::string_view raw = in.text().substr(start, in.offset() - start);
        std::optional<json::Value> shown = raw.size() <= 64 ? json::parse(raw) : std::nullopt;
        issues->push_back(
            {path ? path->text() : std::string(), ReadIssue::Kind::WrongType, shown ? json::write(*shown) : json::excerpt(raw)});
    };
    if constexpr (Sequence<T> && requires(T & t) { t.emplace_back(); }) {
        if (in.peek() != Next::Array) return pass_over();
        in.enter_array();
        v.clear();
        std::size_t index = 0;
        while (in.next_element()) {
            const ReadPath here{path, {}, index++};
            read_json(in, v.emplace_back(), issues, issues ? &here : nullptr);
        }
    } else if constexpr (HasFields<T>) {
        if (in.peek() != Next::Object) return pass_over();
        in.enter_object();
        std::string key;
        while (in.next_member(key)) read_member(in, key, v, issues, path);
    } else if constexpr (std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>) {
        if (std::optional<json::Value> j = in.value()) from_json(*j, v, issues, path);
    } else {
        if (in.peek() == Next::Object || in.peek() == Next::Array) return pass_over();
        if (std::optional<json::Value> j = in.value()) from_json(*j, v, issues, path);
    }
}

template <HasFields T>
bool Fields::read_member(json::Reader& in, std::string_view key, T& record, ReadIssues* issues, const ReadPath* path) {
    if (issues && !issues->empty()) {
        const std::string at = ReadPath{path, key}.text();
        std::erase_if(*issues, [&](const ReadIssue& issue) {
            return issue.path == at ||
                   (issue.path.starts_with(at) && (issue.path[at.size()] == '.' || issue.path[at.size()] == '['));
        });
    }
    Fields f(Mode::ReadMember);
    f.wanted_ = key;
    f.reader_ = &in;
    f.issues_ = issues;
    f.path_ = path;
    record.fields(f);
    if (!f.found_) in.skip();
    return f.found_;
}

}  // namespace engine

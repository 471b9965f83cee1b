// JSON records: a type's declared fields as one compact JSON object, and back.
//
// Any type with `void fields(engine::Fields&)` is a record. Keys are written in declaration
// order, enumerations as integers, nested records and lists of them as objects and arrays.
// Reading starts from a default-constructed record, so keys the text lacks keep their defaults;
// unknown keys are ignored, and a value of the wrong type leaves its field alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fields.h"
#include "engine/io/json.h"

namespace engine {

template <HasFields T>
std::string to_json_text(const T& record) {
    return json::write(Fields::to_json(record, false));
}

/// Empty when the text is not JSON or its root is not an object; `error` then says why. The text
/// is read as it goes, with no tree of it: a record takes no more memory than its fields hold.
template <HasFields T>
std::optional<T> from_json_text(std::string_view text, json::ParseError* error = nullptr) {
    json::Reader in(text);
    const bool object = in.peek() == json::Reader::Next::Object;
    T record{};
    if (object)
        Fields::read_json(in, record);
    else
        in.skip();
    if (!in.finish()) {
        if (error) *error = in.error();
        return std::nullopt;
    }
    if (!object) {
        if (error) *error = json::ParseError{"the root is not an object", 0};
        return std::nullopt;
    }
    return record;
}

}  // namespace engine

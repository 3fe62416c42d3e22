#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/fields.h"

namespace engine::json {

namespace detail {
bool readInto(std::string_view text, const FieldKind& kind, void* out, std::string_view what);
std::string writeFrom(const FieldKind& kind, const void* in, int indent);
}  // namespace detail

// A record (a type with declareFields) from JSON text. Missing and null keys keep the defaults, so absent
// lists read as empty; unknown keys are ignored. A present key of the wrong type, an integer out of range,
// or invalid JSON rejects the whole text: nothing, and one log line naming the key's path or the byte.
template <class T>
std::optional<T> read(std::string_view text, std::string_view what = "json") {
    T value{};
    if (!detail::readInto(text, *fieldKindOf<T>(), &value, what)) return std::nullopt;
    return value;
}

// The mirror of read: keys in declaration order, lists as arrays, floats in their shortest exact form.
template <class T>
std::string write(const T& record, int indent = 0) {
    return detail::writeFrom(*fieldKindOf<T>(), &record, indent);
}

}  // namespace engine::json

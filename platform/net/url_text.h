#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes the UTF-8 bytes of text: RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~) stay,
// every other byte becomes %XX in upper case.
std::string escape(std::string_view text);

// base + "?" + "key=value&" for each field in order, keys and values escaped: ("a/b", {k=1, m=2}) gives
// "a/b?k=1&m=2&"; no fields give "a/b?".
std::string queryAddress(std::string_view base, const FormFields& fields);

// application/x-www-form-urlencoded in field order: space as "+", unreserved characters kept, other bytes
// as %XX.
std::string formBody(const FormFields& fields);

// %XX decoded; nothing for a broken escape.
std::optional<std::string> percentDecode(std::string_view text);

// Valid UTF-8 kept, each invalid sequence replaced with U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

}  // namespace engine::net

#pragma once

#include <string>
#include <string_view>

namespace engine::text {

inline constexpr char32_t kReplacement = 0xFFFD;

// Code points of UTF-8 text; every invalid, overlong or surrogate sequence becomes U+FFFD.
std::u32string decodeUtf8(std::string_view utf8);
void appendUtf8(std::string& out, char32_t cp);
std::string encodeUtf8(std::u32string_view cps);

}  // namespace engine::text

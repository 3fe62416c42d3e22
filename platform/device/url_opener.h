#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::device {

// Longest URL handed to the system.
inline constexpr size_t kMaxUrlBytes = 2048;

// Hands a URL to the system's opener as one argument (never through a shell). Empty URLs, URLs over 2048
// bytes and URLs with control characters are refused with an error. Which addresses may be opened is the
// game's decision. Headless engines only record the URL.
bool openUrl(std::string_view url, std::string* error = nullptr);

// Replaces the opener of the current engine (tests); null restores the default.
using UrlOpener = std::function<bool(const std::string& url, std::string& error)>;
void setUrlOpener(UrlOpener opener);
// The URLs the current engine's headless opener was given.
const std::vector<std::string>& openedUrls();

}  // namespace engine::device

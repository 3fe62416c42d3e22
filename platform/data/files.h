#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

inline constexpr size_t kDefaultReadLimit = size_t(16) << 20;  // 16 MiB

// Bytes of a file, or why there are none. Nothing here throws.
struct ReadResult {
    bool ok = false;
    std::string bytes;
    std::string error;
    explicit operator bool() const { return ok; }
};

bool exists(const std::string& path);  // a regular file
bool dirExists(const std::string& path);
bool createDirectories(const std::string& path);
bool remove(const std::string& path);  // a file; true when it is gone afterwards

// The whole file; larger than maxBytes is an error ("file too large").
ReadResult readAll(const std::string& path, size_t maxBytes = kDefaultReadLimit);
// As readAll, without a leading UTF-8 byte-order mark.
ReadResult readText(const std::string& path, size_t maxBytes = kDefaultReadLimit);

// The longest file name a folder takes, in bytes, and the suffix of writeReplace's temporary file.
inline constexpr size_t kMaxNameBytes = 255;
inline constexpr std::string_view kReplaceSuffix = ".tmp";

// Replaces a file atomically: a temporary file (path + kReplaceSuffix) is written and synced, renamed
// over the target, then the folder is synced. On failure the old file is left as it was.
bool writeReplace(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// base + "/" + relative, when relative is a plain relative path: not absolute, no "." or ".." or empty
// segment, no "\\", NUL or control characters.
std::optional<std::string> safeJoin(std::string_view base, std::string_view relative);

// Tests: the next writeReplace fails after the temporary file is written, before the rename.
void failNextReplaceBeforeRename();

}  // namespace engine::files

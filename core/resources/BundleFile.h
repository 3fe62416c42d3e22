#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace game {

// Writes a bundle file once: an existing file is left alone ("file is exists ! path: ..."). Otherwise the
// first length bytes are written (at most the buffer's size; a longer or negative length logs a warning).
void WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length);

}  // namespace game

/*
 * Stores a byte buffer on disk at most once per path: the requested length is fitted to the
 * buffer, then the bytes go out in one replacing write whose failure is logged and not reported to
 * the caller.
 */
#include "core/resources/BundleFile.h"

#include <string_view>

#include "platform/base/log.h"
#include "platform/data/files.h"

namespace game {

void WriteBundleFile(const std::string& path, std::span<const uint8_t> bytes, int64_t length) {
    if (engine::files::exists(path)) {
        engine::log::info("file is exists ! path: " + path);
        return;
    }
    size_t count = bytes.size();
    // With 10 bytes given, length 4 writes 4, length 12 writes 10 and length -1 writes none.
    if (length < 0 || static_cast<uint64_t>(length) > bytes.size()) {
        count = length < 0 ? 0 : bytes.size();
        engine::log::warning("WriteBundleFile: length " + std::to_string(length) + " is outside the " +
                             std::to_string(bytes.size()) + " bytes given; writing " + std::to_string(count) +
                             " bytes to " + path);
    } else {
        count = static_cast<size_t>(length);
    }
    engine::log::info("create ab file ! path: " + path);
    engine::log::info("write ab file ! path: " + path);
    std::string error;
    // The view borrows the caller's buffer without copying it.
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), count);
    if (!engine::files::writeReplace(path, data, &error))
        engine::log::error("WriteBundleFile: cannot write " + path + ": " + error);
}

}  // namespace game

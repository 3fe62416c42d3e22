/*
 * Keeps a byte total for one folder: open counts what is there, and take books each write against
 * the cap, so open has to come first.
 */
#include "core/data/AdPictureFolder.h"

#include <filesystem>
#include <system_error>

namespace game {

namespace fs = std::filesystem;

void AdPictureFolder::open(const std::string& folder) {
    if (opened_ && folder == folder_) return;
    folder_ = folder;
    opened_ = true;
    total_ = 0;
    std::error_code ec;
    // The error_code forms do not throw: a missing folder gives a total of 0, and an error midway
    // keeps the sum so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        const uintmax_t size = it->file_size(sizeError);
        if (!sizeError) total_ += size;
    }
}

uint64_t AdPictureFolder::existingSize(const std::string& name) const {
    std::error_code ec;
    const uintmax_t size = fs::file_size(fs::path(folder_) / name, ec);
    return ec ? 0 : size;
}

bool AdPictureFolder::take(const std::string& name, uint64_t size) {
    const uint64_t old = existingSize(name);
    // The replaced file may have grown since it was counted; the test keeps the unsigned
    // subtraction from wrapping.
    const uint64_t rest = total_ > old ? total_ - old : 0;
    // Subtracting from the cap avoids an overflow in rest + size. With 60 MiB counted, replacing
    // 10 MiB by 13 leaves a rest of 50; 13 fits into the remaining 14, and the total becomes 63.
    if (size > kMaxBytes || rest > kMaxBytes - size) return false;
    total_ = rest + size;
    return true;
}

}  // namespace game

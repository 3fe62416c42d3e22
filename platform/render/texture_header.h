#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The format and the size that PNG or JPEG bytes declare, read from the header alone (the PNG IHDR chunk,
// the first JPEG frame marker); nothing for other bytes or a header cut short.
std::optional<PictureHeader> readPictureHeader(const void* bytes, size_t size);

}  // namespace engine

/*
 * Reads a picture's declared size from its leading bytes without decoding pixels.
 * readPictureHeader picks a parser by signature, and both parsers check the remaining length
 * before they read a field. Sizes come back as declared, so zero or huge values reach the caller.
 */
#include "platform/render/texture_header.h"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The 24 bytes are 8 of signature, 4 of length, 4 of type and 4 each for width and height.
std::optional<PictureHeader> pngHeader(const uint8_t* p, size_t size) {
    // Signature, then the first chunk: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
    return PictureHeader{PictureFormat::Png, bigEndian(p + 16, 4), bigEndian(p + 20, 4)};
}

// Start-of-frame markers: C0..CF but for C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding).
bool frameMarker(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

std::optional<PictureHeader> jpegHeader(const uint8_t* p, size_t size) {
    size_t at = 2;
    while (at < size) {
        if (p[at] != 0xFF) return std::nullopt;
        while (at < size && p[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) return std::nullopt;
        const uint8_t marker = p[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;           // image data before a frame
        if (size - at < 2) return std::nullopt;
        const uint32_t length = bigEndian(p + at, 2);
        if (length < 2 || size - at < length) return std::nullopt;
        // After the length come one precision byte, then height before width; 7 bytes cover them
        // all.
        if (frameMarker(marker)) {
            if (length < 7) return std::nullopt;
            return PictureHeader{PictureFormat::Jpeg, bigEndian(p + at + 5, 2), bigEndian(p + at + 3, 2)};
        }
        // The length counts its own two bytes but not the marker, so length 16 at offset 4 puts
        // the next marker at 20.
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(const void* bytes, size_t size) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (!p) return std::nullopt;
    if (size >= 8 && std::memcmp(p, kPng, 8) == 0) return pngHeader(p, size);
    if (size >= 2 && p[0] == 0xFF && p[1] == 0xD8) return jpegHeader(p, size);
    return std::nullopt;
}

}  // namespace engine

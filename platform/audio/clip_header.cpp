/*
 * Reads format, channel count, sample rate and length from the bytes of a WAV or Ogg Vorbis file.
 * readClipHeader picks a reader by the first four bytes. The WAV reader walks the chunks forward;
 * the Ogg reader takes the rate from the first page and the length from the last usable one. Both
 * pass the length through checked(). Sizes stored in the file may be wrong, so they are compared
 * with the buffer before the bytes they cover are used.
 */
#include "platform/audio/clip_header.h"

#include <cstring>

namespace engine::audio {
namespace {

// Assembled byte by byte, so neither the host's byte order nor alignment matters; the caller must
// ensure the bytes exist. Bytes 0x44 0xAC give 0xAC44, which is 44100.
uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t le32(const uint8_t* p) { return le16(p) | le16(p + 2) << 16; }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

bool startsWith(std::span<const uint8_t> b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<ClipHeader> checked(ClipHeader h, std::string& error) {
    // Written as a negated >= so that NaN fails too.
    if (!(h.length >= 0) || h.length > kMaxClipSeconds) {
        error = "length of " + std::to_string(h.length) + " s is not believable";
        return std::nullopt;
    }
    return h;
}

// Ogg page layout: "OggS", version, flags, granule (8), serial (4), sequence (4), crc (4), segment count,
// segment table, then the payload.
constexpr size_t kPageHeader = 27;

}  // namespace

std::optional<ClipHeader> readWavHeader(std::span<const uint8_t> b, std::string& error) {
    if (!startsWith(b, 0, "RIFF") || !startsWith(b, 8, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    ClipHeader h;
    h.format = ClipFormat::Wav;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    // The first chunk follows the 4-byte tag, the 4-byte size and "WAVE".
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = le32(b.data() + at + 4);
        size_t body = at + 8;
        if (startsWith(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) break;
            h.channels = static_cast<int>(le16(b.data() + body + 2));
            // A stored rate above 2147483647 becomes negative here and fails the range check at
            // the data chunk.
            h.frequency = static_cast<int>(le32(b.data() + body + 4));
            byteRate = le32(b.data() + body + 8);
            haveFormat = true;
        } else if (startsWith(b, at, "data")) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            if (h.channels < 1 || h.channels > 8 || h.frequency < 1 || h.frequency > 384000 ||
                byteRate == 0) {
                error = "unsupported format (" + std::to_string(h.channels) + " channels, " +
                        std::to_string(h.frequency) + " Hz)";
                return std::nullopt;
            }
            if (body + size > b.size()) {
                error = "truncated: the data chunk runs past the end of the file";
                return std::nullopt;
            }
            // 352800 bytes at 176400 bytes per second give 2 s.
            h.length = static_cast<double>(size) / byteRate;
            return checked(h, error);
        }
        // Chunks are padded to an even size.
        size_t next = body + static_cast<size_t>(size) + (size & 1u);
        // Where size_t is 32 bits wide, a huge chunk size can wrap the sum; without this test the
        // walk could go backwards and not end.
        if (next <= at) break;
        at = next;
    }
    error = "truncated: no complete format and data chunks";
    return std::nullopt;
}

std::optional<ClipHeader> readOggHeader(std::span<const uint8_t> b, std::string& error) {
    if (!startsWith(b, 0, "OggS") || b.size() < kPageHeader) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    // The segment count is the last byte of the fixed header; that many table bytes come before
    // the payload.
    size_t segments = b[26];
    size_t payload = kPageHeader + segments;
    // Vorbis identification header: type 1, "vorbis", version (4), channels (1), rate (4).
    if (payload + 16 > b.size()) {
        error = "truncated: no identification header";
        return std::nullopt;
    }
    if (b[payload] != 1 || !startsWith(b, payload + 1, "vorbis")) {
        error = "unsupported Ogg codec (only Vorbis is read)";
        return std::nullopt;
    }
    uint32_t serial = le32(b.data() + 14);
    ClipHeader h;
    h.format = ClipFormat::Ogg;
    h.channels = b[payload + 11];
    h.frequency = static_cast<int>(le32(b.data() + payload + 12));
    if (h.channels < 1 || h.frequency < 1 || h.frequency > 384000) {
        error = "unsupported format (" + std::to_string(h.channels) + " channels, " +
                std::to_string(h.frequency) + " Hz)";
        return std::nullopt;
    }
    // The last complete page of this stream with a granule position gives the sample count.
    for (size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        // The scan goes backwards from the last place a header could fit, so the first usable
        // match is the latest page. The serial test passes over pages of other streams.
        if (!startsWith(b, at, "OggS") || le32(b.data() + at + 14) != serial) continue;
        size_t end = at + kPageHeader + b[at + 26];
        if (end > b.size()) continue;
        // Each table byte is the length of one segment: entries 255 and 10 put the end 27 + 2 +
        // 265 = 294 bytes after at.
        for (size_t i = 0; i < b[at + 26]; ++i) end += b[at + kPageHeader + i];
        if (end > b.size()) {
            error = "truncated: the last page runs past the end of the file";
            return std::nullopt;
        }
        uint64_t granule = le64(b.data() + at + 6);
        if (granule == ~uint64_t{0}) continue;  // no packet ends on this page
        // Granule 96000 at 48000 Hz is 2 s.
        h.length = static_cast<double>(granule) / h.frequency;
        return checked(h, error);
    }
    error = "truncated: no page with a sample position";
    return std::nullopt;
}

std::optional<ClipHeader> readClipHeader(std::span<const uint8_t> b, std::string& error) {
    if (startsWith(b, 0, "RIFF")) return readWavHeader(b, error);
    if (startsWith(b, 0, "OggS")) return readOggHeader(b, error);
    error = b.empty() ? "empty file" : "not a WAV or Ogg file";
    return std::nullopt;
}

}  // namespace engine::audio

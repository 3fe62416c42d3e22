#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::audio {

enum class ClipFormat { Wav, Ogg };

// What a sound file's header says, read without decoding.
struct ClipHeader {
    ClipFormat format = ClipFormat::Wav;
    int channels = 0;
    int frequency = 0;
    double length = 0;  // seconds
};

// Clips longer than this are refused as damaged.
inline constexpr double kMaxClipSeconds = 3600;

// WAV: data size / byte rate. Ogg Vorbis: the last page's granule position / the identification header's
// rate. Fills error and gives nothing for a truncated, damaged or unsupported file.
std::optional<ClipHeader> readWavHeader(std::span<const uint8_t> bytes, std::string& error);
std::optional<ClipHeader> readOggHeader(std::span<const uint8_t> bytes, std::string& error);
// Picks the reader by the file's signature.
std::optional<ClipHeader> readClipHeader(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine::audio

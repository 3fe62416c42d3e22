/*
 * Builds small WAV files in memory for the audio tests, header first and samples after it, with
 * numbers stored low byte first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file of `frames` frames of a quiet square wave.
inline std::vector<uint8_t> makeWav(int frequency, int channels, int frames) {
    std::vector<uint8_t> b;
    // Writes exactly four characters, so a tag needs its padding space, as in "fmt ".
    auto put = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint32_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    put("RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36.
    u32(36 + data);
    put("WAVE");
    put("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency * channels * 2));
    u16(static_cast<uint32_t>(channels * 2));
    u16(16);
    put("data");
    u32(data);
    // Samples alternate between -2048 and 2048 every 20 values, counted across channels.
    for (int i = 0; i < frames * channels; ++i) u16((i / 20) % 2 ? 0x0800 : 0xF800);
    return b;
}

/*
 * Draws simple pictures and synthesizes sounds in memory, then turns them into complete PNG and
 * WAV byte strings without touching a file. The drawing functions write straight into the pixels
 * of the caller's Image, and encodePng reads those pixels row by row; synthesize fills a sample
 * vector that encodeWav puts behind a header. The helpers in the unnamed namespace supply the
 * font, the shape test, the checksum and the byte orders. Pixels and samples are stored
 * uncompressed and noise comes from a seeded generator, so a run can be repeated.
 */
#include "content/tools/contentgen/placeholder_media.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace contentgen {
namespace {

// 3x5 glyphs, one row per 3 bits, top row first.
struct Glyph {
    char c;
    uint16_t rows;
};
// Packs five rows of 0 to 7, where 4 is the left pixel and 1 the right, into 15 bits with the top
// row highest. T is G(7, 2, 2, 2, 2), which gives 0x7492: a full bar over four centre pixels.
constexpr uint16_t G(int a, int b, int c, int d, int e) {
    return uint16_t(a << 12 | b << 9 | c << 6 | d << 3 | e);
}
constexpr Glyph kFont[] = {
    {'A', G(2, 5, 7, 5, 5)}, {'B', G(6, 5, 6, 5, 6)}, {'C', G(3, 4, 4, 4, 3)}, {'D', G(6, 5, 5, 5, 6)},
    {'E', G(7, 4, 6, 4, 7)}, {'F', G(7, 4, 6, 4, 4)}, {'G', G(3, 4, 5, 5, 3)}, {'H', G(5, 5, 7, 5, 5)},
    {'I', G(7, 2, 2, 2, 7)}, {'J', G(1, 1, 1, 5, 2)}, {'K', G(5, 5, 6, 5, 5)}, {'L', G(4, 4, 4, 4, 7)},
    {'M', G(5, 7, 7, 5, 5)}, {'N', G(6, 5, 5, 5, 5)}, {'O', G(2, 5, 5, 5, 2)}, {'P', G(6, 5, 6, 4, 4)},
    {'Q', G(2, 5, 5, 6, 3)}, {'R', G(6, 5, 6, 5, 5)}, {'S', G(3, 4, 2, 1, 6)}, {'T', G(7, 2, 2, 2, 2)},
    {'U', G(5, 5, 5, 5, 7)}, {'V', G(5, 5, 5, 5, 2)}, {'W', G(5, 5, 7, 7, 5)}, {'X', G(5, 5, 2, 5, 5)},
    {'Y', G(5, 5, 2, 2, 2)}, {'Z', G(7, 1, 2, 4, 7)}, {'0', G(7, 5, 5, 5, 7)}, {'1', G(2, 6, 2, 2, 7)},
    {'2', G(6, 1, 2, 4, 7)}, {'3', G(6, 1, 2, 1, 6)}, {'4', G(5, 5, 7, 1, 1)}, {'5', G(7, 4, 6, 1, 6)},
    {'6', G(3, 4, 7, 5, 7)}, {'7', G(7, 1, 2, 2, 2)}, {'8', G(7, 5, 7, 5, 7)}, {'9', G(7, 5, 7, 1, 6)},
    {'-', G(0, 0, 7, 0, 0)}, {'_', G(0, 0, 0, 0, 7)}, {'.', G(0, 0, 0, 0, 2)},
};

uint16_t glyph(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& g : kFont)
        if (g.c == c) return g.rows;
    // An unknown character has no lit pixels but still takes up its cell in a label.
    return 0;
}

// Works in fractions of the box, so a circle in an oblong box becomes an ellipse. The plain
// triangle widens with v: halfway down it covers u from 0.25 to 0.75.
bool inside(Shape s, double u, double v) {  // u, v in [0, 1], v from the top
    switch (s) {
        case Shape::Rect:
        case Shape::Frame:
            return true;
        case Shape::Circle:
            return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.25;
        case Shape::Triangle:
            return std::fabs(u - 0.5) <= v * 0.5;
        case Shape::TriangleLeft:
            return std::fabs(v - 0.5) <= u * 0.5;
        case Shape::TriangleRight:
            return std::fabs(v - 0.5) <= (1 - u) * 0.5;
        case Shape::Rounded: {
            constexpr double r = 0.2;  // of the box, per axis
            // How far the point is into the corner zone: 0 in the middle 60 percent, 1 at the box
            // edge. At u = 1, v = 0.5 the sum is 1 and the point is in; at the corner it is 2 and
            // the point is out.
            double du = std::max(0.0, std::fabs(u - 0.5) - (0.5 - r)) / r;
            double dv = std::max(0.0, std::fabs(v - 0.5) - (0.5 - r)) / r;
            return du * du + dv * dv <= 1;
        }
    }
    return false;
}

uint8_t mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

uint32_t crc32(const unsigned char* p, size_t n, uint32_t crc = 0) {
    static uint32_t table[256] = {};
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    // Inverting on entry and again on return lets a caller pass an earlier result as crc to carry
    // on over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void be32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
}
void le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The length counts the data alone, while the checksum also covers the four letters of the type,
// as PNG requires.
void chunk(std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    be32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

}  // namespace

void drawPlaceholder(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill, Rgba outline,
                     std::string_view label) {
    if (w <= 0 || h <= 0) return;
    int border = std::max(1, std::min(w, h) / 16);
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside(shape, (x + 0.5) / w, (y + 0.5) / h);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!in(x, y) || x0 + x >= img.width || y0 + y >= img.height) continue;
            // A pixel belongs to the outline when up to border steps left, right, up or down leave
            // the shape. Leaving the box counts as leaving the shape, which is what gives a
            // rectangle its outline.
            bool edge = false;
            for (int d = 1; d <= border && !edge; ++d)
                edge = !in(x - d, y) || !in(x + d, y) || !in(x, y - d) || !in(x, y + d);
            if (edge)
                img.at(x0 + x, y0 + y) = outline;
            else if (shape != Shape::Frame)
                img.at(x0 + x, y0 + y) = fill;
        }
    // Label: 3x5 glyphs with one pixel between them, scaled to about half the box.
    int n = static_cast<int>(label.size());
    if (n == 0) return;
    int textW = n * 4 - 1;
    // For AB in a 64 x 64 box the text is 7 wide: the smaller of 32 / 7 and 32 / 5 gives scale 4,
    // so 28 x 20 pixels starting 18 from the left and 22 from the top.
    int scale = std::max(1, std::min(w / 2 / textW, h / 2 / 5));
    if (textW * scale > w - 2 * border || 5 * scale > h - 2 * border) return;  // no room
    int tx = x0 + (w - textW * scale) / 2, ty = y0 + (h - 5 * scale) / 2;
    for (int i = 0; i < n; ++i) {
        uint16_t rows = glyph(label[static_cast<size_t>(i)]);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c) {
                if (!((rows >> ((4 - r) * 3 + (2 - c))) & 1)) continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx) {
                        int px = tx + (i * 4 + c) * scale + sx, py = ty + r * scale + sy;
                        if (px < img.width && py < img.height) img.at(px, py) = outline;
                    }
            }
    }
}

void drawChecker(Image& img, int cell, Rgba a, Rgba b) {
    cell = std::max(1, cell);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = (x / cell + y / cell) % 2 ? b : a;
}

void drawGradient(Image& img, Rgba left, Rgba right) {
    for (int x = 0; x < img.width; ++x) {
        // Dividing by width - 1 makes the last column exactly the right colour; a picture one
        // pixel wide takes the left one.
        double t = img.width > 1 ? static_cast<double>(x) / (img.width - 1) : 0;
        Rgba c{mix(left.r, right.r, t), mix(left.g, right.g, t), mix(left.b, right.b, t),
               mix(left.a, right.a, t)};
        for (int y = 0; y < img.height; ++y) img.at(x, y) = c;
    }
}

void drawSoftDot(Image& img, Rgba color) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            double dx = (x + 0.5) / img.width * 2 - 1, dy = (y + 0.5) / img.height * 2 - 1;
            // Falls from 1 at the centre to 0 at the rim and beyond. The factor a * a * (3 - 2 *
            // a) below then flattens both ends: 0.5 stays 0.5, while 0.25 becomes about 0.16.
            double a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            Rgba c = color;
            c.a = static_cast<uint8_t>(std::lround(color.a * a * a * (3 - 2 * a)));
            img.at(x, y) = c;
        }
}

std::string encodePng(const Image& img) {
    std::string raw;
    raw.reserve(static_cast<size_t>(img.height) * (static_cast<size_t>(img.width) * 4 + 1));
    for (int y = 0; y < img.height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p =
                img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)];
            raw += static_cast<char>(p.r);
            raw += static_cast<char>(p.g);
            raw += static_cast<char>(p.b);
            raw += static_cast<char>(p.a);
        }
    }
    // zlib stream of stored deflate blocks.
    std::string z = "\x78\x01";
    size_t pos = 0;
    // A stored block holds at most 65535 bytes, so a 256 x 256 picture with its 262400 raw bytes
    // takes five. The body runs once even for no data, since the stream needs a final block.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        le(z, static_cast<uint32_t>(n), 2);
        le(z, static_cast<uint32_t>(~n & 0xFFFF), 2);
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);

    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    be32(ihdr, static_cast<uint32_t>(img.width));
    be32(ihdr, static_cast<uint32_t>(img.height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, no filter method, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

std::vector<int16_t> synthesize(Wave wave, double frequency, double seconds, double attack, double release,
                                double volume, uint32_t seed, int rate) {
    size_t n = static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate));
    std::vector<int16_t> out(n);
    // Seed 0 gives the same noise as seed 1.
    uint32_t state = seed ? seed : 1;
    const double kPi = 3.14159265358979323846;
    volume = std::clamp(volume, 0.0, 1.0);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double env = 1;
        if (attack > 0 && t < attack) env = t / attack;
        double left = seconds - t;
        // Where attack and release overlap, the lower of the two ramps wins.
        if (release > 0 && left < release) env = std::min(env, left / release);
        double s;
        if (wave == Wave::Tone) {
            s = std::sin(2 * kPi * frequency * t);
        } else {
            // The low bits of such a generator are the least random, so the top 24 are used and
            // mapped to -1 up to just below 1.
            state = state * 1664525u + 1013904223u;
            s = static_cast<double>(state >> 8) / double(1u << 24) * 2 - 1;
        }
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s * env * volume, -1.0, 1.0) * 32767));
    }
    return out;
}

std::string encodeWav(const std::vector<int16_t>& samples, int rate) {
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size leaves out RIFF and itself: 36 further header bytes plus the samples, so 100
    // samples give 236 in a file of 244 bytes.
    le(out, 36 + data, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, 1, 2);  // mono
    le(out, static_cast<uint32_t>(rate), 4);
    le(out, static_cast<uint32_t>(rate * 2), 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out += "data";
    le(out, data, 4);
    for (int16_t s : samples) le(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace contentgen

/*
 * Computes the terrain pictures pixel by pixel from a palette, with no random state, so equal
 * palettes give equal pixels. The edge atlas is put together from body tiles and rounded caps,
 * while the fill is one repeating picture with a pattern chosen by the palette. Both get their
 * grain from tileNoise, which blends hash01 values at lattice points and multiplies into the
 * colour through scaled.
 */
#include "content/tools/terraingen/terrain_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace terraingen {

using contentgen::Image;
using contentgen::Rgba;

namespace {

constexpr double kTau = 6.283185307179586;

// A repeatable value in [0, 1) for a lattice point.
double hash01(int x, int y, int salt) {
    // Unsigned arithmetic makes overflow wrap in a defined way; signed multiplication here would
    // be undefined behaviour.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2^24, so the largest result is just below 1. The trim heights
    // below rely on that.
    return static_cast<double>(h & 0xffffff) / 16777216.0;
}

// Smooth noise over a lattice of `cells` per `size` pixels that wraps at `size`: seamless tiles.
double tileNoise(double x, double y, int size, int cells, int salt) {
    // With size 64 and 8 cells, x = 12 gives cx = 1.5: lattice column 1, halfway to column 2.
    double cx = x * cells / size, cy = y * cells / size;
    int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
    double fx = cx - x0, fy = cy - y0;
    auto at = [&](int i, int j) {
        // The double modulo also handles negative indices: with 8 cells, -1 becomes 7 and 8
        // becomes 0, which joins opposite edges.
        return hash01(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, salt);
    };
    // Eases the blend so its slope is zero at both ends; a straight blend would show creases along
    // the lattice lines.
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * s(fx);
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * s(fx);
    return a + (b - a) * s(fy);
}

// Clamping matters because grain factors go above 1: 250 * 1.1 = 275 is stored as 255 instead of
// wrapping to a dark value.
uint8_t clampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }

Rgba scaled(Rgba c, double f) { return {clampByte(c.r * f), clampByte(c.g * f), clampByte(c.b * f), c.a}; }

Rgba mixed(Rgba a, Rgba b, double t) {
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

// Clips to the whole image, not to a tile, so callers must keep within their own cell.
void put(Image& img, int x, int y, Rgba c) {
    if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.at(x, y) = c;
}

// Rows of a 64 px high edge cell, from the top: a clear margin, the band (from kBandTop), then what lies
// under.
constexpr int kBandTop = 20, kUnderTop = 40;

// One body tile: band over the under colour, with a trim along its top and `marks` dots in the band.
void bodyTile(Image& img, int x0, int y0, const Palette& p, int marks, bool side, int salt) {
    for (int y = kBandTop; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double n = tileNoise(x, y, 64, 8, salt) * 0.25 + 0.85;
            Rgba c =
                y < kUnderTop ? (side ? p.shade : p.band) : mixed(p.shade, p.under, (y - kUnderTop) / 24.0);
            put(img, x0 + x, y0 + y, scaled(c, n));
        }
    // The trim breaks the straight top of the band: tufts, drifts, pebbles or ripples.
    for (int x = 0; x < 64; ++x) {
        double h = hash01(x, salt, 7);
        int up = 0;
        switch (p.trim) {
            case Palette::Trim::Tufts:
                // Every fifth column rises 4 to 11 px and the others 0 or 1, well within the 20 px
                // margin above the band.
                up = (x % 5 == 2) ? 4 + static_cast<int>(h * 8) : static_cast<int>(h * 2);
                break;
            case Palette::Trim::Drifts:
                // Two whole waves fit in 64 px, so the trim meets itself at the tile's sides; salt
                // only shifts the phase.
                up = static_cast<int>(3 + 3 * std::sin(kTau * x / 32.0 + salt));
                break;
            case Palette::Trim::Pebbles:
                up = (x / 6) % 3 == 0 ? 3 + static_cast<int>(h * 3) : 1;
                break;
            case Palette::Trim::Ripples:
                up = static_cast<int>(2 + 2 * std::sin(kTau * x / 16.0));
                break;
        }
        if (side) up /= 2;
        // Grows upward from the row above the band and gives the topmost pixel the accent colour.
        // A height of 0 draws nothing.
        for (int k = 1; k <= up; ++k)
            put(img, x0 + x, y0 + kBandTop - k, k == up ? p.accent : (side ? p.shade : p.band));
    }
    // Marks: `marks` dark squares of 4 px, spread across the band, so tiles can be told apart.
    for (int m = 0; m < marks; ++m) {
        // Spaces the centres evenly: one mark sits at x = 32, three at 16, 32 and 48, all at row
        // 30.
        int cx = 64 * (m + 1) / (marks + 1), cy = (kBandTop + kUnderTop) / 2;
        for (int dy = -2; dy < 2; ++dy)
            for (int dx = -2; dx < 2; ++dx) put(img, x0 + cx + dx, y0 + cy + dy, scaled(p.under, 0.6));
    }
}

// A 32 px cap: the band's end rounded off as half an ellipse toward its far end (left when farLeft).
void capTile(Image& img, int x0, int y0, const Palette& p, bool farLeft, bool inner) {
    constexpr double kMid = (kBandTop + 64) / 2.0, kHalf = (64 - kBandTop) / 2.0;
    for (int y = kBandTop; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            double fromJoin = farLeft ? 31 - x : x;  // 0 at the join, 31 at the far end
            // Measures from the pixel's centre, from about -0.98 to 0.98. The top row thus keeps 7
            // pixels from the join, the middle rows 30.
            double dy = (y + 0.5 - kMid) / kHalf;
            if (fromJoin > 30 * std::sqrt(std::max(0.0, 1 - dy * dy))) continue;
            Rgba base =
                y < kUnderTop ? (inner ? p.shade : p.band) : mixed(p.shade, p.under, (y - kUnderTop) / 24.0);
            put(img, x0 + x, y0 + y, scaled(base, tileNoise(x, y, 32, 4, 11) * 0.2 + 0.9));
        }
}

}  // namespace

const std::vector<Palette>& palettes() {
    // Values follow the field order in Palette: band, shade, under, accent. The four colours share
    // a type, so a swap would still compile. The name becomes part of the output file name.
    static const std::vector<Palette> list = {
        {"grass",
         {86, 176, 64, 255},
         {60, 132, 46, 255},
         {118, 82, 50, 255},
         {140, 210, 90, 255},
         Palette::Pattern::Soil,
         Palette::Trim::Tufts},
        {"snow",
         {246, 249, 255, 255},
         {206, 220, 238, 255},
         {150, 180, 210, 255},
         {255, 255, 255, 255},
         Palette::Pattern::Ice,
         Palette::Trim::Drifts},
        {"rock",
         {150, 150, 156, 255},
         {110, 110, 116, 255},
         {88, 86, 84, 255},
         {180, 180, 186, 255},
         Palette::Pattern::Stone,
         Palette::Trim::Pebbles},
        {"sand",
         {238, 208, 124, 255},
         {210, 174, 96, 255},
         {196, 156, 92, 255},
         {250, 228, 160, 255},
         Palette::Pattern::Dune,
         Palette::Trim::Ripples},
    };
    return list;
}

Image edgeAtlas(const Palette& p) {
    Image img(256, 128);
    // A separate salt per tile varies its grain, and its tufts where the trim uses them.
    for (int k = 0; k < 3; ++k) bodyTile(img, 64 * k, 0, p, k + 1, false, 10 + k);
    capTile(img, 192, 0, p, true, false);
    capTile(img, 224, 0, p, false, false);
    for (int k = 0; k < 2; ++k) bodyTile(img, 64 * k, 64, p, k + 1, true, 20 + k);
    capTile(img, 128, 64, p, true, true);
    capTile(img, 160, 64, p, false, true);
    return img;
}

Image fillPicture(const Palette& p) {
    constexpr int S = 128;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Mixes coarse 16 px grain with fine 4 px grain. The weights add up to 1, so f stays
            // between 0.85 and 1.1.
            double n = tileNoise(x, y, S, 8, 3) * 0.6 + tileNoise(x, y, S, 32, 5) * 0.4;
            double f = 0.85 + 0.25 * n;
            Rgba c = p.under;
            switch (p.pattern) {
                case Palette::Pattern::Soil:
                    if (tileNoise(x, y, S, 16, 9) > 0.78) c = scaled(p.under, 0.7);  // pebbles
                    break;
                case Palette::Pattern::Ice: {
                    // The sine is near zero only along thin wavy diagonals, which become the
                    // cracks. Its periods, 64 and 128, divide the picture size, so the lines
                    // continue across the edges.
                    double crack =
                        std::fabs(std::sin(kTau * (x + y) / 64.0 + 2 * std::sin(kTau * y / 128.0)));
                    if (crack < 0.05) c = mixed(p.under, p.band, 0.7);
                    break;
                }
                case Palette::Pattern::Stone: {
                    // Odd rows shift by half a 32 px brick: in row 1 the upright joint falls at x
                    // = 16. Eight rows, an even number, keep the stagger intact when the picture
                    // repeats.
                    int row = y / 16, bx = (x + (row % 2) * 16) % 32;
                    if (y % 16 == 0 || bx == 0) c = scaled(p.under, 0.65);  // mortar lines
                    break;
                }
                case Palette::Pattern::Dune: {
                    // Eight ripples fit in the height, bent by one sideways wave 4 px high, so
                    // both directions wrap.
                    double r = std::sin(kTau * (y + 4 * std::sin(kTau * x / S)) / 16.0);
                    c = mixed(p.under, p.shade, 0.5 + 0.5 * r);
                    break;
                }
            }
            put(img, x, y, scaled(c, f));
        }
    return img;
}

}  // namespace terraingen

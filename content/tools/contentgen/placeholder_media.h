#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA picture, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0}) {}
    Rgba& at(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// Triangles point up unless named; a frame is the outline alone; rounded is a rectangle with round corners.
enum class Shape { Rect, Circle, Triangle, TriangleLeft, TriangleRight, Rounded, Frame };

// Draws a filled shape with a darker outline into the box, with a short label (A-Z, 0-9, - _ .) centred.
void drawPlaceholder(Image& img, int x0, int y0, int w, int h, Shape shape, Rgba fill, Rgba outline,
                     std::string_view label);

// Whole-picture patterns: squares of `cell` pixels in two colours (a in the top-left); a left-to-right
// blend; a soft dot of one colour fading to transparent at the rim.
void drawChecker(Image& img, int cell, Rgba a, Rgba b);
void drawGradient(Image& img, Rgba left, Rgba right);
void drawSoftDot(Image& img, Rgba color);

// PNG (8-bit RGBA, stored deflate blocks): the same picture gives the same bytes.
std::string encodePng(const Image& img);

enum class Wave { Tone, Noise };

// Mono 16-bit samples: a sine tone or seeded white noise, with linear attack and release, exactly
// round(seconds * rate) samples long.
std::vector<int16_t> synthesize(Wave wave, double frequency, double seconds, double attack, double release,
                                double volume, uint32_t seed, int rate);
std::string encodeWav(const std::vector<int16_t>& samples, int rate);

}  // namespace contentgen

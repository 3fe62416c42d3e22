/*
 * Compares a rendered picture with a stored PNG and returns an empty string on a match or a
 * description of the problem. With GOLDEN_UPDATE=1 it writes the picture as the new reference and
 * compares nothing. On a mismatch it leaves pictures in the test output directory for inspection.
 */
#include "tests/platform/render/golden.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::test {
namespace {

// A file that cannot be opened gives an empty vector, which compareGolden treats as a missing
// reference.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::string compareGolden(const Texture2D& actual, const std::string& name) {
    const std::string golden = std::string(RENDER_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        return writeFile(golden, actual.encodePng()) ? "" : "cannot write " + golden;
    }
    auto bytes = readFile(golden);
    auto expected = bytes.empty() ? nullptr : Texture2D::decode(bytes.data(), bytes.size(), golden);
    std::string problem;
    int bad = 0;
    if (!expected) {
        problem = "no golden picture " + golden + " (run with GOLDEN_UPDATE=1)";
    } else if (expected->width() != actual.width() || expected->height() != actual.height()) {
        problem = "size differs from " + golden;
    } else {
        auto diff = Texture2D::create(actual.width(), actual.height());
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x) {
                Color32 a = actual.getPixel32(x, y), e = expected->getPixel32(x, y);
                // The worst channel decides, so a shift in a single colour or in alpha is not
                // averaged away.
                int d = std::max(
                    {std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
                if (d > 3) ++bad;
                // Differences are brightened four times to be visible: 10 becomes 40, and 64 or
                // more is capped at 255.
                uint8_t v = static_cast<uint8_t>(std::min(255, d * 4));
                diff->setPixel32(x, y, Color32(v, v, v, 255));
            }
        // Half a percent of the pixels, rounded down: 288 for 320 x 180, and 0 for pictures of
        // fewer than 200 pixels.
        const int allowed = actual.width() * actual.height() * 5 / 1000;
        if (bad > allowed) {
            problem = std::to_string(bad) + " pixels differ from " + golden + " (" + std::to_string(allowed) +
                      " allowed)";
            writeFile(std::string(RENDER_TEST_OUTPUT_DIR) + "/" + name + ".diff.png", diff->encodePng());
        }
    }
    if (!problem.empty()) {
        const std::string out = std::string(RENDER_TEST_OUTPUT_DIR) + "/" + name + ".actual.png";
        writeFile(out, actual.encodePng());
        problem += "; actual picture in " + out;
    }
    return problem;
}

}  // namespace engine::test

#pragma once

#include <string>

#include "platform/render/texture.h"

namespace engine::test {

// Compares a picture with tests/platform/render/golden/<name>.png: a channel may differ by 3 on all but 0.5 %
// of the pixels. On a mismatch the actual picture and a difference image are written next to the test output;
// GOLDEN_UPDATE=1 rewrites the golden file instead. Returns an empty string when the pictures match.
std::string compareGolden(const Texture2D& actual, const std::string& name);

}  // namespace engine::test

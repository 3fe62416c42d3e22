#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-text number parsing, independent of the locale: no spaces, no trailing characters. Out-of-range
// and non-finite values give nothing.
std::optional<int32_t> parseInt(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

// The shortest text that reads back to the same value ("0.1", "1", "1e+20").
std::string formatFloat(float v);
std::string formatDouble(double v);

}  // namespace engine

/*
 * Converts between text and numbers with one template for each direction, both resting on
 * from_chars and to_chars. The public functions only choose the type, so the rules on signs,
 * leftovers and non-finite values are the same for all of them.
 */
#include "platform/data/numbers.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here. The second
    // sign test rejects "+-5", which would otherwise read as -5.
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+') return std::nullopt;
    }
    T v{};
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last) return std::nullopt;
    // from_chars also reads the words "inf" and "nan" for floating types; they are refused here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

template <class T>
std::string formatShortest(T v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace

std::optional<int32_t> parseInt(std::string_view text) { return parseWhole<int32_t>(text); }
std::optional<int64_t> parseInt64(std::string_view text) { return parseWhole<int64_t>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseWhole<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseWhole<double>(text); }

std::string formatFloat(float v) { return formatShortest(v); }
std::string formatDouble(double v) { return formatShortest(v); }

}  // namespace engine

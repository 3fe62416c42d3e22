/*
 * Converts between Key values and their text names, both ways, through one table indexed by the
 * enum's value.
 */
#include "platform/input/keys.h"

#include <string>

namespace engine {
namespace {
// The order must follow Key exactly: Key::Left is 6, so entry 6 is "LeftArrow". Back shares
// Escape's value and has no entry.
constexpr const char* kNames[] = {
    "Unknown",   "Escape",    "Space",  "Enter",  "Tab",    "Backspace", "LeftArrow", "RightArrow", "UpArrow",
    "DownArrow", "BackQuote", "F1",     "F2",     "F3",     "F4",        "F5",        "F6",         "F7",
    "F8",        "F9",        "F10",    "F11",    "F12",    "A",         "B",         "C",          "D",
    "E",         "F",         "G",      "H",      "I",      "J",         "K",         "L",          "M",
    "N",         "O",         "P",      "Q",      "R",      "S",         "T",         "U",          "V",
    "W",         "X",         "Y",      "Z",      "Alpha0", "Alpha1",    "Alpha2",    "Alpha3",     "Alpha4",
    "Alpha5",    "Alpha6",    "Alpha7", "Alpha8", "Alpha9"};
// Catches a key added without a name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(Key::Count));
}  // namespace

const char* keyName(Key k) {
    auto i = static_cast<size_t>(k);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

Key keyFromName(std::string_view name) {
    // Skips index 0, which is also the result for no match. Case counts.
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace engine

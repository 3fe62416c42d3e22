#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace engine {

// Named axes (two key sets) and buttons (one key set) that game code reads by name.
struct InputMap {
    struct Axis {
        std::string name;
        std::vector<Key> negative, positive;
    };
    struct Button {
        std::string name;
        std::vector<Key> keys;
    };
    std::vector<Axis> axes;
    std::vector<Button> buttons;

    const Axis* axis(std::string_view name) const;
    const Button* button(std::string_view name) const;

    // Horizontal (arrows, A/D), Vertical (arrows, W/S) and Jump (Space).
    static InputMap defaults();
    // {"axes": [{"name", "negative": [key names], "positive": [...]}], "buttons": [{"name", "keys": [...]}]},
    // read with the record mapper. A malformed map logs one error naming origin and gives the defaults.
    static InputMap parse(std::string_view json, std::string_view origin);
    static InputMap load(const std::string& path);
};

}  // namespace engine
